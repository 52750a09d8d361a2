#include "RunWatcher.h"

#include "About.h"
#include "Davoziv.h"
#include "Main.h"
#include "MainRules.h"
#include "MainTexts.h"
#include "Options.h"
#include "Progress.h"
#include "TApplication.h"
#include "TPanel.h"

#include <QApplication>
#include <QMessageBox>
#include <QSet>

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QSet<QString> MessageTexts() {
    QSet<QString> texts = {Q(MainTexts::AgeRefusal), Q(MainTexts::MissedOk)};
    for (auto text : NameNagReplies)
        texts.insert(Q(text));
    for (auto text : PanelReplies)
        texts.insert(Q(text));
    for (auto text : MoveBackReplies)
        texts.insert(Q(text));
    return texts;
}

QSet<QString> AgeTexts() {
    QSet<QString> texts;
    for (const TAgeRemark& remark : AgeRemarks)
        texts.insert(Q(remark.Text));
    return texts;
}

// Grows by at most one and never shrinks, within its bound.
std::optional<QString> CheckCounter(const char* name, long before, long now, long bound) {
    if (now < before || now > before + 1 || now > bound)
        return QStringLiteral("%1 went from %2 to %3 (bound %4)")
            .arg(name)
            .arg(before)
            .arg(now)
            .arg(bound);
    return std::nullopt;
}

std::optional<QString> CheckFlag(const char* name, bool before, bool now) {
    if (before && !now)
        return QStringLiteral("%1 went back to false").arg(name);
    return std::nullopt;
}

} // namespace

RunWatcher::RunWatcher() : FLast(RunState) {}

std::optional<QString> RunWatcher::Check(bool closedByCloseBox) {
    if (auto broken = CheckRecord())
        return broken;
    if (auto broken = CheckTexts())
        return broken;
    return CheckWindows(closedByCloseBox);
}

std::optional<QString> RunWatcher::CheckRecord() {
    const TRunState now = RunState;
    const TRunState before = FLast;
    FLast = now;
    for (auto broken : {
             CheckCounter("NameNagCount", before.NameNagCount, now.NameNagCount, 10),
             CheckCounter("PanelClickCount", before.PanelClickCount, now.PanelClickCount, 14),
             CheckCounter("MoveCount", before.MoveCount, now.MoveCount, 7),
             CheckFlag("MissedOk", before.MissedOk, now.MissedOk),
             CheckFlag("CancelPressed", before.CancelPressed, now.CancelPressed),
             CheckFlag("DiagnosisShown", before.DiagnosisShown, now.DiagnosisShown),
         })
        if (broken)
            return broken;
    if (before.FirstAge != 0 && now.FirstAge != before.FirstAge)
        return QStringLiteral("FirstAge rewritten from %1 to %2")
            .arg(before.FirstAge)
            .arg(now.FirstAge);
    if (now.FirstAge != 0 && (now.FirstAge < 10 || now.FirstAge > 150))
        return QStringLiteral("FirstAge %1 outside 10..150").arg(now.FirstAge);
    if (now.HomeLeft != before.HomeLeft || now.HomeTop != before.HomeTop)
        return QStringLiteral("the home position changed");
    return std::nullopt;
}

std::optional<QString> RunWatcher::CheckTexts() const {
    static const QSet<QString> messages = MessageTexts();
    static const QSet<QString> ageRemarks = AgeTexts();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box && box->isVisible() && !messages.contains(box->text()))
            return QStringLiteral("a message box says %1").arg(box->text().left(200));
    }
    const QString caption = Form1->Panel1->Caption();
    const QString greeting =
        QString::fromStdString(NameGreeting(Form1->Edit1->text().toStdString()));
    if (!caption.isEmpty() && caption != greeting && !ageRemarks.contains(caption))
        return QStringLiteral("the status panel says %1").arg(caption.left(200));
    // Once the focus has moved on within the main window, the age is in bounds.
    QWidget* focus = QApplication::focusWidget();
    const bool ageFocused = focus == Form1->SpinEdit1 || Form1->SpinEdit1->isAncestorOf(focus);
    const int age = Form1->SpinEdit1->Value();
    if (focus && focus->window() == Form1 && !ageFocused && (age < 10 || age > 150))
        return QStringLiteral("the age field keeps %1 after losing the focus").arg(age);
    return std::nullopt;
}

std::optional<QString> RunWatcher::CheckWindows(bool closedByCloseBox) const {
    const bool mainGone = Application->Terminated() || !Form1->isVisible();
    if (mainGone && !closedByCloseBox && !RunState.DiagnosisShown)
        return QStringLiteral("the main window closed without its close box or the diagnosis");
    if (mainGone && !Application->Terminated())
        return QStringLiteral("the main window vanished but the program goes on");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        const bool ours = window == Form1 || window == Form2 || window == Form3 ||
                          window == Form4 || window == Form5 ||
                          qobject_cast<QMessageBox*>(window) ||
                          window->inherits("QComboBoxPrivateContainer");
        if (!ours)
            return QStringLiteral("an unexpected window appeared: %1 \"%2\"")
                .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
    }
    const bool dialogShown = Form3->isVisible() || Form4->isVisible() || Form5->isVisible();
    if (dialogShown && !Form2->isVisible())
        return QStringLiteral("a dialog of the offer window is open without it");
    if (Form2->windowTitle() == QStringLiteral("Davoziv 2002") && !RunState.DiagnosisShown)
        return QStringLiteral("the diagnosis window without DiagnosisShown");
    return std::nullopt;
}
