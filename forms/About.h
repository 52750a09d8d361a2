/*
 * Declares a window that owns its generated layout through a forward-declared type.
 */
#pragma once

#include "widgets/TForm.h"

#include <memory>

namespace Ui {
class TForm5;
}

// The about box.
class TForm5 : public TForm {
    Q_OBJECT

public:
    TForm5();
    ~TForm5() override;

private:
    std::unique_ptr<Ui::TForm5> FUi;
};

extern TForm5* Form5;
