// A run played through the main window's and the offer's rules up to the
// diagnosis, the way the windows drive them.

#include "ExpectedTexts.h"
#include "FakeMainWindow.h"
#include "FakeOfferWindow.h"
#include "MainRules.h"
#include "OfferRules.h"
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

} // namespace
