#pragma once

#include "TForm.h"
#include "ui_Progress.h"

class TTimer;

// The fake unpacking bar: fills by itself and closes.
class TForm4 : public TForm, public Ui::TForm4 {
    Q_OBJECT

public:
    TForm4();

    TTimer* Timer1;

private:
    void ConnectEvents();

    void FormShow();
    void Timer1Timer();
};

extern TForm4* Form4;
