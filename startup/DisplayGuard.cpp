#include "DisplayGuard.h"

#include "ProgramTitle.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct THeldMessage {
    QtMsgType Type;
    QByteArray File;
    int Line;
    QByteArray Function;
    QByteArray Category;
    QString Text;
};

QtMessageHandler PreviousHandler = nullptr;
std::vector<THeldMessage>* Held = nullptr;
QByteArray NoDisplayLine;

QString DisplayVariable(const char* name) {
    const QString shown = QString::fromLatin1(name);
    return qEnvironmentVariableIsSet(name) ? shown + u'=' + qEnvironmentVariable(name)
                                           : shown + QStringLiteral(" не задан");
}

void HoldOrExit(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fwrite(NoDisplayLine.constData(), 1, static_cast<size_t>(NoDisplayLine.size()),
                    stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    Held->push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

TDisplayGuard::TDisplayGuard(const char* programPath) {
    const QString title = TitleFromProgramPath(QString::fromLocal8Bit(programPath));
    NoDisplayLine = (title + QStringLiteral(": не удалось открыть графический дисплей (") +
                     DisplayVariable("DISPLAY") + QStringLiteral(", ") +
                     DisplayVariable("WAYLAND_DISPLAY") + QStringLiteral(")\n"))
                        .toUtf8();
    Held = new std::vector<THeldMessage>;
    PreviousHandler = qInstallMessageHandler(HoldOrExit);
}

TDisplayGuard::~TDisplayGuard() {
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
