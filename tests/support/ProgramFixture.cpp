/*
 * Builds the program for a test and plays the user's part in its main window. The constructor
 * resets the run record, creates the application object and then the windows, shows the main one
 * and waits for it to become active; the destructor undoes this. The input helpers are static and
 * work through the global Form1 and Form4, so they need a living fixture. ProgramTest makes one
 * before each test function and drops it afterwards.
 */
#include "tests/support/ProgramFixture.h"
#include "tests/support/Controls.h"

#include "forms/About.h"
#include "forms/Davoziv.h"
#include "forms/Main.h"
#include "forms/Options.h"
#include "forms/Progress.h"
#include "forms/WindowSet.h"
#include "logic/RunState.h"
#include "tests/support/UserInput.h"
#include "widgets/TTimer.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

ProgramFixture::ProgramFixture() {
    RunState = TRunState{};
    FApplication = std::make_unique<TApplication>(FArgc, FArgv);
    Application->Initialize();
    CreateWindowSet();
    // What Run does before it enters the message loop.
    Application->MainForm()->show();
    FStarted = QTest::qWaitForWindowActive(Application->MainForm());
}

ProgramFixture::~ProgramFixture() {
    FApplication.reset();
    // Form() skips null entries, so with these cleared it returns nullptr once the program is
    // gone.
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    RunState = TRunState{};
}

TForm* ProgramFixture::Form(const QString& objectName) {
    for (TForm* form : std::initializer_list<TForm*>{Form1, Form2, Form3, Form4, Form5})
        if (form && form->objectName() == objectName)
            return form;
    return nullptr;
}

void ProgramFixture::TypeName(const QString& name) {
    Control<TEdit>(Form1, "Edit1")->setFocus();
    Control<TEdit>(Form1, "Edit1")->selectAll();
    // Delete empties the field by itself, so an empty name works too: TypeText then sends no key.
    QTest::keyClick(Control<TEdit>(Form1, "Edit1"), Qt::Key_Delete);
    TypeText(Control<TEdit>(Form1, "Edit1"), name);
}

void ProgramFixture::TypeAge(const QString& age) {
    Control<TSpinEdit>(Form1, "SpinEdit1")->setFocus();
    Control<TSpinEdit>(Form1, "SpinEdit1")->selectAll();
    QTest::keyClick(Control<TSpinEdit>(Form1, "SpinEdit1"), Qt::Key_Delete);
    TypeText(Control<TSpinEdit>(Form1, "SpinEdit1"), age);
}

void ProgramFixture::PressOk() {
    ClickAt(Control<TButton>(Form1, "Button1"));
}

QPoint ProgramFixture::Home() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // A screen of 1920 by 1080 gives 960, 540; QRect::center() would give 959, 539 when it starts
    // at 0, 0.
    return {screen.width() / 2, screen.height() / 2};
}

void ProgramFixture::FinishUnpacking(QWidget*) {
    // The result is checked before each tick, so none follows the one that closes the dialog, and
    // 20 ticks end the loop in any case.
    for (int tick = 0; tick < 20 && Form4->ModalResult() == mrNone; ++tick)
        emit Control<TTimer>(Form4, "Timer1")->OnTimer();
}

// A binding that does not take (a connection to a control that is not
// there) only warns while the windows are built: make it fail the test
// instead.
void FailOnBrokenBindings() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect|^QMetaObject::")));
}

void ProgramTest::init() {
    // Qt Test forgets such patterns after each test function, so this is repeated here.
    FailOnBrokenBindings();
    FProgram.emplace();
    QVERIFY(FProgram->Started());
}

void ProgramTest::cleanup() {
    FProgram.reset();
}
