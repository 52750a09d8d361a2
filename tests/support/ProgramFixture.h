#pragma once

#include "widgets/TApplication.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>
#include <optional>

class TForm;

// The program as its start-up builds it, without the message loop: a fresh
// run record, the application object, the five windows created in the
// program's order and the main window shown and active. Everything goes away
// with the fixture.
class ProgramFixture {
public:
    ProgramFixture();
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    // The main window came up and has the focus.
    bool Started() const { return FStarted; }

    // One of the five windows by its object name ("Form1" ... "Form5").
    static TForm* Form(const QString& objectName);

    // The user's moves in the main window.
    // Replaces the name field's text by typing it.
    static void TypeName(const QString& name);
    // Replaces the age field's text by typing it; the focus stays there.
    static void TypeAge(const QString& age);
    // Clicks the OK button; returns once its handler has run.
    static void PressOk();
    // Where the main window belongs: the middle of its monitor.
    static QPoint Home();
    // An answer for the unpacking dialog: ticks its timer until it closes
    // itself, as its 400 ms timer would, without the four seconds' wait.
    static void FinishUnpacking(QWidget* dialog);

private:
    int FArgc = 1;
    char FProgram[17] = "/usr/bin/Morvisk";
    char* FArgv[2] = {FProgram, nullptr};
    std::unique_ptr<TApplication> FApplication;
    bool FStarted = false;
};

// A handler or signal misspelt in a layout's connections, or any other
// binding that does not take, only warns while the windows are built: call
// this in a test's init() before starting the program, so that it fails the
// test instead.
void FailOnBrokenBindings();

// A Qt Test class whose every test function starts the program afresh.
class ProgramTest : public QObject {
    Q_OBJECT

protected:
    std::optional<ProgramFixture> FProgram;

private slots:
    void init();
    void cleanup();
};
