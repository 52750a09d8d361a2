#include "tests/support/QtSuites.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <vector>

std::vector<SuiteFactory>& RegisteredSuites() {
    static std::vector<SuiteFactory> suites;
    return suites;
}

// Runs every registered suite, or, when the first argument names one (as in
// `form_tests OfferFlowTest typicalRunEndsWithExit`), that suite alone; the
// remaining arguments go to Qt Test.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // As QTEST_MAIN does: layouts measured at 96 dpi whatever the screen says.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);

    std::vector<std::unique_ptr<QObject>> suites;
    for (const SuiteFactory& makeSuite : RegisteredSuites())
        suites.push_back(makeSuite());
    const char* chosen = argc > 1 ? argv[1] : nullptr;
    bool anyChosen = false;
    for (const auto& suite : suites)
        anyChosen =
            anyChosen || std::strcmp(suite->metaObject()->className(), chosen ? chosen : "") == 0;

    if (chosen && chosen[0] != '-' && !anyChosen) {
        std::fprintf(stderr, "no test suite named %s\n", chosen);
        return 2;
    }

    std::vector<char*> arguments(argv, argv + argc);
    if (anyChosen)
        arguments.erase(arguments.begin() + 1);
    int failures = 0;
    for (const auto& suite : suites) {
        if (anyChosen && std::strcmp(suite->metaObject()->className(), chosen) != 0)
            continue;
        failures += QTest::qExec(suite.get(), static_cast<int>(arguments.size()), arguments.data());
    }
    return failures == 0 ? 0 : 1;
}
