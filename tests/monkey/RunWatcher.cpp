/*
 * Compares the running program with the rules' model and words the first difference it meets. An
 * event filter on the whole application feeds it: show and hide events keep FModal listing the
 * open modal windows in the order they came up, and Check rebuilds from that list the stack it
 * compares with the model's. The same filter swallows the ticks of the program's two timers. Check
 * reads the program's global windows and RunState directly, so those windows must exist by the
 * time it is called.
 */
#include "tests/monkey/RunWatcher.h"
#include "tests/support/Controls.h"

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "logic/RunState.h"
#include "tests/monkey/RunModel.h"
#include "tests/support/ExpectedTexts.h"
#include "widgets/TApplication.h"
#include "widgets/TPanel.h"
#include "widgets/TTimer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// Only the report is shortened: callers compare the whole texts first. A text of 121 characters
// shows its first 120 and an ellipsis, so two long texts that differ further on can look alike in
// a report.
QString Shown(const QString& text) {
    return u'"' + text.left(120) +
           (text.size() > 120 ? QStringLiteral("…\"") : QStringLiteral("\""));
}

// The order is the stack's own, so the last part is the window in front. A window without text is
// given by name alone.
QString Describe(const std::vector<RunModel::Front>& stack) {
    QStringList parts;
    for (const RunModel::Front& front : stack)
        parts.append(front.Text.isEmpty() ? front.Window : front.Window + u' ' + Shown(front.Text));
    return parts.isEmpty() ? QStringLiteral("nothing") : parts.join(QStringLiteral(" / "));
}

// Copied field by field into the model's type so that its defaulted comparison does the work. A
// field added to Record needs a line here too, or it keeps its default and differs as soon as the
// model changes it.
RunModel::Record RealRecord() {
    RunModel::Record r;
    r.NameNagCount = RunState.NameNagCount;
    r.PanelClickCount = RunState.PanelClickCount;
    r.MoveCount = RunState.MoveCount;
    r.HomeLeft = RunState.HomeLeft;
    r.HomeTop = RunState.HomeTop;
    r.FirstAge = RunState.FirstAge;
    r.MissedOk = RunState.MissedOk;
    r.CancelPressed = RunState.CancelPressed;
    r.DiagnosisShown = RunState.DiagnosisShown;
    return r;
}

// Each arg fills the lowest placeholder left, so the calls must stay in the order of the numbers
// in the text. The flags print as 0 or 1.
QString Describe(const RunModel::Record& r) {
    return QStringLiteral("nag %1, panel %2, moves %3, home %4,%5, first age %6, missed OK %7, "
                          "cancel %8, diagnosis %9")
        .arg(r.NameNagCount)
        .arg(r.PanelClickCount)
        .arg(r.MoveCount)
        .arg(r.HomeLeft)
        .arg(r.HomeTop)
        .arg(r.FirstAge)
        .arg(r.MissedOk)
        .arg(r.CancelPressed)
        .arg(r.DiagnosisShown);
}

// All three values go into one arg call, which replaces the placeholders in a single pass. Chained
// calls would take a "%2" inside a field's own text for a placeholder.
template <class T> QString Pair(const char* what, const T& real, const T& model) {
    return QStringLiteral("%1: the program has %2, the rules say %3")
        .arg(QLatin1String(what), real, model);
}

} // namespace

// The application object must exist before the watcher and outlive it. Modal windows already up at
// this point are not recorded, as only their show event adds them.
RunWatcher::RunWatcher() {
    qApp->installEventFilter(this);
}

RunWatcher::~RunWatcher() {
    qApp->removeEventFilter(this);
}

// Returning true drops the event before its object sees it; this is done for timer events alone,
// and the window events are merely noted.
bool RunWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Timer:
        // The return timer and the unpacking timer, whatever their intervals
        // (which Check compares with the rules).
        if (auto* timer = qobject_cast<QTimer*>(watched);
            timer && timer->timerType() == Qt::PreciseTimer && Form1 && Form4 &&
            (timer->interval() == Control<TTimer>(Form1, "Timer1")->Interval() ||
             timer->interval() == Control<TTimer>(Form4, "Timer1")->Interval()))
            return true;
        break;
    // New windows go to the back, which makes the last entry the front one. The search keeps a
    // window shown twice without a hide between from being listed twice.
    case QEvent::Show:
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->isWindow() && widget->isModal() &&
            std::find(FModal.begin(), FModal.end(), widget) == FModal.end())
            FModal.emplace_back(widget);
        break;
    case QEvent::Hide:
        // Entries whose window has been destroyed go too, since their QPointer has become null.
        std::erase_if(FModal, [watched](const QPointer<QWidget>& w) { return !w || w == watched; });
        break;
    default:
        break;
    }
    return false;
}

int RunWatcher::OpenModals() const {
    return static_cast<int>(
        std::count_if(FModal.begin(), FModal.end(),
                      [](const QPointer<QWidget>& w) { return w && w->isVisible(); }));
}

