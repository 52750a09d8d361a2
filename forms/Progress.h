#pragma once

#include "widgets/TForm.h"

#include <memory>

class TTimer;
namespace Ui {
class TForm4;
}

// The fake unpacking bar: fills by itself and closes.
class TForm4 : public TForm {
    Q_OBJECT

public:
    TForm4();
    ~TForm4() override;

private:
    void ConnectEvents();

    void FormShow();
    void Timer1Timer();

    std::unique_ptr<Ui::TForm4> FUi;
    TTimer* Timer1 = nullptr;
    bool FHeldFull = false; // the full bar stays a tick for a screen reader
};

extern TForm4* Form4;
