#include "bench/floor_window.h"

TFloorWindow::TFloorWindow() : Edit(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Floor"));
    setFixedSize(312, 195);
    Edit->setGeometry(32, 32, 249, 21);
    // The same starting text as the name field, selected: every blink of the
    // cursor redraws it, in any window that shows it.
    Edit->setText(QStringLiteral("Не скажу"));
    Edit->selectAll();
    Edit->setFocus();
}
