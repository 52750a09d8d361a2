#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>
#include <vector>

// One random run of the program: a fresh start-up, then `actions` random user
// actions chosen by the seed, the rules checked after every one of them.
class Monkey {
public:
    Monkey(std::uint64_t seed, int actions, bool verbose);

    // True when every check held. Otherwise Failure() says what broke and
    // Log() lists the actions that led there.
    bool Run();
    const QString& Failure() const { return FFailure; }
    const QStringList& Log() const { return FLog; }
    bool ReachedDiagnosis() const { return FReachedDiagnosis; }
    bool Ended() const { return FEnded; } // the program ended within the run

private:
    void Step();
    void Act();
    void ActOnMain();
    void ActOnMessageBox(class QMessageBox* box);
    void ActOnForm(class TForm* form);
    void AnyTime();
    void Unwind();
    void Fail(const QString& why);

    int Pick(int count);
    bool Chance(int percent) { return Pick(100) < percent; }
    void Note(const QString& action);

    std::mt19937_64 FRandom;
    int FActionsLeft;
    bool FVerbose;
    bool FClosedByCloseBox = false;
    bool FFinished = false;
    bool FReachedDiagnosis = false;
    bool FEnded = false;
    QString FFailure;
    QStringList FLog;
    // For each action still running, the modal window in front when it began.
    std::vector<class QWidget*> FActing;
    class RunWatcher* FWatcher = nullptr;
    class QEventLoop* FLoop = nullptr;
};
