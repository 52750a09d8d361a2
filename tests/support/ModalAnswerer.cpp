/*
 * Watches every widget event of the application for modal windows and runs a queued function on
 * each from inside that window's own event loop. The constructor puts a filter on qApp and starts
 * the deadline. A Show event notes the window active until then and schedules Respond, which takes
 * the front answer; the matching Hide event activates the noted window again. Once the deadline
 * has set FTimedOut, Respond closes windows instead of answering, and CloseActiveModal repeats
 * until none is left.
 */
#include "tests/support/ModalAnswerer.h"

#include "tests/support/UserInput.h"
#include "widgets/TForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTest>

#include <cstdio>

namespace {

// A message handler is a plain function without an object, so the handler to forward to has to
// live at file scope.
QtMessageHandler PassOn = nullptr;

void DropOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && (text == QLatin1String("This plugin does not support raise()") ||
                                 text == QLatin1String("This plugin does not support "
                                                       "propagateSizeHints()")))
        return;
    if (PassOn)
        PassOn(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

ModalAnswerer::ModalAnswerer(int deadlineMs) {
    FPreviousHandler = qInstallMessageHandler(DropOffscreenNoise);
    // When another answerer is alive, the handler just replaced is this same filter; kept in
    // PassOn, it would call itself without end.
    if (FPreviousHandler != DropOffscreenNoise)
        PassOn = FPreviousHandler;
    qApp->installEventFilter(this);
    FDeadline.setSingleShot(true);
    connect(&FDeadline, &QTimer::timeout, this, [this] {
        FTimedOut = true;
        CloseActiveModal();
    });
    FDeadline.start(deadlineMs);
}

// Puts back the handler found at construction, so answerers that overlap must end in the reverse
// order of their start.
ModalAnswerer::~ModalAnswerer() {
    qApp->removeEventFilter(this);
    qInstallMessageHandler(FPreviousHandler);
}

ModalAnswerer& ModalAnswerer::Then(Answer answer) {
    FAnswers.push_back(std::move(answer));
    return *this;
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event) {
    const bool show = event->type() == QEvent::Show;
    const bool hide = event->type() == QEvent::Hide;
    // Spontaneous events come from the window system, as when a window is minimised or restored,
    // not from the program opening or closing one.
    if ((!show && !hide) || event->spontaneous() || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (show && window->isWindow() && window->isModal()) {
        // A window shown before an earlier activation came through follows that one.
        QWidget* active = QApplication::activeWindow();
        FActiveBefore[window] = active ? active : FActivating.data();
        // Answered from the window's own modal loop, once it runs.
        const QPointer<QWidget> guard = window;
        // The window may be gone or hidden before the timer fires. The answer then stays in the
        // queue for the next window.
        QTimer::singleShot(0, this, [this, guard] {
            if (guard && guard->isVisible())
                Respond(guard);
        });
    } else if (hide) {
        if (const auto before = FActiveBefore.find(window); before != FActiveBefore.end()) {
            const QPointer<QWidget> previous = before->second;
            FActiveBefore.erase(before);
            if (previous && previous->isVisible()) {
                FActivating = previous;
                previous->activateWindow();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::Respond(QWidget* window) {
    const auto* box = qobject_cast<QMessageBox*>(window);
    FSeen.append(box ? box->text() : window->windowTitle());
    if (FTimedOut || FAnswers.empty()) {
        FUnanswered = true;
        ForceClose(window);
        return;
    }
    // Taken off the queue before it runs: an answer may itself open a modal window, whose Respond
    // must find the following answer in front.
    const ModalAnswerer::Answer answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    // Keys and focus reach an active window only; answered in any case. (Qt
    // counts a window as active while its owner is, so ask the application.)
    (void)QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
    answer(window);
}

void ModalAnswerer::CloseActiveModal() {
    if (QWidget* modal = QApplication::activeModalWidget())
        ForceClose(modal);
    // An answer may be waiting inside a nested window: keep closing.
    if (QApplication::activeModalWidget())
        QTimer::singleShot(50, this, [this] { CloseActiveModal(); });
}

void ForceClose(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else if (auto* form = qobject_cast<TForm*>(window))
        form->SetModalResult(mrCancel);
    else
        window->close();
}

namespace Answers {

ModalAnswerer::Answer Dismiss() {
    return [](QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box && !box->buttons().isEmpty())
            ClickAt(box->buttons().constFirst());
        else
            ForceClose(window);
    };
}

ModalAnswerer::Answer Click(const char* buttonName) {
    // Only the pointer is captured, so the name must outlive the answer, as a string literal does.
    return [buttonName](QWidget* window) {
        if (auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(buttonName)))
            ClickAt(button);
        else
            ForceClose(window);
    };
}

} // namespace Answers
