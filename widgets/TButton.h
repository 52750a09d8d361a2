#pragma once

#include <QPushButton>

// A push button that can end its window's ShowModal: a non-zero ModalResult
// is handed to the window before the button's own click handlers run.
// However it is pressed (mouse, Enter or Space while it has the focus, a
// screen reader's press action), the focus moves to it first, so the control
// that had the focus has been left before any handler runs, and every spin
// field of the window holds a value within its bounds. A button that
// cannot be seen, or whose window is blocked by a modal window, refuses every
// press. The focused button always shows its focus mark.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)

public:
    explicit TButton(QWidget* parent = nullptr);

    int ModalResult() const { return FModalResult; }
    void setModalResult(int result) { FModalResult = result; }

    // Nothing on screen stops a press from reaching the button.
    bool CanBePressed() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;

private:
    void TakeFocusBeforeHandlers();

    int FModalResult = 0;
};
