#include "Main.h"

#include "Davoziv.h"
#include "MainRules.h"
#include "ShowMessage.h"
#include "TTimer.h"

TForm1* Form1 = nullptr;

// The window as the main window's rules see it.
class TMainWindowAdapter final : public TMainWindowOps {
public:
    explicit TMainWindowAdapter(TForm1& form) : F(form) {}

    std::string NameText() const override { return F.Edit1->text().toStdString(); }
    int AgeValue() const override { return F.SpinEdit1->Value(); }
    void SetStatusCaption(const std::string& text) override {
        F.Panel1->setCaption(QString::fromStdString(text));
    }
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
    void ShowOfferModal() override { Form2->ShowModal(); }
    void Close() override { F.Close(); }

private:
    TForm1& F;
};

TForm1::TForm1() : FWindow(std::make_unique<TMainWindowAdapter>(*this)) {
    setupUi(this);
    Timer1 = new TTimer(3000, true, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    ConnectEvents();
    // Typing at once replaces "Не скажу".
    Edit1->setFocus();
    Edit1->selectAll();
}

TForm1::~TForm1() = default;

// The window's events and the handlers that answer them.
void TForm1::ConnectEvents() {
    connect(this, &TForm::OnCreate, this, &TForm1::FormCreate);
    connect(Edit1, &TEdit::OnChange, this, &TForm1::Edit1Change);
    connect(SpinEdit1, &TSpinEdit::OnChange, this, &TForm1::SpinEdit1Change);
    connect(Button1, &TButton::clicked, this, &TForm1::Button1Click);
    connect(Panel1, &TPanel::OnClick, this, &TForm1::Panel1Click);
    connect(Panel2, &TPanel::OnClick, this, &TForm1::Panel2Click);
    connect(Timer1, &TTimer::OnTimer, this, &TForm1::Timer1Timer);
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
