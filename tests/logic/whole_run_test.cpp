// A run played through the main window's and the offer's rules up to the
// diagnosis, the way the windows drive them.

#include "logic/Diagnosis.h"
#include "logic/MainRules.h"
#include "logic/MainTexts.h"
#include "logic/OfferRules.h"
#include "tests/logic/FakeMainWindow.h"
#include "tests/logic/FakeOfferWindow.h"
#include "tests/logic/RunStatePrinter.h"
#include "tests/support/ExpectedTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Expected;

// The diagnosis of a run that went straight to the offer after what the
// record holds, at an age that adds no line of its own.
std::vector<std::string> DiagnosisOf(const TRunState& state) {
    TRunState asked = state;
    asked.FirstAge = 25;
    return BuildDiagnosis(asked, "Андрей", 26, 0, 0);
}

// The diagnosis's line about the status panel, or nothing.
std::string PanelLine(const std::vector<std::string>& lines) {
    const auto line = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& text) { return text.starts_with(D12); });
    return line == lines.end() ? std::string() : *line;
}

// The diagnosis's line about moving the window, or nothing.
std::string MoveLine(const std::vector<std::string>& lines) {
    const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& text) {
        return text == D15 || text == D16;
    });
    return line == lines.end() ? std::string() : *line;
}

TEST(WholeRun, RecordStartsFromNothing) {
    // This looks at the program's shared record, while the other tests here pass a TRunState of
    // their own. A test that wrote to the shared one could make this fail, depending on the order
    // of execution.
    EXPECT_EQ(RunState, TRunState{});
}

TEST(WholeRun, RefusedCancelledThenViewedGivesTheFullDiagnosis) {
    TRunState state;
    FakeMainWindow window;
    FakeOfferWindow offer;
    offer.User = &window;
    window.MonitorRect = {1920, 0, 1280, 1024};
    MainRules::FormCreate(state, window);
    OfferRules::FormCreate(state, offer);

    // Straight to OK with the starting age, then a higher age.
    window.NameField = "Сергей";
    MainRules::Edit1Change(state, window);
    MainRules::Button1Click(state, window);
    window.AgeField = 25;
    MainRules::SpinEdit1Change(state, window);

    // The offer is cancelled first and viewed on the second try, with the
    // rudest collection and the middle size.
    window.OnOfferModal = [&] { OfferRules::Button2Click(state, offer); };
    MainRules::Button1Click(state, window);
    window.OnOfferModal = [&] {
        offer.OnOptionsModal = [&] {
            offer.CollectionRow = 2;
            offer.SizeRow = 1;
        };
        OfferRules::Button1Click(state, offer);
        OfferRules::BitBtn1Click(state, offer);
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
    EXPECT_EQ(offer.Ops, (std::vector<std::string>{"ShowOptionsModal()", "ShowUnpackingModal()",
                                                   "ShowDiagnosisState()", "AppendToMemo()",
                                                   "ShowAboutModal()"}));
    EXPECT_EQ(offer.Memo, (std::vector<std::string>{D1, D2 + D3 + D4,
                                                    D6 + D7 + "16" + D8 + "25" + D9 + D10 + D11,
                                                    D17, D24, D26, "", D28 + "Серёга" + D29}));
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

// The diagnosis counts the clicks and the moves the rules answered: whatever
// the reply tables hold, it speaks of the threat from the click the panel made
// it on, and of winning from the move after which the window stayed put.
TEST(WholeRun, DiagnosisSpeaksOfTheThreatFromTheClickThatMadeIt) {
    TRunState state;
    FakeMainWindow window;
    MainRules::FormCreate(state, window);
    bool threatened = false;
    bool wentOn = false;
    for (;;) {
        MainRules::Panel1Click(state, window);
        const std::vector<std::string> ops = window.TakeOps();
        if (ops.empty()) {
            break;
        }
        wentOn = threatened;
        threatened = threatened || ops == std::vector{Message(std::string(MainTexts::PanelThreat))};
        const std::string expected = D12 + (wentOn ? D14 : threatened ? D13 : std::string());
        EXPECT_EQ(PanelLine(DiagnosisOf(state)), expected)
            << "click " << int{state.PanelClickCount};
    }
    EXPECT_TRUE(wentOn) << "the panel never answered after its threat";
}

TEST(WholeRun, DiagnosisSpeaksOfWinningFromTheMoveThatStayed) {
    TRunState state;
    FakeMainWindow window;
    MainRules::FormCreate(state, window);
    bool stayed = false;
    for (;;) {
        window.WindowLeft = state.HomeLeft + 40;
        MainRules::Timer1Timer(state, window);
        if (window.TakeOps().empty()) {
            break;
        }
        stayed = window.WindowLeft != state.HomeLeft;
        EXPECT_EQ(MoveLine(DiagnosisOf(state)), stayed ? D16 : D15) << "move " << state.MoveCount;
    }
    EXPECT_TRUE(stayed) << "the window never gave in";
}

} // namespace
