#include "tests/monkey/Monkey.h"
#include "tests/monkey/Boundaries.h"
#include "tests/support/Controls.h"
#include "tests/support/ExpectedLayout.h"
#include "tests/support/ExpectedTexts.h"

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "logic/RunState.h"
#include "tests/monkey/MonkeyInputs.h"
#include "tests/monkey/RunModel.h"
#include "tests/monkey/RunWatcher.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/ProgramFixture.h"
#include "tests/support/UserInput.h"
#include "widgets/TApplication.h"
#include "widgets/TSpinEdit.h"
#include "widgets/TTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>

namespace {

QString Shown(const QString& text) {
    QString shown = text.left(40).toHtmlEscaped();
    shown.replace(u'\n', QStringLiteral("\\n"));
    if (text.size() > 40)
        shown += QStringLiteral("…(%1 chars)").arg(text.size());
    return u'"' + shown + u'"';
}

// A key press and release to whatever has the keyboard in the active window.
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = QString()) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target)
        QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
}

// A move of a top-level window as the window manager makes it (a drag of
// its title bar): through the platform window, so the program sees a move it
// did not make itself.
void MoveAsWindowManager(QWidget* window, QPoint to) {
    window->windowHandle()->setFramePosition(to);
    QCoreApplication::processEvents();
}

} // namespace

Monkey::Monkey(std::uint64_t seed, int actions, bool verbose)
    : FRandom(seed), FActionsLeft(actions), FVerbose(verbose) {}

int Monkey::Pick(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(FRandom);
}

void Monkey::Note(const QString& action) {
    FLog.append(action);
    if (FVerbose)
        std::printf("%5lld %s\n", static_cast<long long>(FLog.size()), qPrintable(action));
}

bool Monkey::Run() {
    Boundaries::StartSeed();
    // When the user ends the program, the next run of it takes the actions left.
    while (FActionsLeft > 0 && FFailure.isEmpty())
        RunProgram();
    Boundaries::EndSeed();
    return FFailure.isEmpty();
}

void Monkey::RunProgram() {
    ProgramFixture program;
    ++FProgramRuns;
    ChoosePlan();
    Note(QStringLiteral("-- the program starts"));
    if (!program.Started()) {
        FFailure = QStringLiteral("the main window did not come up");
        return;
    }
    RunWatcher watcher;
    FWatcher = &watcher;
    RunModel model(QGuiApplication::primaryScreen()->geometry());
    FModel = &model;
    QEventLoop loop;
    FLoop = &loop;
    FFinished = false;
    FDiagnosisCompared = false;
    FUnwoundToDiagnosis = false;
    // A run that stops making progress is a hang: fail it instead of waiting.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    watchdog.setInterval(60000);
    QObject::connect(&watchdog, &QTimer::timeout,
                     [this] { Fail(QStringLiteral("no progress for 60 s: the program hangs")); });
    FWatchdog = &watchdog;
    QTimer::singleShot(0, [this] { Step(); });
    FBaseLoopLevel = QThread::currentThread()->loopLevel() + 1;
    loop.exec();
    FDiagnoses += FDiagnosisCompared;
    FDiagnosesWhileClosing += FDiagnosisCompared && FUnwoundToDiagnosis;
    FWatchdog = nullptr;
    FModel = nullptr;
    FWatcher = nullptr;
    FLoop = nullptr;
}

void Monkey::Fail(const QString& why) {
    if (FFailure.isEmpty())
        FFailure = why;
    FActionsLeft = 0;
    Unwind();
}

void Monkey::Step() {
    if (FFinished)
        return;
    // Qt's test input may spin the event loop in the middle of an action; the
    // next action waits until this one is done or has opened a modal window.
    // A message box that has been answered is hidden before its loop returns
    // to the handler that opened it: wait for the handler to go on.
    if ((!FActing.empty() && QApplication::activeModalWidget() == FActing.back()) ||
        QThread::currentThread()->loopLevel() != FBaseLoopLevel + FWatcher->OpenModals()) {
        QTimer::singleShot(1, [this] { Step(); });
        return;
    }
    if (FVerbose && !FLog.isEmpty())
        std::printf("        age %s, focus %s, status %s\n",
                    qPrintable(Shown(Control<TSpinEdit>(Form1, "SpinEdit1")->Text())),
                    QApplication::focusWidget()
                        ? QApplication::focusWidget()->metaObject()->className()
                        : "none",
                    qPrintable(Shown(Control<TPanel>(Form1, "Panel1")->Caption())));
    if (auto broken = FWatcher->Check(*FModel)) {
        Fail(*broken);
        return;
    }
    if (RunState.DiagnosisShown)
        FDiagnosisCompared = true;
    if (FActionsLeft <= 0 || Application->Terminated()) {
        Unwind();
        return;
    }
    --FActionsLeft;
    FWatchdog->start();
    // As a window manager would: the window in front has the keyboard.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = Form1;
    if (QApplication::activeWindow() != front) {
        front->activateWindow();
        QApplication::setActiveWindow(front);
    }
    // Scheduled before acting: if the action opens a modal window, the next
    // step runs inside that window's own loop, as the user's next move would.
    QTimer::singleShot(0, [this] { Step(); });
    FActing.push_back(QApplication::activeModalWidget());
    Act();
    FActing.pop_back();
}

