#include "ProgramFonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

struct TSubstitution {
    QString Designed;
    QStringList StandIns;
};

// Metric-compatible faces with Cyrillic letters first, then DejaVu, which
// every Debian desktop has.
const TSubstitution Substitutions[] = {
    {QStringLiteral("MS Sans Serif"),
     {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")}},
    {QStringLiteral("Courier New"),
     {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
      QStringLiteral("DejaVu Sans Mono")}},
};

// The font of the windows, for whatever has no designed font of its own.
const QString WindowsFamily = QStringLiteral("MS Sans Serif");
constexpr int WindowsFontPixels = 11;

QString FindInstalledFamily(const QString& designed) {
    if (QFontDatabase::hasFamily(designed))
        return designed;
    for (const TSubstitution& substitution : Substitutions) {
        if (substitution.Designed.compare(designed, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& standIn : substitution.StandIns) {
            if (QFontDatabase::hasFamily(standIn))
                return standIn;
        }
    }
    return designed;
}

// Gives each widget's font installed families as soon as it is set.
class TDesignedFonts final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange && watched->isWidgetType())
            UseInstalledFamilies(static_cast<QWidget*>(watched));
        return false;
    }

private:
    static void UseInstalledFamilies(QWidget* widget) {
        if (!(widget->font().resolveMask() & QFont::FamiliesResolved))
            return; // inherited, so already installed
        const QStringList families = widget->font().families();
        const QStringList installed = InstalledFamilies(families);
        if (installed == families)
            return;
        QFont font = widget->font();
        font.setFamilies(installed);
        widget->setFont(font);
    }
};

} // namespace

QString InstalledFamily(const QString& designed) {
    static QHash<QString, QString> known;
    const auto found = known.constFind(designed);
    if (found != known.constEnd())
        return *found;
    const QString installed = FindInstalledFamily(designed);
    // A stand-in is installed, so asking for it again needs no look-up.
    known.insert(installed, installed);
    return *known.insert(designed, installed);
}

QStringList InstalledFamilies(const QStringList& designed) {
    QStringList installed;
    installed.reserve(designed.size());
    for (const QString& family : designed)
        installed.append(InstalledFamily(family));
    return installed;
}

void UseProgramFonts() {
    // Once per Qt application object: it owns the filter.
    static QPointer<TDesignedFonts> installed;
    if (installed || !qApp)
        return;
    installed = new TDesignedFonts(qApp);
    qApp->installEventFilter(installed);
    QFont font(InstalledFamily(WindowsFamily));
    font.setPixelSize(WindowsFontPixels);
    QApplication::setFont(font);
}
