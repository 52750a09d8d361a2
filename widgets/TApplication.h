#pragma once

#include "widgets/FormOwner.h"
#include "widgets/TForm.h"

#include <QApplication>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAbstractNativeEventFilter;

// The application object: owns every window for the whole run. It starts Qt
// unless Qt is already running (as under a test runner).
class TApplication final : public TFormOwner {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Fonts, title and accessibility; call once before creating windows.
    void Initialize();

    // Creates a window: loads its layout, stores it in `reference`, then runs
    // its OnCreate. The first window created is the main window.
    template <class T> void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main window and runs the message loop until it closes.
    int Run();
    // Ends the message loop: the program is over.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    const QString& Title() const { return FTitle; }
    TForm* MainForm() const { return FMainForm; }
    // The window a new modal window or message box belongs to: the innermost
    // modal one, or the main window.
    QWidget* ModalOwner() const override;
    // The monitor that message boxes and centred dialogs open on: the main
    // window's, or the primary one.
    QRect ScreenArea() const override;
    bool IsMainForm(const TForm* form) const override { return form == FMainForm; }
    void MainFormClosed() override { Terminate(); }

private:
    void Adopt(std::unique_ptr<TForm> form);
    void WindowDestroyedByOthers(QWidget* window);

    std::optional<QApplication> FApp;
    QString FTitle;
    bool FRunning = false;
    bool FTerminated = false;
    TForm* FMainForm = nullptr;
    std::vector<std::unique_ptr<TForm>> FForms;
    std::unique_ptr<QAbstractNativeEventFilter> FDestroyWatch;
};

extern TApplication* Application;
