#pragma once

#include "logic/MainRules.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Stands in for the main window: answers the reads from plain fields and writes
// down every operation the rules perform, in order.
class FakeMainWindow : public TMainWindowOps {
public:
    std::string NameField = "Не скажу";
    int AgeField = 16;
    int WindowLeft = 0;
    int WindowTop = 0;
    TMonitorRect MonitorRect{0, 0, 1920, 1080};
    std::string Caption;
    // Runs while the offer window is "open", to play the user's part in it.
    std::function<void()> OnOfferModal;

    std::vector<std::string> Ops;

    // The operations since the last call.
    std::vector<std::string> TakeOps() { return std::exchange(Ops, {}); }

    std::string Name() const override { return NameField; }
    int Age() const override { return AgeField; }
    void SetStatusCaption(const std::string& text) override {
        Caption = text;
        Ops.push_back("SetStatusCaption(" + text + ")");
    }
    void ShowMessage(const std::string& text) override {
        Ops.push_back("ShowMessage(" + text + ")");
    }
    int Left() const override { return WindowLeft; }
    int Top() const override { return WindowTop; }
    void SetLeft(int left) override {
        WindowLeft = left;
        Ops.push_back("SetLeft(" + std::to_string(left) + ")");
    }
    void SetTop(int top) override {
        WindowTop = top;
        Ops.push_back("SetTop(" + std::to_string(top) + ")");
    }
    TMonitorRect Monitor() const override { return MonitorRect; }
    void SetTimerEnabled(bool enabled) override {
        Ops.push_back(enabled ? "SetTimerEnabled(1)" : "SetTimerEnabled(0)");
    }
    void ShowOfferModal() override {
        Ops.push_back("ShowOfferModal()");
        if (OnOfferModal) {
            OnOfferModal();
        }
    }
    void Close() override { Ops.push_back("Close()"); }
};

inline std::string Message(const std::string& text) {
    return "ShowMessage(" + text + ")";
}