// Closes whatever is still open, innermost first, then ends the run. Closing
// one window may let the code under it open the next (the options dialog is
// followed by the unpacking bar, and that by the diagnosis), so this repeats
// until nothing is left, and the program is compared with the model after
// each window closed, as after every action.
void Monkey::Unwind() {
    FFinished = true;
    if (FFailure.isEmpty()) {
        // As in Step: wait until the handler under a closed window has gone on.
        if (QThread::currentThread()->loopLevel() != FBaseLoopLevel + FWatcher->OpenModals()) {
            QTimer::singleShot(1, [this] { Unwind(); });
            return;
        }
        if (auto broken = FWatcher->Check(*FModel)) {
            FFailure = *broken + QStringLiteral(" (while closing what was left open)");
            FActionsLeft = 0;
        } else if (RunState.DiagnosisShown) {
            FDiagnosisCompared = true;
        }
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        Note(QStringLiteral("end of actions: close %1")
                 .arg(modal->objectName().isEmpty() ? QStringLiteral("message box")
                                                    : modal->objectName()));
        if (FFailure.isEmpty()) {
            const bool before = FModel->Rec().DiagnosisShown;
            FModel->ForceCloseFront();
            FUnwoundToDiagnosis = FUnwoundToDiagnosis || (!before && FModel->Rec().DiagnosisShown);
        }
        ForceClose(modal);
        QTimer::singleShot(0, [this] { Unwind(); });
        return;
    }
    if (FLoop)
        FLoop->quit();
}

void Monkey::Act() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!FPlan.Hasty && Chance(12)) {
        AnyTime();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        ActOnMessageBox(box);
    } else if (auto* form = qobject_cast<TForm*>(modal)) {
        ActOnForm(form);
    } else if (modal) {
        Note(QStringLiteral("close stray modal %1").arg(modal->metaObject()->className()));
        ForceClose(modal);
    } else {
        ActOnMain();
    }
}

bool Monkey::AgeFocused() const {
    const QWidget* focus = Form1->focusWidget();
    return focus && (focus == Control<TSpinEdit>(Form1, "SpinEdit1") ||
                     Control<TSpinEdit>(Form1, "SpinEdit1")->isAncestorOf(focus));
}

bool Monkey::ButtonFocused() const {
    return qobject_cast<QAbstractButton*>(QApplication::focusWidget()) != nullptr;
}

// What can happen whatever window is in front: the return timer ticks, the
// window manager moves the main window, the user clicks on a window that a
// modal one may be blocking.
void Monkey::AnyTime() {
    const bool blocked = QApplication::activeModalWidget() != nullptr;
    const int what = Pick(4);
    if (what == 0) {
        if (Control<TTimer>(Form1, "Timer1")->Enabled()) {
            Note(QStringLiteral("return timer ticks"));
            FModel->ReturnTick();
            emit Control<TTimer>(Form1, "Timer1")->OnTimer();
        }
        return;
    }
    switch (what) {
    case 1: {
        const QPoint to = SomewhereToMove();
        Note(QStringLiteral("window manager moves the main window to %1,%2")
                 .arg(to.x())
                 .arg(to.y()));
        FModel->MoveMain(to, blocked);
        MoveAsWindowManager(Form1, to);
        break;
    }
    case 2: {
        Note(QStringLiteral("main window dragged back home"));
        const QPoint home(FModel->Rec().HomeLeft, FModel->Rec().HomeTop);
        FModel->MoveMain(home, blocked);
        MoveAsWindowManager(Form1, home);
        break;
    }
    default:
        ClickMain(QPoint(Pick(Form1->width()), Pick(Form1->height())),
                  QStringLiteral("click on the main window"));
        break;
    }
}

