#include "floor_window.h"

TFloorWindow::TFloorWindow() : Edit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Floor"));
    setFixedSize(312, 195);
    Edit->setGeometry(32, 32, 249, 21);
    Edit->setFocus();
}
