#pragma once

#include "logic/UserAnswers.h"
#include "widgets/TForm.h"

#include <memory>

class TTimer;
namespace Ui {
class TForm1;
}

// The first window: asks for a name and an age, and answers every move.
class TForm1 : public TForm, public TNameAndAge {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    // The window that OK opens modally once the name and the age pass.
    void SetOfferWindow(TForm& offer) { FOffer = &offer; }

    std::string Name() const override;
    int Age() const override;

private:
    class TMainWindowAdapter;

    void ConnectEvents();

    void FormCreate();
    void Edit1Change();
    void SpinEdit1Change();
    void Button1Click();
    void Panel1Click();
    void Panel2Click();
    void Timer1Timer();

    std::unique_ptr<Ui::TForm1> FUi;
    TTimer* Timer1 = nullptr; // the return timer
    TForm* FOffer = nullptr;
    std::unique_ptr<TMainWindowAdapter> FWindow;
};

extern TForm1* Form1;
