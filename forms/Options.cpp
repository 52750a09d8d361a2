#include "Options.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() {
    setupUi(this);
    BitBtn1->setFocus();
}
