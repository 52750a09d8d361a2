#pragma once

#include <QPushButton>

// A push button that can end its window's ShowModal: a non-zero ModalResult
// is handed to the window before the button's own click handlers run.
// Enter and Space press it while it has the focus. The focused button always
// shows its focus mark.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)

public:
    explicit TButton(QWidget* parent = nullptr);

    int ModalResult() const { return FModalResult; }
    void setModalResult(int result) { FModalResult = result; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    int FModalResult = 0;
};
