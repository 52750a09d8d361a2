#pragma once

#include "logic/RunState.h"
#include "logic/UserAnswers.h"

#include <optional>
#include <string>
#include <string_view>

struct TMonitorRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// What the main window's rules may read and do to the window, and nothing
// more: the name and the age, by the same interface the offer reads them by,
// and the window's own operations. The real window implements it over its
// controls; tests implement it with a recorder.
class TMainWindowOps : public TNameAndAge {
public:
    virtual ~TMainWindowOps() = default;

    virtual void SetStatusCaption(const std::string& text) = 0;
    virtual void ShowMessage(const std::string& text) = 0; // returns once dismissed
    virtual int Left() const = 0;                          // the window's frame position
    virtual int Top() const = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual TMonitorRect Monitor() const = 0; // the monitor holding the window
    virtual void SetTimerEnabled(bool enabled) = 0;
    virtual void ShowOfferModal() = 0; // returns once the offer window has closed
    virtual void Close() = 0;          // ends the program
};

// The status text for a name: a nickname greeting for a listed name, the name
// in quotes otherwise.
std::string NameGreeting(const std::string& name);

// The remark for an age, or none below 0 and above 150.
std::optional<std::string_view> AgeRemark(int age);

// The main window's events, each named after the handler that runs it.
namespace MainRules {
void FormCreate(TRunState& state, TMainWindowOps& window);
void Edit1Change(TRunState& state, TMainWindowOps& window);
void SpinEdit1Change(TRunState& state, TMainWindowOps& window);
void Button1Click(TRunState& state, TMainWindowOps& window);
void Panel1Click(TRunState& state, TMainWindowOps& window);
void Panel2Click(TRunState& state, TMainWindowOps& window);
void Timer1Timer(TRunState& state, TMainWindowOps& window);
} // namespace MainRules
