#include "TButton.h"

#include "TForm.h"

#include <QKeyEvent>
#include <QStyleOptionButton>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Connected first, so it runs before any handler the layout connects.
    connect(this, &QPushButton::clicked, this, [this] {
        if (FModalResult == mrNone)
            return;
        if (auto* form = qobject_cast<TForm*>(window()))
            form->SetModalResult(FModalResult);
    });
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (isVisible() && isEnabled())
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
