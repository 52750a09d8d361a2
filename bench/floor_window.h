#pragma once

#include <QLineEdit>
#include <QWidget>

// The floor that Morvisk's main window is measured against: a bare window of
// the same client size (312 x 195) holding one focused text field where the
// name field sits, with the name field's starting text, and nothing else.
class TFloorWindow : public QWidget {
public:
    TFloorWindow();

    QLineEdit* Edit;
};
