#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class RunModel;

// Compares the running program with the model after every action: the
// windows in front of the main one, in order, with every message box's text;
// the status caption, the age field's text, the main window's position and
// its return timer; the run record; the offer window's caption and memo; the
// unpacking bar; and whether the program still runs.
//
// It also stops the program's two clocks: their ticks come only from the
// monkey, so that a run does the same for its seed however slow the machine.
class RunWatcher : public QObject {
public:
    RunWatcher();
    ~RunWatcher() override;

    std::optional<QString> Check(const RunModel& model) const;
    // How many modal windows are up, each running its own event loop.
    int OpenModals() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The modal windows in the order they came up.
    std::vector<QPointer<QWidget>> FModal;
};
