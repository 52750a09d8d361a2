#pragma once

#include <QComboBox>

// A list to pick from. Its open list shows rows ItemHeight pixels high, or
// as high as the style likes while ItemHeight is 0. Where a face wider than
// the designed one would cut an item in the closed list, its letters are
// drawn that much narrower when it is first shown.
class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)

public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemHeight() const { return FItemHeight; }
    void setItemHeight(int height);

    void showPopup() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int TextRoom() const;
    int WidestItem() const;
    void FitItems();

    int FItemHeight = 0;
    // The open list is built when it first opens, not with the layout: a
    // delegate given any earlier would build it at start-up.
    bool FRowsSized = false;
    bool FItemsFitted = false;
};
