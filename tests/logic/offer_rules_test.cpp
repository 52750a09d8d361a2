// The offer window's event rules, driven through a recording fake window.

#include "logic/OfferRules.h"
#include "tests/logic/FakeOfferWindow.h"
#include "tests/logic/RunStatePrinter.h"
#include "tests/support/ExpectedDiagnosis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;

// A record with every field set, so that a rule touching the wrong one shows.
const TRunState Busy{.NameNagCount = 4,
                     .PanelClickCount = 13,
                     .MoveCount = 2,
                     .HomeLeft = 960,
                     .HomeTop = 540,
                     .FirstAge = 16,
                     .MissedOk = true,
                     .CancelPressed = true,
                     .DiagnosisShown = false};

class OfferRulesTest : public ::testing::Test {
protected:
    TRunState state = Busy;
    FakeOfferWindow window;
};

TEST_F(OfferRulesTest, FormCreateClearsOnlyTheCancel) {
    OfferRules::FormCreate(state, window);
    TRunState expected = Busy;
    expected.CancelPressed = false;
    EXPECT_EQ(state, expected);
    EXPECT_TRUE(window.TakeOps().empty());
}

// The button's modal result closes the window; the rule only remembers.
TEST_F(OfferRulesTest, CancelIsRememberedAndDoesNothingElse) {
    state.CancelPressed = false;
    OfferRules::Button2Click(state, window);
    EXPECT_EQ(state, Busy);
    EXPECT_TRUE(window.TakeOps().empty());
}

TEST_F(OfferRulesTest, AboutOpensTheAboutBoxAndLeavesTheRecord) {
    state.DiagnosisShown = true;
    for (int press = 0; press < 2; ++press) {
        OfferRules::BitBtn1Click(state, window);
        EXPECT_EQ(window.TakeOps(), Ops{"ShowAboutModal()"});
    }
    TRunState expected = Busy;
    expected.DiagnosisShown = true;
    EXPECT_EQ(state, expected);
}

TEST_F(OfferRulesTest, ViewGoesThroughBothDialogsThenShowsTheDiagnosis) {
    OfferRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), (Ops{"ShowOptionsModal()", "ShowUnpackingModal()",
                                     "ShowDiagnosisState()", "AppendToMemo()"}));
    TRunState expected = Busy;
    expected.DiagnosisShown = true;
    EXPECT_EQ(state, expected);
}

struct ViewCase {
    const char* What;
    bool CancelPressed;
    bool MissedOk;
    int PanelClickCount;
    int MoveCount;
    int FirstAge;
    std::string Name;
    int Age;
    int Collection;
    int Size;
};

class ViewDiagnosis : public ::testing::TestWithParam<ViewCase> {};

// The memo gets the diagnosis of the record as it is, with the answers as they
// stand once the options dialog has closed: the user may change both lists in
// it, and the main window's fields stay as they were at OK.
TEST_P(ViewDiagnosis, AppendsTheDiagnosisOfTheRecordAndTheAnswersAfterTheOptions) {
    const ViewCase& c = GetParam();
    TRunState state{.PanelClickCount = static_cast<std::uint8_t>(c.PanelClickCount),
                    .MoveCount = c.MoveCount,
                    .FirstAge = static_cast<std::uint8_t>(c.FirstAge),
                    .MissedOk = c.MissedOk,
                    .CancelPressed = c.CancelPressed};
    FakeOfferWindow window;
    window.NameField = c.Name;
    window.AgeField = c.Age;
    window.OnOptionsModal = [&] {
        window.CollectionRow = c.Collection;
        window.SizeRow = c.Size;
    };
    OfferRules::Button1Click(state, window);
    EXPECT_EQ(window.Memo, Expected::Diagnosis({.FirstAge = c.FirstAge,
                                                .PanelClickCount = c.PanelClickCount,
                                                .MoveCount = c.MoveCount,
                                                .MissedOk = c.MissedOk,
                                                .CancelPressed = c.CancelPressed},
                                               c.Name, c.Age, c.Collection, c.Size));
}

INSTANTIATE_TEST_SUITE_P(
    OfferRecords, ViewDiagnosis,
    ::testing::Values(ViewCase{"StraightThrough", false, false, 0, 0, 45, "Андрей", 45, 0, 0},
                      ViewCase{"CancelledFirst", true, false, 0, 0, 30, "Сергей", 30, 2, 1},
                      ViewCase{"CancelledAndMissed", true, true, 14, 7, 16, "Кто-то", 25, 1, 2},
                      ViewCase{"ThreatenedAndGaveUp", false, true, 13, 3, 96, "Вася", 96, 2, 2}),
    [](const auto& info) { return std::string(info.param.What); });

} // namespace
