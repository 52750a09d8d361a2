#pragma once

#include <QComboBox>

// A list to pick from. Its open list shows rows ItemHeight pixels high, or
// as high as the style likes while ItemHeight is 0.
class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemHeight() const { return FItemHeight; }
    void setItemHeight(int height);

    void showPopup() override;

private:
    int FItemHeight = 0;
    // The open list is built when it first opens, not with the layout: a
    // delegate given any earlier would build it at start-up.
    bool FRowsSized = false;
};
