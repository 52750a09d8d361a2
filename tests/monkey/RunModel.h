#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// What the program must do, worked out from its rules alone and kept beside
// the running program: the monkey tells it each action before performing it,
// and then compares the program with it. It shares no code with the program:
// its rules and texts are its own (the texts from ExpectedTexts.h).
//
// Even what the user puts into the fields and lists is worked out here from
// the keys and clicks, by the rules of a one-line field and a pick-only list:
// the model never asks the program.
class RunModel {
public:
    // The run record as the rules keep it.
    struct Record {
        int NameNagCount = 0;
        int PanelClickCount = 0;
        int MoveCount = 0;
        int HomeLeft = 0;
        int HomeTop = 0;
        int FirstAge = 0;
        bool MissedOk = false;
        bool CancelPressed = false;
        bool DiagnosisShown = false;
        bool operator==(const Record&) const = default;
    };

    // A window in front of the main one: a message box with its text, or one
    // of the four other windows by object name ("Form2" ... "Form5").
    struct Front {
        QString Window;
        QString Text;
        bool operator==(const Front&) const = default;
    };

    // The two timers' intervals.
    static constexpr int ReturnTimerMs = 3000;
    static constexpr int UnpackingTimerMs = 400;

    // The main window's monitor, as the platform reports it.
    explicit RunModel(QRect monitor);

    // The age field's value as the program reads its text: optional spaces,
    // an optional sign, decimal digits (saturating at the 32-bit range),
    // optional spaces; anything else counts as the minimum, 10.
    static int AgeValue(const QString& text);
    // A text that counts as a name: neither empty nor the field's starting text.
    static bool IsNamed(const QString& name);
    static QString Greeting(const QString& name);
    static std::optional<QString> AgeRemark(int age);
    static QString NickName(const QString& name);
    static QStringList Diagnosis(const Record& record, const QString& name, int age, int collection,
                                 int size);

    // The main window, usable (nothing in front of it).
    void NamePasted(const QString& clip); // whole text selected, then this pasted
    void NameTyped(const QString& keys, bool overSelection); // typed over it all, or at the end
    void AgeTyped(const QString& keys);    // whole text selected, then these typed
    void AgeCleared();                     // whole text selected, then Backspace
    void AgePasted(const QString& clip);   // whole text selected, then this pasted
    void AgeAppended(const QString& text); // typed at the end of the text
    void AgeStep(int direction);           // an arrow button or key
    void AgeLeft();                        // the focus moved on within the window
    void PressOk();
    void ClickStatus();
    void ClickBesideOk();
    void CloseMain();

    // At any time.
    void ReturnTick();
    void MoveMain(QPoint to, bool blocked);

    // The window in front.
    void AnswerBox();
    void PressButton(const QString& name); // a button of the front window, by object name
    void CloseBox();                       // the front window's close box
    void UnpackingTick();
    void ListKey(const QString& list, bool down); // Up or Down in a closed options list
    // The front window ended from outside, whatever it is (the monkey's
    // clean-up once its actions are used up).
    void ForceCloseFront() { CloseFront(); }

    // What the program must show now.
    bool Ended() const { return FEnded; }
    const std::vector<Front>& Stack() const { return FStack; }
    const QString& Caption() const { return FCaption; }
    const QString& AgeText() const { return FAgeText; }
    const QString& Name() const { return FName; }
    int Collection() const { return FCollection; }
    int Size() const { return FSize; }
    bool DiagnosisState() const { return FDiagnosisState; }
    QPoint Position() const { return FPosition; }
    bool ReturnTimerOn() const { return FTimerOn; }
    const Record& Rec() const { return FRecord; }
    QString OfferCaption() const;
    const QStringList& Memo() const { return FMemo; }
    int UnpackingPosition() const { return FUnpacking; }
    bool UnpackingTimerOn() const { return FUnpackingOn; }
    bool Blocked() const { return !FStack.empty(); }
    QString FrontWindow() const { return FStack.empty() ? QString() : FStack.back().Window; }

private:
    void SetAgeText(const QString& text, bool edited = false);
    void Open(Front front, std::function<void()> then);
    void CloseFront();
    void ShowDiagnosis();

    void SetName(const QString& text);
    void NoteDiagnosis(int age) const;

    Record FRecord;
    QString FName;
    int FCollection = 0;
    int FSize = 0;
    QString FCaption;
    QString FAgeText;
    QPoint FPosition;
    bool FMovedSinceTick = false;
    bool FTimerOn = true;
    bool FEnded = false;
    bool FDiagnosisState = false;
    int FUnpacking = 0;
    bool FUnpackingOn = false;
    QStringList FMemo;
    std::vector<Front> FStack;
    // What each window's opener does once that window has closed.
    std::vector<std::function<void()>> FThen;
};
