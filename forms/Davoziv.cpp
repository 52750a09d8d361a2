#include "forms/Davoziv.h"
#include "ui_Davoziv.h"

#include "forms/Pictures.h"
#include "logic/OfferRules.h"
#include "startup/ProgramFonts.h"

TForm2* Form2 = nullptr;

// The window as the offer's rules see it.
class TForm2::TOfferWindowAdapter final : public TOfferWindowOps {
public:
    explicit TOfferWindowAdapter(TForm2& form) : F(form) {}

    std::string Name() const override { return F.FLinks.User->Name(); }
    int Age() const override { return F.FLinks.User->Age(); }
    int Collection() const override { return F.FLinks.Choice->Collection(); }
    int PictureSize() const override { return F.FLinks.Choice->PictureSize(); }
    void ShowOptionsModal() override { F.FLinks.Options->ShowModal(); }
    void ShowUnpackingModal() override { F.FLinks.Progress->ShowModal(); }
    void ShowAboutModal() override { F.FLinks.About->ShowModal(); }
    void ShowDiagnosisState() override {
        F.FUi->GroupBox1->hide();
        F.FUi->BitBtn1->show();
        F.FUi->BitBtn2->show();
        F.FUi->Memo1->show();
        F.setWindowTitle(QStringLiteral("Davoziv 2002"));
    }
    void AppendToMemo(const std::vector<std::string>& lines) override {
        for (const std::string& line : lines)
            F.FUi->Memo1->appendPlainText(QString::fromStdString(line));
        // The memo opens on its punch line, its first line, not on its end.
        F.FUi->Memo1->moveCursor(QTextCursor::Start);
    }

private:
    TForm2& F;
};

TForm2::TForm2()
    : FUi(std::make_unique<Ui::TForm2>()), FWindow(std::make_unique<TOfferWindowAdapter>(*this)) {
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
    OfferRules::FormCreate(RunState, *FWindow);
}

void TForm2::Button1Click() {
    OfferRules::Button1Click(RunState, *FWindow);
}

void TForm2::Button2Click() {
    OfferRules::Button2Click(RunState, *FWindow);
}

void TForm2::BitBtn1Click() {
    OfferRules::BitBtn1Click(RunState, *FWindow);
}
