// Linked into a test build of the program's start-up (Morvisk_first_frame):
// on the first painted frame of a window, once the frame is flushed, prints
//   first-frame
// then every image plugin or SVG library mapped into the process so far, one
// "loaded PATH" line each, and ends the program.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace {

bool IsPictureLibrary(const std::string& path) {
    return path.find("/imageformats/") != std::string::npos ||
           path.find("libQt6Svg") != std::string::npos || path.find("librsvg") != std::string::npos;
}

class TFirstFrameProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!FPainted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            FPainted = true;
            QMetaObject::invokeMethod(this, &TFirstFrameProbe::Report, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void Report() {
        std::printf("first-frame\n");
        std::fflush(stdout);
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> found;
        std::string line;
        while (std::getline(maps, line)) {
            const std::size_t path = line.find('/');
            if (path != std::string::npos && IsPictureLibrary(line.substr(path)))
                found.insert(line.substr(path));
        }
        for (const std::string& path : found)
            std::printf("loaded %s\n", path.c_str());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    bool FPainted = false;
};

void InstallProbe() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new TFirstFrameProbe(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
