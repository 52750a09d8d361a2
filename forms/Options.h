#pragma once

#include "logic/UserAnswers.h"
#include "widgets/TForm.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The choice of picture collection and picture size.
class TForm3 : public TForm, public TPictureChoice {
    Q_OBJECT

public:
    TForm3();
    ~TForm3() override;

    int Collection() const override;
    int PictureSize() const override;

private:
    std::unique_ptr<Ui::TForm3> FUi;
};

extern TForm3* Form3;
