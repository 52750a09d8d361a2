#include "startup/ProgramFonts.h"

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

// The machine's families, asked for once: each QFontDatabase::hasFamily call
// builds this list again and runs the name through fontconfig's rules.
bool IsInstalledFamily(const QString& family) {
    static const QStringList installed = QFontDatabase::families();
    return installed.contains(family, Qt::CaseInsensitive);
}

QString FindInstalledFamily(const QString& designed) {
    if (IsInstalledFamily(designed))
        return designed;
    for (const TSubstitution& substitution : Substitutions) {
        if (substitution.Designed.compare(designed, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& standIn : substitution.StandIns) {
            if (IsInstalledFamily(standIn))
                return standIn;
        }
    }
    return designed;
}

// Upright and of normal weight, said outright: what a font leaves unsaid
// comes from the platform theme's font, which may be bold or italic.
QFont WindowsFont() {
    QFont font(InstalledFamily(WindowsFamily));
    font.setPixelSize(WindowsFontPixels);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    return font;
}

// The widget classes a platform theme gives fonts of their own (its menu,
// message box, tooltip fonts and so on).
const char* const ThemedClasses[] = {
    "QMenu",
    "QMenuBar",
    "QMenuItem",
    "QMessageBox",
    "QLabel",
    "QTipLabel",
    "QStatusBar",
    "QMdiSubWindowTitleBar",
    "QDockWidgetTitle",
    "QPushButton",
    "QCheckBox",
    "QRadioButton",
    "QToolButton",
    "QAbstractItemView",
    "QListView",
    "QHeaderView",
    "QListBox",
    "QComboMenuItem",
    "QComboLineEdit",
    "QSmallFont",
    "QMiniFont",
};

// Everything without a designed font (message boxes, menus, tooltips) is
// drawn in the windows' font, whatever fonts the platform theme sets, at
// start or later (qt6ct and KDE set theirs after the program has set its
// own).
void KeepWindowsFont() {
    static bool keeping = false;
    if (keeping)
        return; // our own changes come back here
    keeping = true;
    const QFont font = WindowsFont();
    if (QApplication::font() != font)
        QApplication::setFont(font);
    for (const char* className : ThemedClasses)
        if (QApplication::font(className) != font)
            QApplication::setFont(font, className);
    keeping = false;
}

// Gives each widget's font installed families as soon as it is set, and
// keeps the windows' font for everything without a designed one.
class TDesignedFonts final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::ApplicationFontChange ||
             event->type() == QEvent::ThemeChange) &&
            watched == qApp)
            KeepWindowsFont();
        else if (event->type() == QEvent::FontChange && watched->isWidgetType())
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
    if (!qApp)
        return;
    if (!installed) {
        installed = new TDesignedFonts(qApp);
        qApp->installEventFilter(installed);
    }
    // Again on each call: setting a style has Qt fill in the theme's fonts
    // for labels, buttons and menus once more.
    KeepWindowsFont();
}
