// Prints the application title that the program would show, for tests that
// start it through links or with an odd argv[0].
#include "widgets/TApplication.h"

#include <cstdio>

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    std::fputs(application.Title().toUtf8().constData(), stdout);
    return 0;
}
