#include "Davoziv.h"

#include "About.h"
#include "Diagnosis.h"
#include "Main.h"
#include "Options.h"
#include "Pictures.h"
#include "Progress.h"
#include "RunState.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
    setupUi(this);
    BitBtn2->setGlyph(ExitGlyph());
    Memo1->setAccessibleName(QStringLiteral("Диагноз"));
    ConnectEvents();
}

// The window's events and the handlers that answer them.
void TForm2::ConnectEvents() {
    connect(this, &TForm::OnCreate, this, &TForm2::FormCreate);
    connect(Button1, &TButton::clicked, this, &TForm2::Button1Click);
    connect(Button2, &TButton::clicked, this, &TForm2::Button2Click);
    connect(BitBtn1, &TBitBtn::clicked, this, &TForm2::BitBtn1Click);
}

void TForm2::FormCreate() {
    RunState.CancelPressed = false;
}

void TForm2::Button1Click() {
    Form3->ShowModal();
    Form4->ShowModal();

    GroupBox1->hide();
    BitBtn1->show();
    BitBtn2->show();
    Memo1->show();
    setWindowTitle(QStringLiteral("Davoziv 2002"));
    RunState.DiagnosisShown = true;

    const std::vector<std::string> lines =
        BuildDiagnosis(RunState, Form1->Edit1->text().toStdString(), Form1->SpinEdit1->Value(),
                       Form3->ComboBox1->currentIndex(), Form3->ComboBox2->currentIndex());
    for (const std::string& line : lines)
        Memo1->appendPlainText(QString::fromStdString(line));
    // The memo opens on its punch line, its first line, not on its end.
    Memo1->moveCursor(QTextCursor::Start);
}

void TForm2::Button2Click() {
    RunState.CancelPressed = true;
}

void TForm2::BitBtn1Click() {
    Form5->ShowModal();
}
