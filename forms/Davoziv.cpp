#include "Davoziv.h"

#include "About.h"
#include "Diagnosis.h"
#include "Main.h"
#include "Options.h"
#include "Pictures.h"
#include "ProgramFonts.h"
#include "Progress.h"
#include "RunState.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() {
    setupUi(this);
    BitBtn2->setGlyph(ExitGlyph());
    Memo1->setAccessibleName(QStringLiteral("Диагноз"));
    SetUpMemo();
}

// The memo's starting lines go straight into its document, then the memo
// gets its font. A document of several lines is laid out only when it is
// first drawn, so the memo is laid out once, at its own font, when the
// diagnosis shows, and the font's files are not read before. (The memo's own
// setPlainText would lay the lines out at once to place the cursor, and a
// font set on the empty document would lay that out.)
void TForm2::SetUpMemo() {
    Memo1->document()->setPlainText(
        QStringLiteral("Извините, что вы ожидали сейчас увидеть???\n\nДИАГНОЗ:"));
    QFont font(InstalledFamily(QStringLiteral("Courier New")));
    font.setPixelSize(13);
    Memo1->setFont(font);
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