void Monkey::ClickSomewhere(QWidget* widget, const QString& action) {
    const QPoint at(Pick(widget->width()), Pick(widget->height()));
    Note(QStringLiteral("%1 at %2,%3").arg(action).arg(at.x()).arg(at.y()));
    ClickAt(widget, at);
}

void Monkey::ClickMain(QPoint at, const QString& action) {
    Note(QStringLiteral("%1 at %2,%3").arg(action).arg(at.x()).arg(at.y()));
    // What lies there, by the layout.
    const std::string_view hit = Expected::HitAt(Expected::MainLayout, at.x(), at.y(),
                                                 [](std::string_view) { return true; });
    if (FModel->Blocked()) {
        // Nothing under a modal window answers.
    } else if (hit == "Edit1") {
        if (AgeFocused())
            FModel->AgeLeft();
    } else if (hit == "SpinEdit1") {
        const Expected::Placed spin = Expected::InWindow(Expected::MainLayout, "SpinEdit1");
        const Expected::SpinArrows& arrows = Expected::SpinEdit1Arrows;
        const int x = at.x() - spin.Left;
        const int y = at.y() - spin.Top;
        if (x >= arrows.Left && x < arrows.Left + arrows.Width) {
            if (y >= arrows.UpTop && y < arrows.UpTop + arrows.Height)
                FModel->AgeStep(+1);
            else if (y >= arrows.DownTop && y < arrows.DownTop + arrows.Height)
                FModel->AgeStep(-1);
        }
    } else if (hit == "Button1") {
        if (AgeFocused())
            FModel->AgeLeft();
        FModel->PressOk();
    } else if (hit == "Panel2") {
        FModel->ClickBesideOk();
    } else if (hit == "Panel1") {
        FModel->ClickStatus();
    }
    ClickAt(Form1, at);
}

QPoint Monkey::SomewhereToMove() {
    // The offscreen screen nudges a window with its corner above or left of
    // the screen back by a few pixels a moment later: stay within it. A third
    // of the moves keep the home row, a third the home column.
    const QPoint home(FModel->Rec().HomeLeft, FModel->Rec().HomeTop);
    switch (Pick(3)) {
    case 0:
        return {Pick(800), home.y()};
    case 1:
        return {home.x(), Pick(700)};
    default:
        return {Pick(800), Pick(700)};
    }
}

