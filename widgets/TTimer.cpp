/*
 * Relays a QTimer's timeouts as OnTimer, with the timer's own active state as the enabled flag.
 */
#include "widgets/TTimer.h"

TTimer::TTimer(int intervalMs, bool enabled, QObject* parent) : QObject(parent) {
    FTimer.setInterval(intervalMs);
    FTimer.setTimerType(Qt::PreciseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TTimer::OnTimer);
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool enabled) {
    // QTimer::start() restarts a running countdown, so enabling twice must not reach it, or the
    // next tick would be delayed.
    if (enabled == FTimer.isActive())
        return;
    if (enabled)
        FTimer.start();
    else
        FTimer.stop();
}
