// The floor as a program: what any Qt 6 window of Morvisk's size with one
// focused text field costs to start, to keep in memory and to leave idle.
#include "bench/floor_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TFloorWindow window;
    window.show();
    return QApplication::exec();
}
