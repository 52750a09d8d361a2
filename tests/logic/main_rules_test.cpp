// The main window's event rules, driven through a recording fake window.

#include "logic/MainRules.h"
#include "logic/OfferRules.h"
#include "tests/logic/CaseNames.h"
#include "tests/logic/FakeMainWindow.h"
#include "tests/logic/FakeOfferWindow.h"
#include "tests/logic/RunStatePrinter.h"
#include "tests/support/ExpectedTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Ops = std::vector<std::string>;

// Runs the main window's handlers against a run record and a fake window: a test fills in the
// fields, calls a handler, then compares the recorded operations and the record. Operations are
// compared as ordered lists, and TakeOps empties the log, so each check covers what happened since
// the one before. The record carries the memory between calls, such as counts, the first age and
// the home position. Tests that go into the offer hook OnOfferModal, so that OfferRules changes
// the same record while the main handler is still waiting.
const std::string Refusal(Expected::Refusal);

class MainRulesTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so the record and both windows start
    // from their defaults and nothing leaks between tests.
    TRunState state;
    FakeMainWindow window;
    FakeOfferWindow offer; // what OK opens, for the tests that go into it
};

// --- FormCreate ---------------------------------------------------------------

TEST_F(MainRulesTest, FormCreateStartsTheRecordAfreshAndMovesTheWindow) {
    // Each field starts away from its default, so one that FormCreate forgets to reset shows up in
    // the comparison below.
    state = TRunState{.NameNagCount = 7,
                      .PanelClickCount = 9,
                      .MoveCount = 3,
                      .HomeLeft = 1,
                      .HomeTop = 2,
                      .FirstAge = 33,
                      .MissedOk = true,
                      .CancelPressed = true,
                      .DiagnosisShown = true};
    // Left, top, width and height. Half of 1920 and half of 1080 give the expected corner, 960 and
    // 540.
    window.MonitorRect = {0, 0, 1920, 1080};
    MainRules::FormCreate(state, window);
    EXPECT_EQ(window.TakeOps(), (Ops{"SetLeft(960)", "SetTop(540)"}));
    // The cancel flag belongs to the offer's rules, which set it themselves.
    EXPECT_EQ(state, (TRunState{.HomeLeft = 960, .HomeTop = 540, .CancelPressed = true}));
}

// The expected home is checked both in the record and in the operations, because the timer later
// compares the window with the record.
struct MonitorCase {
    TMonitorRect Monitor;
    int HomeLeft;
    int HomeTop;
};

class FormCreateOnMonitor : public ::testing::TestWithParam<MonitorCase> {};

// The top-left corner goes to the middle of the window's own monitor, wherever
// that monitor lies on the desktop.
TEST_P(FormCreateOnMonitor, PutsTheCornerAtTheMonitorsMiddle) {
    TRunState state;
    FakeMainWindow window;
    window.MonitorRect = GetParam().Monitor;
    MainRules::FormCreate(state, window);
    EXPECT_EQ(state.HomeLeft, GetParam().HomeLeft);
    EXPECT_EQ(state.HomeTop, GetParam().HomeTop);
    EXPECT_EQ(window.TakeOps(), (Ops{"SetLeft(" + std::to_string(GetParam().HomeLeft) + ")",
                                     "SetTop(" + std::to_string(GetParam().HomeTop) + ")"}));
}

// Odd sizes and negative origins fix the rounding: the size is halved first and then added to the
// edge. For the last case 1281 / 2 is 640 and -1281 + 640 is -641, whereas halving the sum of both
// edges, -1281, would give -640.
INSTANTIATE_TEST_SUITE_P(Monitors, FormCreateOnMonitor,
                         ::testing::Values(MonitorCase{{0, 0, 1920, 1080}, 960, 540},
                                           MonitorCase{{0, 0, 1281, 1023}, 640, 511},
                                           MonitorCase{{-1920, 0, 1920, 1080}, -960, 540},
                                           MonitorCase{{1920, -300, 1281, 1025}, 2560, 212},
                                           MonitorCase{{-1281, -1023, 1281, 1023}, -641, -512}),
                         [](const auto& info) {
                             const auto& m = info.param.Monitor;
                             return "At" + CaseNumber(m.Left) + "_" + CaseNumber(m.Top) + "Size" +
                                    CaseNumber(m.Width) + "x" + CaseNumber(m.Height);
                         });

