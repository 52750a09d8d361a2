#pragma once

#include "TForm.h"
#include "ui_Options.h"

// The choice of picture collection and picture size.
class TForm3 : public TForm, public Ui::TForm3 {
    Q_OBJECT

public:
    TForm3();
};

extern TForm3* Form3;
