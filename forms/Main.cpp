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
    connect(Timer1, &TTimer::OnTimer, this, &TForm1::Timer1Timer);
    // Typing at once replaces "Не скажу".
    Edit1->setFocus();
    Edit1->selectAll();
}

TForm1::~TForm1() = default;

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
