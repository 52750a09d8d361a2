// The program's colours: every text is readable against the background it
// is drawn on, enabled, in an inactive window and disabled.

#include "startup/ProgramLook.h"
#include "tests/support/Contrast.h"
#include "tests/support/QtSuites.h"

#include <QPalette>
#include <QTest>

Q_DECLARE_METATYPE(QPalette::ColorGroup)
Q_DECLARE_METATYPE(QPalette::ColorRole)

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsReadable_data() {
        QTest::addColumn<QPalette::ColorGroup>("group");
        QTest::addColumn<QPalette::ColorRole>("text");
        QTest::addColumn<QPalette::ColorRole>("background");
        struct TPair {
            const char* Name;
            QPalette::ColorRole Text;
            QPalette::ColorRole Background;
        };
        // Each text role with the role it is drawn on; a highlighted item
        // of a menu or list is drawn in its group's highlight colours.
        const TPair pairs[] = {
            {"window text", QPalette::WindowText, QPalette::Window},
            {"field text", QPalette::Text, QPalette::Base},
            {"alternate row text", QPalette::Text, QPalette::AlternateBase},
            {"button text", QPalette::ButtonText, QPalette::Button},
            {"highlighted text", QPalette::HighlightedText, QPalette::Highlight},
            {"tooltip text", QPalette::ToolTipText, QPalette::ToolTipBase},
            {"placeholder text", QPalette::PlaceholderText, QPalette::Base},
            {"link", QPalette::Link, QPalette::Base},
            {"visited link", QPalette::LinkVisited, QPalette::Base},
            {"bright text", QPalette::BrightText, QPalette::Dark},
        };
        const std::pair<const char*, QPalette::ColorGroup> groups[] = {
            {"active", QPalette::Active},
            {"inactive", QPalette::Inactive},
            {"disabled", QPalette::Disabled},
        };
        for (const auto& [groupName, group] : groups)
            for (const TPair& pair : pairs)
                QTest::addRow("%s %s", groupName, pair.Name)
                    << group << pair.Text << pair.Background;
        // A disabled entry of a menu is drawn in the disabled text colour
        // even where it is highlighted.
        QTest::newRow("disabled highlighted menu entry")
            << QPalette::Disabled << QPalette::Text << QPalette::Highlight;
    }

    void everyTextIsReadable() {
        QFETCH(QPalette::ColorGroup, group);
        QFETCH(QPalette::ColorRole, text);
        QFETCH(QPalette::ColorRole, background);
        const QPalette palette = ProgramPalette();
        const QColor ink = palette.color(group, text);
        const QColor paper = palette.color(group, background);
        const double contrast = Contrast(ink, paper);
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                 .arg(ink.name(), paper.name())
                                                 .arg(contrast, 0, 'f', 2)));
    }
};

MORVISK_TEST_SUITE(PaletteTest);

#include "palette_test.moc"
