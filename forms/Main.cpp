/*
 * Runs the main window and passes its events to MainRules. Signals connected in the constructor
 * reach short handlers, and each hands the rules the run state and an adapter, through which the
 * rules read the answers and act on the window. The offer window is supplied separately, by
 * SetOfferWindow, and must be set before the rules open it.
 */
#include "forms/Main.h"
#include "ui_Main.h"

#include "logic/MainRules.h"
#include "widgets/ShowMessage.h"
#include "widgets/TTimer.h"

TForm1* Form1 = nullptr;

// The window as the main window's rules see it.
class TForm1::TMainWindowAdapter final : public TMainWindowOps {
public:
    explicit TMainWindowAdapter(TForm1& form) : F(form) {}

    std::string Name() const override { return F.Name(); }
    int Age() const override { return F.Age(); }
    void SetStatusCaption(const std::string& text) override {
        F.FUi->Panel1->setCaption(QString::fromStdString(text));
    }
    // The leading :: picks the free function; without it the name would mean this method.
    void ShowMessage(const std::string& text) override {
        ::ShowMessage(QString::fromStdString(text));
    }
    int Left() const override { return F.Left(); }
    int Top() const override { return F.Top(); }
    void SetLeft(int left) override { F.SetLeft(left); }
    void SetTop(int top) override { F.SetTop(top); }
    TMonitorRect Monitor() const override {
        const QRect area = F.Monitor();
        return {area.left(), area.top(), area.width(), area.height()};
    }
    void SetTimerEnabled(bool enabled) override { F.Timer1->SetEnabled(enabled); }
    void ShowOfferModal() override { F.FOffer->ShowModal(); }
    void Close() override { F.Close(); }

private:
    TForm1& F;
};

// The adapter is built while the window is still under construction, which works because it only
// stores the reference.
TForm1::TForm1()
    : FUi(std::make_unique<Ui::TForm1>()), FWindow(std::make_unique<TMainWindowAdapter>(*this)) {
    FUi->setupUi(this);
    // The timer must exist before ConnectEvents, which connects its signal.
    Timer1 = new TTimer(3000, true, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    ConnectEvents();
    // Typing at once replaces "Не скажу".
    FUi->Edit1->setFocus();
    FUi->Edit1->selectAll();
}

// Defined here, where the layout and adapter types that the unique_ptrs delete are complete.
TForm1::~TForm1() = default;

// The window's events and the handlers that answer them.
void TForm1::ConnectEvents() {
    connect(this, &TForm::OnCreate, this, &TForm1::FormCreate);
    connect(FUi->Edit1, &TEdit::OnChange, this, &TForm1::Edit1Change);
    connect(FUi->SpinEdit1, &TSpinEdit::OnChange, this, &TForm1::SpinEdit1Change);
    connect(FUi->Button1, &TButton::clicked, this, &TForm1::Button1Click);
    connect(FUi->Panel1, &TPanel::OnClick, this, &TForm1::Panel1Click);
    connect(FUi->Panel2, &TPanel::OnClick, this, &TForm1::Panel2Click);
    connect(Timer1, &TTimer::OnTimer, this, &TForm1::Timer1Timer);
}

// The text is handed on as UTF-8, whatever the user typed, even when empty.
std::string TForm1::Name() const {
    return FUi->Edit1->text().toStdString();
}

int TForm1::Age() const {
    return FUi->SpinEdit1->Value();
}

void TForm1::FormCreate() {
    MainRules::FormCreate(RunState, *FWindow);
}

void TForm1::Edit1Change() {
    MainRules::Edit1Change(RunState, *FWindow);
}

void TForm1::SpinEdit1Change() {
    MainRules::SpinEdit1Change(RunState, *FWindow);
}

void TForm1::Button1Click() {
    MainRules::Button1Click(RunState, *FWindow);
}

void TForm1::Panel1Click() {
    MainRules::Panel1Click(RunState, *FWindow);
}

void TForm1::Panel2Click() {
    MainRules::Panel2Click(RunState, *FWindow);
}

void TForm1::Timer1Timer() {
    MainRules::Timer1Timer(RunState, *FWindow);
}