void Monkey::PasteName(const QString& text) {
    Note(QStringLiteral("paste name %1").arg(Shown(text)));
    if (AgeFocused())
        FModel->AgeLeft();
    FModel->NamePasted(text);
    ClickAt(Control<TEdit>(Form1, "Edit1"));
    Key(Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
}

void Monkey::TypeAge(const QString& text) {
    Note(QStringLiteral("type age %1").arg(Shown(text)));
    ClickAt(Control<TSpinEdit>(Form1, "SpinEdit1"),
            QPoint(20, Control<TSpinEdit>(Form1, "SpinEdit1")->height() / 2));
    Key(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        FModel->AgeCleared();
        Key(Qt::Key_Backspace);
    } else if (QWidget* field = QApplication::focusWidget()) {
        FModel->AgeTyped(text);
        TypeText(field, text);
    }
}

void Monkey::PasteAge(const QString& text) {
    Note(QStringLiteral("paste age %1").arg(Shown(text)));
    ClickAt(Control<TSpinEdit>(Form1, "SpinEdit1"),
            QPoint(20, Control<TSpinEdit>(Form1, "SpinEdit1")->height() / 2));
    Key(Qt::Key_A, Qt::ControlModifier);
    FModel->AgePasted(text);
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
}

void Monkey::ClickOk() {
    Note(QStringLiteral("click OK"));
    if (AgeFocused())
        FModel->AgeLeft();
    FModel->PressOk();
    ClickAt(Control<TButton>(Form1, "Button1"));
}

void Monkey::DragAndWait() {
    const QPoint to = SomewhereToMove();
    Note(QStringLiteral("main window dragged to %1,%2, then the return timer ticks")
             .arg(to.x())
             .arg(to.y()));
    FModel->MoveMain(to, false);
    MoveAsWindowManager(Form1, to);
    if (Control<TTimer>(Form1, "Timer1")->Enabled()) {
        FModel->ReturnTick();
        emit Control<TTimer>(Form1, "Timer1")->OnTimer();
    }
}

void Monkey::ActOnMain() {
    static const QStringList names = MonkeyNames();
    static const QStringList ages = MonkeyAges();
    if (Chance(FPlan.Hasty ? 100 : 45) && PlannedMainStep())
        return;
    switch (Pick(17)) {
    case 0:
    case 1:
        PasteName(names[Pick(names.size())]);
        break;
    case 2: {
        const QString text = names[Pick(names.size())].left(12);
        const bool over = Chance(50);
        Note(
            QStringLiteral("type %1 the name field %2")
                .arg(over ? QStringLiteral("over") : QStringLiteral("at the end of"), Shown(text)));
        if (AgeFocused())
            FModel->AgeLeft();
        FModel->NameTyped(text, over);
        ClickAt(Control<TEdit>(Form1, "Edit1"));
        if (over)
            Key(Qt::Key_A, Qt::ControlModifier);
        else
            Key(Qt::Key_End);
        TypeText(Control<TEdit>(Form1, "Edit1"), text);
        break;
    }
    case 3:
        // Half the time an age that lets the user on to the pictures.
        TypeAge(Chance(50) ? QString::number(22 + Pick(129)) : ages[Pick(ages.size())]);
        break;
    case 15:
        PasteAge(ages[Pick(ages.size())]);
        break;
    case 4: {
        const bool up = Chance(50);
        Note(up ? QStringLiteral("age arrow up") : QStringLiteral("age arrow down"));
        const int h = Control<TSpinEdit>(Form1, "SpinEdit1")->height();
        FModel->AgeStep(up ? +1 : -1);
        ClickAt(
            Control<TSpinEdit>(Form1, "SpinEdit1"),
            QPoint(Control<TSpinEdit>(Form1, "SpinEdit1")->width() - 6, up ? h / 4 : 3 * h / 4));
        break;
    }
    case 5: {
        const bool up = Chance(50);
        Note(up ? QStringLiteral("key Up") : QStringLiteral("key Down"));
        if (AgeFocused())
            FModel->AgeStep(up ? +1 : -1);
        Key(up ? Qt::Key_Up : Qt::Key_Down);
        break;
    }
    case 6:
        Note(QStringLiteral("key Tab"));
        if (AgeFocused())
            FModel->AgeLeft();
        Key(Qt::Key_Tab);
        break;
    case 7:
    case 8:
        ClickOk();
        break;
    case 9: {
        // Just beside the OK button, where the hidden panel lies, or on it.
        const QPoint at(Pick(Control<TPanel>(Form1, "Panel2")->width()),
                        Pick(Control<TPanel>(Form1, "Panel2")->height()));
        ClickMain(Control<TPanel>(Form1, "Panel2")->mapTo(Form1, at),
                  QStringLiteral("click near OK"));
        break;
    }
    case 10: {
        const QPoint at(Pick(Control<TPanel>(Form1, "Panel1")->width()),
                        Pick(Control<TPanel>(Form1, "Panel1")->height()));
        ClickMain(Control<TPanel>(Form1, "Panel1")->mapTo(Form1, at),
                  QStringLiteral("click the status panel"));
        break;
    }
    case 11: {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                                       Qt::Key_Space};
        const Qt::Key key = keys[Pick(4)];
        const bool enterOrSpace = key != Qt::Key_Escape;
        Note(QStringLiteral("key %1").arg(QKeySequence(key).toString()));
        if (enterOrSpace && ButtonFocused()) {
            FModel->PressOk();
        } else if (key == Qt::Key_Space && AgeFocused()) {
            Key(Qt::Key_End);
            FModel->AgeAppended(QStringLiteral(" "));
        } else if (key == Qt::Key_Space &&
                   QApplication::focusWidget() == Control<TEdit>(Form1, "Edit1")) {
            Key(Qt::Key_End);
            FModel->NameTyped(QStringLiteral(" "), false);
        }
        Key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier,
            key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        break;
    }
    case 12:
        if (Chance(4)) {
            Note(QStringLiteral("main window close box"));
            FModel->CloseMain();
            Form1->close();
        }
        break;
    case 13:
    case 14:
        // The user drags the window away and waits for it to answer: often
        // enough that the return timer's seven replies are used up in a run.
        DragAndWait();
        break;
    default:
        ClickMain(QPoint(Pick(Form1->width()), Pick(Form1->height())),
                  QStringLiteral("click on the main window"));
        break;
    }
}

void Monkey::ActOnMessageBox(QMessageBox* box) {
    FModel->AnswerBox();
    switch (Pick(5)) {
    case 0:
    case 1:
        Note(QStringLiteral("message box: click OK"));
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ClickAt(ok);
        break;
    case 2:
        Note(QStringLiteral("message box: key Enter"));
        Key(Qt::Key_Return);
        break;
    case 3:
        Note(QStringLiteral("message box: key Esc"));
        Key(Qt::Key_Escape);
        break;
    default:
        Note(QStringLiteral("message box: close box"));
        box->close();
        break;
    }
}

