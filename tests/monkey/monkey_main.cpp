// Random runs of the whole program: the monkey test.
//   monkey [--seeds N] [--first-seed S] [--actions M]   many runs, one line each on failure
//   monkey --replay SEED [--actions M]                  one run, every action printed
#include "tests/monkey/Boundaries.h"
#include "tests/monkey/Monkey.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The first binding of a window that did not take (a handler or signal
// misspelt in a layout's connections): Qt only warns about it.
QString BrokenBinding;

// The offscreen platform cannot size or raise windows and says so; nothing
// else Qt says is expected.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    if (BrokenBinding.isEmpty() && (message.startsWith(QLatin1String("QObject::connect")) ||
                                    message.startsWith(QLatin1String("QMetaObject::"))))
        BrokenBinding = message;
    std::fprintf(stderr, "%s: %s\n", type == QtDebugMsg ? "debug" : "Qt", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    long long seeds = 50;
    long long firstSeed = 1;
    int actions = 300;
    bool replay = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* value = argv[i + 1];
        if (std::strcmp(argv[i], "--seeds") == 0)
            seeds = std::atoll(value);
        else if (std::strcmp(argv[i], "--first-seed") == 0)
            firstSeed = std::atoll(value);
        else if (std::strcmp(argv[i], "--actions") == 0)
            actions = std::atoi(value);
        else if (std::strcmp(argv[i], "--replay") == 0) {
            replay = true;
            firstSeed = std::atoll(value);
            seeds = 1;
        } else {
            std::fprintf(stderr, "monkey: unknown option %s\n", argv[i]);
            return 2;
        }
    }

    // Headless unless told otherwise, with a private runtime folder if the
    // session has none, so that Qt stays quiet.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::optional<QTemporaryDir> runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        QFile::setPermissions(runtime->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QApplication app(argc, argv);
    long long failed = 0;
    long long diagnoses = 0;
    long long diagnosesWhileClosing = 0;
    long long programRuns = 0;
    for (long long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        Monkey monkey(static_cast<std::uint64_t>(seed), actions, replay);
        const bool passed = monkey.Run();
        diagnoses += monkey.Diagnoses();
        diagnosesWhileClosing += monkey.DiagnosesWhileClosing();
        programRuns += monkey.ProgramRuns();
        if (!BrokenBinding.isEmpty()) {
            std::printf("seed %lld FAILED: a binding did not take: %s\n", seed,
                        qPrintable(BrokenBinding));
            return 1;
        }
        if (passed)
            continue;
        ++failed;
        std::printf("seed %lld FAILED at action %lld: %s\n", seed,
                    static_cast<long long>(monkey.Log().size()), qPrintable(monkey.Failure()));
        if (!replay) {
            const auto& log = monkey.Log();
            for (qsizetype i = std::max<qsizetype>(0, log.size() - 15); i < log.size(); ++i)
                std::printf("  %5lld %s\n", static_cast<long long>(i + 1), qPrintable(log[i]));
            std::printf("  replay: monkey --replay %lld --actions %d\n", seed, actions);
        }
    }
    std::printf("monkey: %lld seeds x %d actions from seed %lld; the program started %lld times "
                "and showed the diagnosis %lld times, each compared (%lld of them while closing "
                "what the last actions left open)\n",
                seeds, actions, firstSeed, programRuns, diagnoses, diagnosesWhileClosing);
    Boundaries::Print(seeds);
    std::printf("%lld passed, %lld failed\n", seeds - failed, failed);
    return failed == 0 ? 0 : 1;
}
