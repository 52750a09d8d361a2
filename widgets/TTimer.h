#pragma once

#include <QObject>
#include <QTimer>

// A repeating timer that ticks through the message loop while enabled;
// enabling it starts a fresh interval.
class TTimer : public QObject {
    Q_OBJECT

public:
    TTimer(int intervalMs, bool enabled, QObject* parent);

    bool Enabled() const { return FTimer.isActive(); }
    void SetEnabled(bool enabled);
    int Interval() const { return FTimer.interval(); }

signals:
    void OnTimer();

private:
    QTimer FTimer;
};
