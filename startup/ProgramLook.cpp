#include "startup/ProgramLook.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTranslator>

namespace {

// Whether the program was started with -style (or --style, with the name
// after it or after "="). Qt takes the option out of the arguments it hands
// on, so the command line is read as the program was started.
bool StartedWithStyleOption() {
    QFile commandLine(QStringLiteral("/proc/self/cmdline"));
    if (!commandLine.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> arguments = commandLine.readAll().split('\0');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QByteArray option = arguments[i];
        if (option.startsWith("--"))
            option.remove(0, 1);
        if (option == "-style" || option.startsWith("-style="))
            return true;
    }
    return false;
}

void UseClassicStyle() {
    // A style the user named (-style, QT_STYLE_OVERRIDE) is honoured;
    // otherwise the classic one, whatever the desktop's theme prefers.
    const bool userChoseStyle =
        !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE") || StartedWithStyleOption();
    if (!userChoseStyle)
        QApplication::setStyle(QStringLiteral("Windows"));
}

// Qt's own texts (context menus, the spin field's entries) in Russian,
// whatever the user's locale says.
void UseRussianQtTexts() {
    static QPointer<QTranslator> installed;
    if (installed)
        return;
    auto* translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        installed = translator;
    } else {
        delete translator;
    }
}

} // namespace

QPalette ProgramPalette() {
    const QColor face(212, 208, 200);
    const QColor shadow(128, 128, 128);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor navy(10, 36, 106);

    QPalette palette;
    const auto set = [&](QPalette::ColorRole role, const QColor& colour) {
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            palette.setColor(static_cast<QPalette::ColorGroup>(group), role, colour);
    };
    set(QPalette::Window, face);
    set(QPalette::Button, face);
    set(QPalette::Midlight, face);
    set(QPalette::Light, white);
    set(QPalette::Mid, shadow);
    set(QPalette::Dark, shadow);
    set(QPalette::Shadow, QColor(64, 64, 64));
    set(QPalette::Base, white);
    set(QPalette::AlternateBase, QColor(240, 240, 240));
    set(QPalette::WindowText, black);
    set(QPalette::Text, black);
    set(QPalette::ButtonText, black);
    // Text on the dark shadow grey, which only black text can be read on.
    set(QPalette::BrightText, black);
    set(QPalette::Highlight, navy);
    set(QPalette::HighlightedText, white);
    set(QPalette::Link, QColor(0, 0, 255));
    set(QPalette::LinkVisited, QColor(128, 0, 128));
    set(QPalette::ToolTipBase, QColor(255, 255, 225));
    set(QPalette::ToolTipText, black);
    set(QPalette::PlaceholderText, QColor(112, 112, 112));
    // Disabled controls: grey text engraved in white, fields the colour of
    // the window. The grey is dark enough to be read on the window's face,
    // and a highlighted disabled item (a menu's entry with nothing to do)
    // is drawn in it on a pale highlight, where navy would hide it.
    const QColor disabledText(80, 80, 80);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::HighlightedText, QPalette::PlaceholderText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Base, face);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(220, 228, 245));
    return palette;
}

void UseProgramLook() {
    UseClassicStyle();
    // Also replaces the palettes a platform theme gave single widget classes.
    QApplication::setPalette(ProgramPalette());
    UseRussianQtTexts();
}
