#include "Davoziv.h"
#include "ui_Davoziv.h"

#include "Diagnosis.h"
#include "Pictures.h"
#include "ProgramFonts.h"
#include "RunState.h"
#include "UserAnswers.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : FUi(std::make_unique<Ui::TForm2>()) {
    FUi->setupUi(this);
    FUi->BitBtn2->setGlyph(ExitGlyph());
    FUi->Memo1->setAccessibleName(QStringLiteral("Диагноз"));
    SetUpMemo();
    ConnectEvents();
}

TForm2::~TForm2() = default;

// The window's events and the handlers that answer them.
void TForm2::ConnectEvents() {
    connect(this, &TForm::OnCreate, this, &TForm2::FormCreate);
    connect(FUi->Button1, &TButton::clicked, this, &TForm2::Button1Click);
    connect(FUi->Button2, &TButton::clicked, this, &TForm2::Button2Click);
    connect(FUi->BitBtn1, &TBitBtn::clicked, this, &TForm2::BitBtn1Click);
}

// The memo's starting lines (its layout's Lines) go straight into its
// document, then the memo gets its font. A document of several lines is laid out only when it is
// first drawn, so the memo is laid out once, at its own font, when the
// diagnosis shows, and the font's files are not read before. (The memo's own
// setPlainText would lay the lines out at once to place the cursor, and a
// font set on the empty document would lay that out.)
void TForm2::SetUpMemo() {
    FUi->Memo1->document()->setPlainText(FUi->Memo1->property("Lines").toString());
    QFont font(InstalledFamily(QStringLiteral("Courier New")));
    font.setPixelSize(13);
    FUi->Memo1->setFont(font);
    // Read-only, and still read by keys: the reading keys move its caret.
    FUi->Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TForm2::FormCreate() {
    RunState.CancelPressed = false;
}

void TForm2::Button1Click() {
    FLinks.Options->ShowModal();
    FLinks.Progress->ShowModal();

    FUi->GroupBox1->hide();
    FUi->BitBtn1->show();
    FUi->BitBtn2->show();
    FUi->Memo1->show();
    setWindowTitle(QStringLiteral("Davoziv 2002"));
    RunState.DiagnosisShown = true;

    const std::vector<std::string> lines =
        BuildDiagnosis(RunState, FLinks.User->Name(), FLinks.User->Age(),
                       FLinks.Choice->Collection(), FLinks.Choice->PictureSize());
    for (const std::string& line : lines)
        FUi->Memo1->appendPlainText(QString::fromStdString(line));
    // The memo opens on its punch line, its first line, not on its end.
    FUi->Memo1->moveCursor(QTextCursor::Start);
}

void TForm2::Button2Click() {
    RunState.CancelPressed = true;
}

void TForm2::BitBtn1Click() {
    FLinks.About->ShowModal();
}