// --- Button1Click -------------------------------------------------------------

class NoNameOk : public MainRulesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NoNameOk, NagsTenTimesThenKeepsQuiet) {
    window.NameField = GetParam();
    // 30 would be old enough to open the offer, so the nag shows that the name is checked before
    // the age.
    window.AgeField = 30;
    for (const std::string_view nag : Expected::NameNagReplies) {
        MainRules::Button1Click(state, window);
        EXPECT_EQ(window.TakeOps(), Ops{Message(std::string(nag))});
    }
    // Also confirms that the table of replies holds ten entries, as the loop took one click for
    // each.
    EXPECT_EQ(state.NameNagCount, 10);
    MainRules::Button1Click(state, window); // the eleventh
    MainRules::Button1Click(state, window);
    EXPECT_TRUE(window.TakeOps().empty());
    // The count stops with the replies. Further clicks do not raise it, so it cannot run on and
    // wrap.
    EXPECT_EQ(state.NameNagCount, 10);
    // No age is remembered without a name.
    EXPECT_EQ(state.FirstAge, 0);
}

INSTANTIATE_TEST_SUITE_P(FieldsThatHoldNoName, NoNameOk,
                         ::testing::Values(std::string("Не скажу"), std::string()),
                         [](const auto& info) { return CaseName(info.param); });

class NamedOk : public MainRulesTest, public ::testing::WithParamInterface<std::string> {};

// Only an empty field and the exact starting text count as no name.
TEST_P(NamedOk, CountsAsANameAndRefusesAnAgeOf16) {
    // The age is not set here: the 16 expected below is the fake window's own starting value, and
    // changing that default would break this test.
    window.NameField = GetParam();
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), Ops{Message(Refusal)});
    EXPECT_EQ(state.FirstAge, 16);
    EXPECT_EQ(state.NameNagCount, 0);
}

// The variants with spaces and with a small first letter show that the text is compared as it
// stands, without trimming or ignoring case.
INSTANTIATE_TEST_SUITE_P(FieldsThatHoldAName, NamedOk,
                         ::testing::Values(std::string(" "), std::string("Не скажу "),
                                           std::string(" Не скажу"), std::string("не скажу"),
                                           std::string("Андрей")),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(MainRulesTest, Age21IsRefusedAndAge22LaterOpensTheOfferKeepingTheFirstAge) {
    window.NameField = "Андрей";
    // 21 is the highest refused age and 22 the lowest accepted one. The refused press already
    // stores the first age, and the later press must not replace it.
    window.AgeField = 21;
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), Ops{Message(Refusal)});
    EXPECT_EQ(state.FirstAge, 21);

    window.AgeField = 22;
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), Ops{"ShowOfferModal()"});
    EXPECT_EQ(state.FirstAge, 21);
}

TEST_F(MainRulesTest, Age22OpensTheOfferAtOnceAndIsRemembered) {
    // A name without a nickname opens the offer just as well; what is required is that there is a
    // name.
    window.NameField = "Кто-то";
    window.AgeField = 22;
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), Ops{"ShowOfferModal()"});
    EXPECT_EQ(state.FirstAge, 22);
}

TEST_F(MainRulesTest, FirstAgeIsTakenOnlyWithANameAndOnlyOnce) {
    window.AgeField = 40;
    window.NameField = "";
    MainRules::Button1Click(state, window);
    EXPECT_EQ(state.FirstAge, 0);

    // The press without a name left the first age at 0, so this one, the first with a name, is the
    // one that counts. 17 is stored although it is refused.
    window.NameField = "Вася";
    window.AgeField = 17;
    MainRules::Button1Click(state, window);
    EXPECT_EQ(state.FirstAge, 17);

    // The two later presses take both paths, 45 opening the offer and 12 being refused, and
    // neither may overwrite the 17.
    window.AgeField = 45;
    MainRules::Button1Click(state, window);
    window.AgeField = 12;
    MainRules::Button1Click(state, window);
    EXPECT_EQ(state.FirstAge, 17);
}

