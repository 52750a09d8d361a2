// A run played through the main window's rules up to the diagnosis, the way
// the windows drive them.

#include "Diagnosis.h"
#include "ExpectedTexts.h"
#include "FakeMainWindow.h"
#include "MainRules.h"
#include "RunStatePrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Expected;

TEST(WholeRun, RecordStartsFromNothing) {
    EXPECT_EQ(RunState, TRunState{});
}

TEST(WholeRun, RefusedCancelledThenViewedGivesTheFullDiagnosis) {
    TRunState state;
    FakeMainWindow window;
    window.MonitorRect = {1920, 0, 1280, 1024};
    MainRules::FormCreate(state, window);

    // Straight to OK with the starting age, then a higher age.
    window.NameField = "Сергей";
    MainRules::Edit1Change(state, window);
    MainRules::Button1Click(state, window);
    window.AgeField = 25;
    MainRules::SpinEdit1Change(state, window);

    // The offer is cancelled first and viewed on the second try.
    std::vector<std::string> diagnosis;
    window.OnOfferModal = [&] { state.CancelPressed = true; };
    MainRules::Button1Click(state, window);
    window.OnOfferModal = [&] {
        state.DiagnosisShown = true;
        diagnosis = BuildDiagnosis(state, window.NameField, window.AgeField, 2, 1);
    };
    MainRules::Panel2Click(state, window);
    MainRules::Button1Click(state, window);

    EXPECT_EQ(
        window.Ops,
        (std::vector<std::string>{
            "SetLeft(2560)", "SetTop(512)", "SetStatusCaption(А! Серёга, это же ты!!!)",
            Message(std::string(Refusal)), "SetStatusCaption(Начало жизни...)", "ShowOfferModal()",
            Message(std::string(MissedOk)), "ShowOfferModal()", "Close()"}));
    EXPECT_TRUE(state.CancelPressed);
    EXPECT_EQ(state.FirstAge, 16);
    EXPECT_EQ(diagnosis, (std::vector<std::string>{D1, D2 + D3 + D4,
                                                   D6 + D7 + "16" + D8 + "25" + D9 + D10 + D11, D17,
                                                   D24, D26, "", D28 + "Серёга" + D29}));
}

TEST(WholeRun, UserWhoNeverNamesHimselfLeavesNoFirstAge) {
    TRunState state;
    FakeMainWindow window;
    MainRules::FormCreate(state, window);
    for (const int age : {30, 40, 16}) {
        window.AgeField = age;
        MainRules::Button1Click(state, window);
    }
    EXPECT_EQ(state.FirstAge, 0);
    EXPECT_EQ(state.NameNagCount, 3);
}

} // namespace
