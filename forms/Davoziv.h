#pragma once

#include "TForm.h"
#include "ui_Davoziv.h"

// The picture offer that turns into the diagnosis.
class TForm2 : public TForm, public Ui::TForm2 {
    Q_OBJECT

public:
    TForm2();

private:
    void SetUpMemo();

private slots:
    void FormCreate();
    void Button1Click(); // "Просмотреть"
    void Button2Click(); // "Отменить"
    void BitBtn1Click(); // "О программе"
};

extern TForm2* Form2;
