#pragma once

#include "logic/OfferRules.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Stands in for the offer window: answers the user's answers from plain fields,
// or the name and the age from the main window it is given, and writes down
// every operation the rules perform, in order.
class FakeOfferWindow : public TOfferWindowOps {
public:
    const TNameAndAge* User = nullptr; // where the name and the age are read, if set
    std::string NameField = "Андрей";
    int AgeField = 45;
    int CollectionRow = 0;
    int SizeRow = 0;
    // Runs while the options dialog is "open", to play the user's part in it.
    std::function<void()> OnOptionsModal;
    std::vector<std::string> Memo; // the lines appended to the memo

    std::vector<std::string> Ops;

    // The operations since the last call.
    std::vector<std::string> TakeOps() { return std::exchange(Ops, {}); }

    std::string Name() const override { return User ? User->Name() : NameField; }
    int Age() const override { return User ? User->Age() : AgeField; }
    int Collection() const override { return CollectionRow; }
    int PictureSize() const override { return SizeRow; }
    void ShowOptionsModal() override {
        Ops.push_back("ShowOptionsModal()");
        if (OnOptionsModal) {
            OnOptionsModal();
        }
    }
    void ShowUnpackingModal() override { Ops.push_back("ShowUnpackingModal()"); }
    void ShowAboutModal() override { Ops.push_back("ShowAboutModal()"); }
    void ShowDiagnosisState() override { Ops.push_back("ShowDiagnosisState()"); }
    void AppendToMemo(const std::vector<std::string>& lines) override {
        Memo.insert(Memo.end(), lines.begin(), lines.end());
        Ops.push_back("AppendToMemo()");
    }
};
