/*
 * Takes over Qt's message handler for the guard's lifetime. The constructor prepares the failure
 * line and an empty queue, then installs the handler; the handler queues ordinary messages and, on
 * a fatal one, prints one line and ends the process. The destructor puts the earlier handler back
 * and replays the queue in order.
 */
#include "startup/DisplayGuard.h"

#include "startup/ProgramTitle.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Owns copies of the strings, because a message context holds bare pointers that need not outlive
// the handler call. A null file or function becomes an empty string.
struct THeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

// A Qt message handler is a plain function with no user data, so the guard's state sits at file
// scope and only one guard may live at a time.
QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage>* Held = nullptr;
QByteArray NoDisplayLine;
QString Title;

QString DisplayVariable(const char* name) {
    const QString shown = QString::fromLatin1(name);
    return qEnvironmentVariableIsSet(name) ? shown + u'=' + qEnvironmentVariable(name)
                                           : shown + QStringLiteral(" не задан");
}

// The platform that was asked for and that Qt has no plugin for, from Qt's
// warning before it gives up, or nothing.
QString UnknownPlatform() {
    static const QRegularExpression notFound(
        QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
    for (const THeldMessage& message : *Held)
        if (const QRegularExpressionMatch found = notFound.match(message.Text); found.hasMatch())
            return found.captured(1);
    return {};
}

// Qt's list of the platforms it has, from its last words.
QString KnownPlatforms(const QString& fatal) {
    // The lazy capture leaves out the closing period and newline: "...plugins are: xcb, wayland."
    // yields "xcb, wayland".
    static const QRegularExpression available(
        QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?\n?$"));
    const QRegularExpressionMatch found = available.match(fatal);
    return found.hasMatch() ? found.captured(1) : QString();
}

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        QByteArray line = NoDisplayLine;
        if (const QString platform = UnknownPlatform(); !platform.isEmpty()) {
            QString said =
                Title + QStringLiteral(": неизвестная графическая платформа \"") + platform + u'"';
            if (const QString known = KnownPlatforms(text); !known.isEmpty())
                said += QStringLiteral(" (есть: ") + known + u')';
            line = (said + u'\n').toUtf8();
        }
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
        // Leaves without returning to Qt, which would abort after a fatal message; no destructors
        // or exit handlers run.
        std::_Exit(1);
    }
    Held->push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

TDisplayGuard::TDisplayGuard(const char* programPath) {
    Title = TitleFromProgramPath(QString::fromLocal8Bit(programPath));
    NoDisplayLine = (Title + QStringLiteral(": не удалось открыть графический дисплей (") +
                     DisplayVariable("DISPLAY") + QStringLiteral(", ") +
                     DisplayVariable("WAYLAND_DISPLAY") + QStringLiteral(")\n"))
                        .toUtf8();
    Held = new std::vector<THeldMessage>;
    // Comes last, since the handler may run from here on and uses everything set above.
    PreviousHandler = qInstallMessageHandler(HoldOrExit);
}

TDisplayGuard::~TDisplayGuard() {
    // Must precede the replay: otherwise each replayed message would be pushed back onto the queue
    // being walked.
    qInstallMessageHandler(PreviousHandler);
    for (const THeldMessage& message : *Held) {
        const QMessageLogContext context(message.File.constData(), message.Line,
                                         message.Function.constData(),
                                         message.Category.constData());
        qt_message_output(message.Type, context, message.Text);
    }
    delete Held;
    Held = nullptr;
}