bool Monkey::ClickForm(TForm* form, QPoint at, const QString& action) {
    // What lies there, by the layout and what the model says is shown.
    std::span<const Expected::Placed> layout;
    if (form == Form2)
        layout = Expected::OfferLayout;
    else if (form == Form3)
        layout = Expected::OptionsLayout;
    else if (form == Form5)
        layout = Expected::AboutLayout;
    const bool diagnosis = FModel->DiagnosisState();
    const std::string_view hit =
        Expected::HitAt(layout, at.x(), at.y(), [form, diagnosis](std::string_view name) {
            if (form != Form2)
                return true;
            return name == "GroupBox1" ? !diagnosis
                                       : name == "Button1" || name == "Button2" || diagnosis;
        });
    // A click on a list opens it; what the user picks there is Qt's business.
    if (hit.starts_with("ComboBox"))
        return false;
    Note(QStringLiteral("%1 at %2,%3").arg(action).arg(at.x()).arg(at.y()));
    if (hit.starts_with("Button") || hit.starts_with("BitBtn"))
        FModel->PressButton(QString::fromLatin1(hit.data(), static_cast<qsizetype>(hit.size())));
    ClickAt(form, at);
    return true;
}

void Monkey::ActOnForm(TForm* form) {
    if (Chance(FPlan.Hasty ? 100 : 45) && PlannedFormStep(form))
        return;
    const QList<QAbstractButton*> buttons = form->findChildren<QAbstractButton*>();
    const QList<QComboBox*> lists = form->findChildren<QComboBox*>();
    switch (Pick(8)) {
    case 0:
    case 1:
    case 2: {
        QList<QAbstractButton*> usable;
        for (QAbstractButton* button : buttons)
            if (button->isVisibleTo(form))
                usable.append(button);
        if (usable.isEmpty())
            break;
        QAbstractButton* button = usable[Pick(usable.size())];
        // "Выход" ends the run and "Просмотреть" leads there: keep them rare
        // so that runs go on in the main window for a while.
        if ((button == Control<TBitBtn>(Form2, "BitBtn2") && !Chance(10)) ||
            (button == Control<TButton>(Form2, "Button1") && !Chance(25)))
            break;
        Note(QStringLiteral("%1: click \"%2\"").arg(form->windowTitle(), button->text()));
        FModel->PressButton(button->objectName());
        ClickAt(button);
        break;
    }
    case 3:
        if (!lists.isEmpty()) {
            QComboBox* list = lists[Pick(lists.size())];
            const bool down = Chance(50);
            Note(QStringLiteral("%1: %2 in %3")
                     .arg(form->windowTitle(), down ? QStringLiteral("Down") : QStringLiteral("Up"),
                          list->objectName()));
            FModel->ListKey(list->objectName(), down);
            list->setFocus(Qt::TabFocusReason);
            QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up);
        }
        break;
    case 4:
        if (form == Form2 && RunState.DiagnosisShown && !Chance(10))
            break; // ends the run, as "Выход" does
        Note(QStringLiteral("%1: close box").arg(form->windowTitle()));
        FModel->CloseBox();
        form->close();
        break;
    case 5: {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Space};
        const Qt::Key key = keys[Pick(4)];
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (key == Qt::Key_Space && qobject_cast<QComboBox*>(QApplication::focusWidget()))
            break; // would open the list
        const bool pressesFocused = (key == Qt::Key_Return || key == Qt::Key_Space) && focused;
        Note(QStringLiteral("%1: key %2").arg(form->windowTitle(), QKeySequence(key).toString()));
        if (pressesFocused)
            FModel->PressButton(focused->objectName());
        else if (key == Qt::Key_Return && (form == Form3 || form == Form5))
            FModel->PressButton(QStringLiteral("BitBtn1")); // the default button
        Key(key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
        break;
    }
    case 6:
        if (form == Form4 && Control<TTimer>(Form4, "Timer1")->Enabled()) {
            Note(QStringLiteral("unpacking timer ticks"));
            FModel->UnpackingTick();
            emit Control<TTimer>(Form4, "Timer1")->OnTimer();
        }
        break;
    default:
        ClickForm(form, QPoint(Pick(form->width()), Pick(form->height())),
                  form->windowTitle() + QStringLiteral(": click"));
        break;
    }
}