TEST_F(MainRulesTest, FirstAgeKeepsTheLowEightBitsWhileTheOfferSeesTheWholeAge) {
    window.NameField = "Вася";
    // The stored age is one byte wide: 300 - 256 = 44.
    window.AgeField = 300;
    MainRules::Button1Click(state, window);
    EXPECT_EQ(state.FirstAge, 44);
    EXPECT_EQ(window.TakeOps(), Ops{"ShowOfferModal()"});
}

// The offer's rules change the record while the offer is open; the rule must
// look at it again once the offer has closed.
TEST_F(MainRulesTest, OfferClosedAfterTheDiagnosisClosesTheMainWindow) {
    window.NameField = "Андрей";
    window.AgeField = 30;
    // The hook runs inside ShowOfferModal and works on the fixture's own record. The offer has no
    // User set, so it answers from its own fields, "Андрей" and 45, and not from the 30 in the
    // main window.
    window.OnOfferModal = [this] { OfferRules::Button1Click(state, offer); };
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), (Ops{"ShowOfferModal()", "Close()"}));
}

TEST_F(MainRulesTest, OfferCancelledLeavesTheMainWindowOpenForAnotherTry) {
    window.NameField = "Андрей";
    window.AgeField = 30;
    // Cancelling sets CancelPressed but not DiagnosisShown, so no Close() may follow the offer.
    window.OnOfferModal = [this] { OfferRules::Button2Click(state, offer); };
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), Ops{"ShowOfferModal()"});

    window.OnOfferModal = nullptr; // closed by its close box this time
    MainRules::Button1Click(state, window);
    EXPECT_EQ(window.TakeOps(), Ops{"ShowOfferModal()"});
    // The flag comes from the first opening and must survive the second, in which nothing was
    // pressed.
    EXPECT_TRUE(state.CancelPressed);
    EXPECT_FALSE(state.DiagnosisShown);
}

// --- Panel1Click and Panel2Click ----------------------------------------------

TEST_F(MainRulesTest, StatusPanelAnswersFourteenClicksThenKeepsQuiet) {
    for (const std::string_view reply : Expected::PanelReplies) {
        MainRules::Panel1Click(state, window);
        EXPECT_EQ(window.TakeOps(), Ops{Message(std::string(reply))});
    }
    // The loop made one click per reply, so this also fixes the length of the table at 14.
    EXPECT_EQ(state.PanelClickCount, 14);
    MainRules::Panel1Click(state, window); // the fifteenth
    EXPECT_TRUE(window.TakeOps().empty());
    EXPECT_EQ(state.PanelClickCount, 14);
}

TEST_F(MainRulesTest, MissedOkAnswersEveryClickWithoutLimit) {
    // 300 clicks go past 255, so a limit or a counter kept in one byte would show itself.
    for (int click = 1; click <= 300; ++click) {
        MainRules::Panel2Click(state, window);
        ASSERT_EQ(window.TakeOps(), Ops{Message(std::string(Expected::MissedOk))})
            << "click " << click;
        ASSERT_TRUE(state.MissedOk);
    }
    // Compares the whole record: the repeated clicks leave no trace but the flag.
    EXPECT_EQ(state, (TRunState{.MissedOk = true}));
}

// --- Timer1Timer --------------------------------------------------------------

class ReturnTimerTest : public MainRulesTest {
protected:
    // Sets the home position directly, without FormCreate, and puts the window there, so a test
    // starts with nothing for the timer to do.
    void SetUp() override {
        state.HomeLeft = 960;
        state.HomeTop = 540;
        window.WindowLeft = 960;
        window.WindowTop = 540;
    }
    // Writes the fields directly, as a user's drag would, so the move adds nothing to the recorded
    // operations.
    void Drag(int left, int top) {
        window.WindowLeft = left;
        window.WindowTop = top;
    }
};

