#pragma once

#include "TForm.h"
#include "ui_About.h"

// The about box.
class TForm5 : public TForm, public Ui::TForm5 {
    Q_OBJECT

public:
    TForm5();
};

extern TForm5* Form5;
