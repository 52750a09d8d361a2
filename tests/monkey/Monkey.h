#pragma once

#include <QString>
#include <QStringList>

#include <QPoint>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

// Random use of the program: `actions` random user actions chosen by the
// seed. Before each action a model of the rules (RunModel) works out what it
// must do; after it, the program must match the model exactly. Each time the
// user ends the program it starts afresh, until the actions are used up.
class Monkey {
public:
    Monkey(std::uint64_t seed, int actions, bool verbose);

    // True when every check held. Otherwise Failure() says what broke and
    // Log() lists the actions that led there.
    bool Run();
    const QString& Failure() const { return FFailure; }
    const QStringList& Log() const { return FLog; }
    int ProgramRuns() const { return FProgramRuns; }
    // Runs that reached the diagnosis, compared with the model's.
    int Diagnoses() const { return FDiagnoses; }
    // Of those, the runs whose diagnosis came while the monkey closed what its
    // last actions had left open.
    int DiagnosesWhileClosing() const { return FDiagnosesWhileClosing; }

private:
    void RunProgram();
    void Step();
    void Act();
    void ActOnMain();
    void ActOnMessageBox(class QMessageBox* box);
    void ActOnForm(class TForm* form);
    void AnyTime();
    // A click at a random point of the widget.
    void ClickSomewhere(class QWidget* widget, const QString& action);
    // A click at `at` in the main window, told to the model by what lies there.
    void ClickMain(QPoint at, const QString& action);
    // A click at `at` in a modal window; false if it would open a list.
    bool ClickForm(class TForm* form, QPoint at, const QString& action);
    // The user's moves that both random and planned steps make.
    QPoint SomewhereToMove();
    void PasteName(const QString& text);
    void TypeAge(const QString& text);
    void PasteAge(const QString& text);
    void ClickOk();
    void DragAndWait();
    void ChoosePlan();
    bool PlannedMainStep();
    bool PlannedFormStep(class TForm* form);
    bool AgeFocused() const;
    bool ButtonFocused() const;
    void Unwind();
    void Fail(const QString& why);

    int Pick(int count);
    bool Chance(int percent) { return Pick(100) < percent; }
    void Note(const QString& action);

    struct Plan {
        // Counts to reach; one past a sequence's end asks for one more trigger.
        int Nags = 0;
        int PanelClicks = 0;
        int MoveTicks = 0;
        bool NagExtra = false, PanelExtra = false, MoveExtra = false;
        int BoundaryAges = 0;      // ages at a remark's edge still to type
        int FirstAge = 0;          // the age to give with the first named OK
        bool KeepFirstAge = false; // and to give it again if it was over 21
        bool ToDiagnosis = false;
        bool CancelFirst = false;
        int Collection = 0, Size = 0;
        bool Hasty = false; // straight to the diagnosis, nothing else
    };
    Plan FPlan;
    std::mt19937_64 FRandom;
    int FActionsLeft;
    bool FVerbose;
    bool FFinished = false;
    int FProgramRuns = 0;
    int FDiagnoses = 0;
    int FDiagnosesWhileClosing = 0;
    bool FDiagnosisCompared = false;
    bool FUnwoundToDiagnosis = false;
    int FBaseLoopLevel = 0; // the event loop's nesting with no modal window open
    QString FFailure;
    QStringList FLog;
    // For each action still running, the modal window in front when it began.
    std::vector<class QWidget*> FActing;
    class RunWatcher* FWatcher = nullptr;
    class RunModel* FModel = nullptr;
    class QEventLoop* FLoop = nullptr;
    class QTimer* FWatchdog = nullptr;
};
