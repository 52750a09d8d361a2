#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>

class QWidget;

// Answers the modal windows and message boxes that the code under test opens
// with exec() or ShowModal(), which would otherwise block the test. Every
// modal window that comes up takes the next answer in line, in the order the
// windows appear, and what it showed is written down. A window for which no
// answer is left is closed unanswered; once the deadline has passed every
// modal window is closed, so a failing check can never hang the test.
//
// Two chores of the desktop are done here, since the offscreen platform has
// no window manager: when a modal window closes, the window that was active
// before it becomes active again; and the two warnings that the platform
// prints for every modal window (it can neither raise a window nor pass on
// size hints) are dropped while the answerer lives. Every other message goes
// through.
class ModalAnswerer : public QObject {
public:
    using Answer = std::function<void(QWidget* window)>;

    explicit ModalAnswerer(int deadlineMs = 3000);
    ~ModalAnswerer() override;

    ModalAnswerer& Then(Answer answer);

    // One entry per modal window, in the order they came up: a message box's
    // text, or any other window's title.
    const QStringList& Seen() const { return FSeen; }
    // Every answer was used and nothing had to be closed unanswered.
    bool AllAnswered() const { return FAnswers.empty() && !FUnanswered && !FTimedOut; }
    bool TimedOut() const { return FTimedOut; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Respond(QWidget* window);
    void CloseActiveModal();

    std::deque<Answer> FAnswers;
    std::map<QObject*, QPointer<QWidget>> FActiveBefore; // per open modal window
    QPointer<QWidget> FActivating;                       // last one asked to become active
    QStringList FSeen;
    QTimer FDeadline;
    bool FUnanswered = false;
    bool FTimedOut = false;
    QtMessageHandler FPreviousHandler = nullptr;
};

// Answers for the common cases.
namespace Answers {
// Presses a message box's only button.
ModalAnswerer::Answer Dismiss();
// Clicks the window's button of that object name, as the mouse would.
ModalAnswerer::Answer Click(const char* buttonName);
} // namespace Answers

// Ends a modal window whatever it is: rejects a dialog, or gives a window of
// the program the cancel result (its close box may be refused).
void ForceClose(QWidget* window);