TEST_F(ReturnTimerTest, WindowAtHomeDrawsNothing) {
    MainRules::Timer1Timer(state, window);
    EXPECT_TRUE(window.TakeOps().empty());
    EXPECT_EQ(state.MoveCount, 0);
}

TEST_F(ReturnTimerTest, WindowMovedBackHomeBeforeTheTickDrawsNothing) {
    Drag(100, 100);
    // The rule sees only where the window is at the tick, so a move undone in between is neither
    // counted nor answered.
    Drag(960, 540);
    MainRules::Timer1Timer(state, window);
    EXPECT_TRUE(window.TakeOps().empty());
}

TEST_F(ReturnTimerTest, MovedWindowIsPutBackSixTimesThenLeftWhereTheUserPutIt) {
    for (std::size_t move = 0; move < 6; ++move) {
        // Dragged again before each tick, because the rule has just asked for the window to go
        // home.
        Drag(10, 20);
        MainRules::Timer1Timer(state, window);
        // The timer is switched off before the message and on again after it. A message box on
        // Windows keeps handling timer ticks, so with the timer left on another tick could bring
        // up a second reply over the first. The window goes home only after the message.
        EXPECT_EQ(window.TakeOps(),
                  (Ops{"SetTimerEnabled(0)", Message(std::string(Expected::MoveBackReplies[move])),
                       "SetTimerEnabled(1)", "SetLeft(960)", "SetTop(540)"}))
            << "move " << move + 1;
    }
    // The seventh move gets its reply and the timer is switched on again, but SetLeft and SetTop
    // are missing: the window stays at 10, 20.
    Drag(10, 20);
    MainRules::Timer1Timer(state, window);
    EXPECT_EQ(window.TakeOps(),
              (Ops{"SetTimerEnabled(0)", Message(std::string(Expected::MoveBackReplies[6])),
                   "SetTimerEnabled(1)"}));
    EXPECT_EQ(state.MoveCount, 7);

    // The window has given in: no eighth reply, wherever it goes.
    MainRules::Timer1Timer(state, window);
    Drag(-5, 3000);
    MainRules::Timer1Timer(state, window);
    EXPECT_TRUE(window.TakeOps().empty());
    EXPECT_EQ(state.MoveCount, 7);
    EXPECT_EQ(window.WindowLeft, -5);
}

TEST_F(ReturnTimerTest, MovingAlongOneAxisIsAMoveToo) {
    // One pixel to the right is enough, and the second drag changes only the top. The log is read
    // once after both ticks, so it holds two full sequences with the first and second replies.
    Drag(961, 540);
    MainRules::Timer1Timer(state, window);
    Drag(960, 539);
    MainRules::Timer1Timer(state, window);
    EXPECT_EQ(state.MoveCount, 2);
    EXPECT_EQ(window.TakeOps(),
              (Ops{"SetTimerEnabled(0)", Message(std::string(Expected::MoveBackReplies[0])),
                   "SetTimerEnabled(1)", "SetLeft(960)", "SetTop(540)", "SetTimerEnabled(0)",
                   Message(std::string(Expected::MoveBackReplies[1])), "SetTimerEnabled(1)",
                   "SetLeft(960)", "SetTop(540)"}));
}

// The program never makes the count negative; a record that holds one anyway
// is treated like a finished sequence instead of reading outside the texts.
TEST_F(ReturnTimerTest, CountOutsideTheSequenceIsIgnored) {
    // The values lie on both sides of the valid range. The window is away from home each time, so
    // a rule that looked only at the position would answer. The count must also stay as it was
    // found and not be pulled back into range.
    for (const int count : {-1, -100, 8, 1000}) {
        state.MoveCount = count;
        Drag(10, 20);
        MainRules::Timer1Timer(state, window);
        EXPECT_TRUE(window.TakeOps().empty()) << count;
        EXPECT_EQ(state.MoveCount, count);
    }
}

} // namespace
