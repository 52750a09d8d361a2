// Prints the name of the style the program draws with, started with the
// arguments it is given.
#include "widgets/TApplication.h"

#include <QApplication>
#include <QStyle>

#include <cstdio>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Initialize();
    std::fputs(QApplication::style()->name().toUtf8().constData(), stdout);
    return 0;
}
