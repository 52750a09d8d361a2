#pragma once

#include "RunState.h"

#include <QString>

#include <optional>

// Checks, after every action of a random run, what must hold whatever the
// user does. Returns the first broken rule, or nothing.
class RunWatcher {
public:
    RunWatcher();

    // `closedByCloseBox`: the last action was the main window's close box.
    std::optional<QString> Check(bool closedByCloseBox);

private:
    std::optional<QString> CheckRecord();
    std::optional<QString> CheckTexts() const;
    std::optional<QString> CheckWindows(bool closedByCloseBox) const;

    TRunState FLast;
};
