#include "TButton.h"

#include "TForm.h"

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Connected first, so it runs before any handler the layout connects.
    connect(this, &QPushButton::clicked, this, [this] {
        if (FModalResult == mrNone)
            return;
        if (auto* form = qobject_cast<TForm*>(window()))
            form->SetModalResult(FModalResult);
    });
}
