// Paint probe: linked into the bench builds of Morvisk (Morvisk_bench) and of
// the floor (Floor_bench), never into the program that ships. The programs
// need no hook for it and read no setting of it:
//
// - this file's static initializer notes the moment the program's code first
//   runs, once the process image and its libraries are loaded (exec);
// - a Qt start-up routine, run inside the QApplication constructor, installs
//   an application-wide event filter;
// - the filter notes the first event a widget receives, at the creation of
//   the program's first widget, once the application object is set up
//   (application object);
// - a call it queues runs on the event loop's first pass, once the program
//   has created its windows and shown the main one (windows created);
// - the filter notes the first expose of a window (first expose) and waits
//   for the first paint event of a top-level window, that is the main window
//   being drawn for the first time;
// - the window's controls paint and the frame is flushed in the same pass of
//   the event loop, so the probe reports on the next pass (first paint): one
//   line on stdout,
//     paintprobe exec_ns=E app_ns=A created_ns=C exposed_ns=X painted_ns=N
//                since_start_ms=M vmhwm_kb=K
//   where E, A, C, X and N are CLOCK_MONOTONIC at each of those moments (a
//   launcher that noted the same clock before starting the process gets each
//   phase exactly), M the time since the kernel started the process (in 10 ms
//   steps) and K the peak resident memory so far;
// - then, only when MORVISK_BENCH_QUIT is set, it ends the program. The
//   variable is read here, in the bench build, not by the program.
//
// For the keystroke benchmark (bench_desktop_runner keys), with
// MORVISK_BENCH_TEXT_LENGTH=L set, the probe then fills the focused text
// field with L letters of a Cyrillic name, as if typed, and prints
//     paintprobe ready
// once the window is active and the field drawn. After that, for each key
// pressed, it prints once the frame that the key caused is painted
//     keyprobe painted_ns=N text_length=T
// with N on CLOCK_MONOTONIC and T the field's length afterwards.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// The kernel's start time of this process is field 22 of /proc/self/stat, in
// clock ticks since boot.
double MsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // The command name (field 2) may hold spaces and parentheses: count from its end.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks))
        return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs =
        static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return nowMs -
           static_cast<double>(startTicks) * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

// The moment the program's own code first runs.
const long long ExecNs = MonotonicNs();

class TPaintProbe final : public QObject {
public:
    explicit TPaintProbe(QObject* parent) : QObject(parent) {
        QMetaObject::invokeMethod(
            this, [this] { FCreatedNs = MonotonicNs(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (FReported) {
            WatchKeys(event);
            return false;
        }
        if (!FAppNs && watched->isWidgetType())
            FAppNs = MonotonicNs();
        if (!FExposedNs && event->type() == QEvent::Expose)
            FExposedNs = MonotonicNs();
        if (!FPainted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            FPainted = true;
            QMetaObject::invokeMethod(this, &TPaintProbe::Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report() {
        const long long paintedNs = MonotonicNs();
        std::printf("paintprobe exec_ns=%lld app_ns=%lld created_ns=%lld exposed_ns=%lld "
                    "painted_ns=%lld since_start_ms=%.1f vmhwm_kb=%ld\n",
                    ExecNs, FAppNs, FCreatedNs, FExposedNs, paintedNs, MsSinceProcessStart(),
                    PeakResidentKb());
        std::fflush(stdout);
        FReported = true;
        bool typing = false;
        FTextLength = qEnvironmentVariableIntValue("MORVISK_BENCH_TEXT_LENGTH", &typing);
        if (typing)
            QTimer::singleShot(0, this, &TPaintProbe::FillField);
        else
            QCoreApplication::instance()->removeEventFilter(this);
        if (qEnvironmentVariableIsSet("MORVISK_BENCH_QUIT"))
            QCoreApplication::quit();
    }

    // Fills the focused field once the window is active, then reports ready
    // after the frame that shows it.
    void FillField() {
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!field || !QApplication::activeWindow()) {
            QTimer::singleShot(10, this, &TPaintProbe::FillField);
            return;
        }
        const QString name = QStringLiteral("Сергей ");
        QString text;
        while (text.size() < FTextLength)
            text += name;
        text.truncate(FTextLength);
        field->setText(text);
        FField = field;
        QTimer::singleShot(50, this, [] {
            std::printf("paintprobe ready\n");
            std::fflush(stdout);
        });
    }

    void WatchKeys(QEvent* event) {
        if (event->type() == QEvent::KeyPress && event->spontaneous())
            FKeyPending = true;
        else if (FKeyPending && event->type() == QEvent::Paint) {
            FKeyPending = false;
            QMetaObject::invokeMethod(this, &TPaintProbe::ReportKey, Qt::QueuedConnection);
        }
    }

    void ReportKey() {
        const long long paintedNs = MonotonicNs();
        std::printf("keyprobe painted_ns=%lld text_length=%lld\n", paintedNs,
                    FField ? static_cast<long long>(FField->text().size()) : -1LL);
        std::fflush(stdout);
    }

    long long FAppNs = 0;
    long long FCreatedNs = 0;
    long long FExposedNs = 0;
    bool FPainted = false;
    bool FReported = false;
    int FTextLength = 0;
    QPointer<QLineEdit> FField;
    bool FKeyPending = false;
};

void InstallPaintProbe() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new TPaintProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallPaintProbe)
