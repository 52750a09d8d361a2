#include "forms/Progress.h"
#include "ui_Progress.h"

#include "widgets/TTimer.h"

#include <QAccessible>

TForm4* Form4 = nullptr;

TForm4::TForm4() : FUi(std::make_unique<Ui::TForm4>()) {
    FUi->setupUi(this);
    Timer1 = new TTimer(400, false, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    ConnectEvents();
}

TForm4::~TForm4() = default;

// The window's events and the handlers that answer them.
void TForm4::ConnectEvents() {
    connect(this, &TForm::OnShow, this, &TForm4::FormShow);
    connect(Timer1, &TTimer::OnTimer, this, &TForm4::Timer1Timer);
}

void TForm4::FormShow() {
    Timer1->SetEnabled(true);
}

// A screen reader says that a bar is full only while the bar is still on the
// screen, some moments after the value changed: with one listening, the full
// bar stays for one more tick before the window closes.
void TForm4::Timer1Timer() {
    if (!FHeldFull)
        FUi->ProgressBar1->setValue(FUi->ProgressBar1->value() + 10);
    if (FUi->ProgressBar1->value() >= 100) {
        FHeldFull = QAccessible::isActive() && !FHeldFull;
        if (FHeldFull)
            return;
        Timer1->SetEnabled(false);
        Close();
    }
}
