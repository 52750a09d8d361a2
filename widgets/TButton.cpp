#include "widgets/TButton.h"

#include "desktop/Modality.h"
#include "widgets/TForm.h"
#include "widgets/TSpinEdit.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyleOptionButton>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Connected first, so it runs before any handler the layout connects.
    connect(this, &QPushButton::clicked, this, [this] {
        TakeFocusBeforeHandlers();
        if (FModalResult == mrNone)
            return;
        if (auto* form = qobject_cast<TForm*>(window()))
            form->SetModalResult(FModalResult);
    });
}

bool TButton::CanBePressed() const {
    return isVisible() && isEnabled() && !(Modality::IsBlocked(this));
}

bool TButton::event(QEvent* event) {
    // A press that does not come through the mouse or the keyboard (a screen
    // reader's action) ends in a timer tick that clicks; refused, the tick
    // still releases the button, but with its signals blocked it says
    // nothing.
    const bool refused = event->type() == QEvent::Timer && !CanBePressed();
    const QSignalBlocker quiet(refused ? this : nullptr);
    return QPushButton::event(event);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (CanBePressed())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    // The classic style draws the focus mark only after a key has moved the
    // focus; the program's buttons show it however the focus came.
    if (hasFocus())
        option->state |= QStyle::State_KeyboardFocusChange;
}

void TButton::TakeFocusBeforeHandlers() {
    if (window()->focusWidget() != this && (focusPolicy() & Qt::ClickFocus))
        setFocus(Qt::OtherFocusReason);
    // Every spin field without the focus has been left, whether the focus
    // just moved away from it or a screen reader wrote into it while
    // something else had the focus; an inactive window gets no focus events
    // at all. The handlers read bounded values only.
    for (TSpinEdit* spin : window()->findChildren<TSpinEdit*>())
        if (!spin->hasFocus())
            spin->Leave();
}
