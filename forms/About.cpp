#include "About.h"

TForm5* Form5 = nullptr;

TForm5::TForm5() {
    setupUi(this);
    BitBtn1->setFocus();
}
