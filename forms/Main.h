#pragma once

#include "TForm.h"
#include "ui_Main.h"

#include <memory>

class TTimer;
class TMainWindowAdapter;

// The first window: asks for a name and an age, and answers every move.
class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    TTimer* Timer1; // the return timer

private:
    void ConnectEvents();

    void FormCreate();
    void Edit1Change();
    void SpinEdit1Change();
    void Button1Click();
    void Panel1Click();
    void Panel2Click();
    void Timer1Timer();

    std::unique_ptr<TMainWindowAdapter> FWindow;
};

extern TForm1* Form1;