std::optional<QString> RunWatcher::Check(const RunModel& model) const {
    // Either sign is enough to count as ended. This comes first because once both sides have ended
    // nothing else is compared.
    const bool ended = Application->Terminated() || !Form1->isVisible();
    if (ended != model.Ended())
        return ended ? QStringLiteral("the program ended; the rules say it goes on")
                     : QStringLiteral("the program goes on; the rules say it has ended");
    if (ended)
        return std::nullopt;

    // Rebuilt in the model's form, so that one comparison covers number, order and texts. A box
    // over Form2 gives Form2 with no text, then "message box" with its text.
    std::vector<RunModel::Front> stack;
    for (const QPointer<QWidget>& window : FModal) {
        if (!window || !window->isVisible())
            continue;
        if (auto* box = qobject_cast<QMessageBox*>(window.data()))
            stack.push_back({QStringLiteral("message box"), box->text()});
        else
            stack.push_back({window->objectName(), {}});
    }
    if (stack != model.Stack())
        return Pair("in front of the main window", Describe(stack), Describe(model.Stack()));

    if (Control<TPanel>(Form1, "Panel1")->Caption() != model.Caption())
        return Pair("status caption", Shown(Control<TPanel>(Form1, "Panel1")->Caption()),
                    Shown(model.Caption()));
    if (Control<TEdit>(Form1, "Edit1")->text() != model.Name())
        return Pair("name field", Shown(Control<TEdit>(Form1, "Edit1")->text()),
                    Shown(model.Name()));
    if (Control<TSpinEdit>(Form1, "SpinEdit1")->Text() != model.AgeText())
        return Pair("age field", Shown(Control<TSpinEdit>(Form1, "SpinEdit1")->Text()),
                    Shown(model.AgeText()));
    const QPoint at(Form1->Left(), Form1->Top());
    if (at != model.Position())
        return Pair("main window at", QStringLiteral("%1,%2").arg(at.x()).arg(at.y()),
                    QStringLiteral("%1,%2").arg(model.Position().x()).arg(model.Position().y()));
    // With the ticks swallowed, a wrong interval would never show in the program's behaviour, so
    // it is compared directly.
    if (Control<TTimer>(Form1, "Timer1")->Interval() != RunModel::ReturnTimerMs)
        return Pair("return timer's interval, ms",
                    QString::number(Control<TTimer>(Form1, "Timer1")->Interval()),
                    QString::number(RunModel::ReturnTimerMs));
    if (Control<TTimer>(Form1, "Timer1")->Enabled() != model.ReturnTimerOn())
        return Pair("return timer on", QString::number(Control<TTimer>(Form1, "Timer1")->Enabled()),
                    QString::number(model.ReturnTimerOn()));
    if (RealRecord() != model.Rec())
        return Pair("run record", Describe(RealRecord()), Describe(model.Rec()));

    // Every item of both lists as the user reads it.
    for (const auto& [list, items] :
         {std::pair{"ComboBox1", Expected::Collections}, std::pair{"ComboBox2", Expected::Sizes}}) {
        const QComboBox* combo = Control<TComboBox>(Form3, list);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown.append(combo->itemText(i));
        QStringList expected;
        for (std::string_view item : items)
            expected.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
        // The lists are compared item by item, order included; the joined strings serve only the
        // report.
        if (shown != expected)
            return Pair(list, Shown(shown.join(u'|')), Shown(expected.join(u'|')));
    }
    if (Control<TComboBox>(Form3, "ComboBox1")->currentIndex() != model.Collection())
        return Pair("collection chosen",
                    QString::number(Control<TComboBox>(Form3, "ComboBox1")->currentIndex()),
                    QString::number(model.Collection()));
    if (Control<TComboBox>(Form3, "ComboBox2")->currentIndex() != model.Size())
        return Pair("size chosen",
                    QString::number(Control<TComboBox>(Form3, "ComboBox2")->currentIndex()),
                    QString::number(model.Size()));
    if (Form2->windowTitle() != model.OfferCaption())
        return Pair("offer window's caption", Shown(Form2->windowTitle()),
                    Shown(model.OfferCaption()));
    // Splitting an empty memo gives one empty line, not an empty list.
    const QStringList memo = Control<QPlainTextEdit>(Form2, "Memo1")->toPlainText().split(u'\n');
    if (memo != model.Memo()) {
        for (qsizetype i = 0; i < std::max(memo.size(), model.Memo().size()); ++i)
            if (memo.value(i) != model.Memo().value(i))
                return Pair(qPrintable(QStringLiteral("memo line %1").arg(i + 1)),
                            Shown(memo.value(i)), Shown(model.Memo().value(i)));
    }
    if (Control<QProgressBar>(Form4, "ProgressBar1")->value() != model.UnpackingPosition())
        return Pair("unpacking bar",
                    QString::number(Control<QProgressBar>(Form4, "ProgressBar1")->value()),
                    QString::number(model.UnpackingPosition()));
    if (Control<TTimer>(Form4, "Timer1")->Interval() != RunModel::UnpackingTimerMs)
        return Pair("unpacking timer's interval, ms",
                    QString::number(Control<TTimer>(Form4, "Timer1")->Interval()),
                    QString::number(RunModel::UnpackingTimerMs));
    if (Control<TTimer>(Form4, "Timer1")->Enabled() != model.UnpackingTimerOn())
        return Pair("unpacking timer on",
                    QString::number(Control<TTimer>(Form4, "Timer1")->Enabled()),
                    QString::number(model.UnpackingTimerOn()));

    // Catches windows that are not modal, which FModal never holds. Hidden ones are skipped
    // because Qt lists them as well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // The last name is Qt's private class for a combo box's open list; it has no public type
        // to cast to, so it is matched by name.
        const bool ours = window == Form1 || window == Form2 || window == Form3 ||
                          window == Form4 || window == Form5 ||
                          qobject_cast<QMessageBox*>(window) ||
                          window->inherits("QComboBoxPrivateContainer");
        if (!ours)
            return QStringLiteral("an unexpected window appeared: %1 \"%2\"")
                .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle());
    }
    return std::nullopt;
}
