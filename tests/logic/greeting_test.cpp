// What the status panel says while the user types a name or changes the age.

#include "logic/MainRules.h"
#include "tests/logic/CaseNames.h"
#include "tests/logic/FakeMainWindow.h"
#include "tests/logic/RunStatePrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the wording at two levels: NameGreeting and AgeRemark are called directly, and the event
// rules Edit1Change and SpinEdit1Change are run against a fake window. A test sets the window's
// field, calls the rule itself and reads the recorded caption through TakeOps. The age table feeds
// both the direct test and the rule test, so each range is checked as a text and as a caption. The
// rules must also leave the run record at its defaults.
struct GreetingCase {
    std::string Name;
    std::string Expected;
};

class NameGreetingCases : public ::testing::TestWithParam<GreetingCase> {};

TEST_P(NameGreetingCases, JoinsThePiecesWithNothingBetween) {
    EXPECT_EQ(NameGreeting(GetParam().Name), GetParam().Expected);
}

// The table has three outcomes. Some names give way to a nickname, "Ева" stays and gains a
// compliment, and other text is quoted as typed. The match is exact, so "андрей" with a small
// letter is quoted.
INSTANTIATE_TEST_SUITE_P(
    Greetings, NameGreetingCases,
    ::testing::Values(GreetingCase{"Андрей", "А! Дрон, это же ты!!!"},
                      GreetingCase{"Макс", "А! Maxi, это же ты!!!"},
                      GreetingCase{"Ева", "А! Ева (красивое имя!), это же ты!!!"},
                      GreetingCase{"андрей", "Итак, зовут тебя \"андрей\"!"},
                      GreetingCase{"Фёдор", "Итак, зовут тебя \"Фёдор\"!"},
                      GreetingCase{"Не скажу", "Итак, зовут тебя \"Не скажу\"!"},
                      GreetingCase{" ", "Итак, зовут тебя \" \"!"},
                      // A cleared field: the two pieces meet.
                      GreetingCase{"", "Итак, зовут тебя \"\"!"}),
    [](const auto& info) { return CaseName(info.param.Name); });

TEST(Edit1Change, GreetsEachPrefixWhileSergeyIsTypedLetterByLetter) {
    TRunState state;
    FakeMainWindow window;
    const std::vector<std::string> prefixes{"С", "Се", "Сер", "Серг", "Серге"};
    // None of these beginnings is a known name, so each is quoted in full, and the greeting must
    // not guess ahead.
    for (const std::string& prefix : prefixes) {
        window.NameField = prefix;
        // Setting the field does not fire the event, so the test calls the rule after each letter.
        MainRules::Edit1Change(state, window);
        EXPECT_EQ(window.TakeOps(), std::vector<std::string>{
                                        "SetStatusCaption(Итак, зовут тебя \"" + prefix + "\"!)"});
    }
    // The last letter completes a known name, and the caption switches to the nickname form.
    window.NameField = "Сергей";
    MainRules::Edit1Change(state, window);
    EXPECT_EQ(window.TakeOps(),
              std::vector<std::string>{"SetStatusCaption(А! Серёга, это же ты!!!)"});
    EXPECT_EQ(state, TRunState{});
}

// An empty optional means that no remark is given, which is different from a remark with empty
// text.
struct AgeRemarkCase {
    int Age;
    std::optional<std::string> Expected;
};

class AgeRemarkCases : public ::testing::TestWithParam<AgeRemarkCase> {};

TEST_P(AgeRemarkCases, GivesTheRemarkOfTheRangeOrNone) {
    const std::optional<std::string_view> remark = AgeRemark(GetParam().Age);
    if (GetParam().Expected) {
        // Must be fatal, because reading the value of an empty optional on the next line is
        // undefined.
        ASSERT_TRUE(remark.has_value()) << GetParam().Age;
        EXPECT_EQ(*remark, *GetParam().Expected) << GetParam().Age;
    } else {
        EXPECT_FALSE(remark.has_value()) << GetParam().Age;
    }
}

// Shown by the age field only when there is a remark; otherwise the caption
// keeps whatever it said before.
TEST_P(AgeRemarkCases, SpinEdit1ChangeShowsTheRemarkOrLeavesTheCaption) {
    TRunState state;
    FakeMainWindow window;
    window.AgeField = GetParam().Age;
    MainRules::SpinEdit1Change(state, window);
    if (GetParam().Expected) {
        EXPECT_EQ(window.TakeOps(),
                  std::vector<std::string>{"SetStatusCaption(" + *GetParam().Expected + ")"});
    } else {
        // No operation at all is expected here. Setting an empty caption would count as a failure,
        // since it would wipe the earlier text.
        EXPECT_TRUE(window.TakeOps().empty());
    }
    EXPECT_EQ(state, TRunState{});
}

// Neighbouring values pin both ends of the ranges, such as 12 and 13 or 70 and 71. 100 and 150 are
// ranges of a single age, with 99 and 101 or 149 and 151 beside them. Below 0 and above 150 there
// is no remark, and the ends of int confirm that this holds far outside the field.
INSTANTIATE_TEST_SUITE_P(
    EveryBoundary, AgeRemarkCases,
    ::testing::Values(AgeRemarkCase{INT_MIN, std::nullopt}, AgeRemarkCase{-1, std::nullopt},
                      AgeRemarkCase{0, "Ты садик уже закончил???"},
                      // The field's minimum, also what a text that is no number counts as.
                      AgeRemarkCase{10, "Ты садик уже закончил???"},
                      AgeRemarkCase{12, "Ты садик уже закончил???"},
                      AgeRemarkCase{13, "Рости репа большая и толстая!"},
                      AgeRemarkCase{15, "Рости репа большая и толстая!"},
                      AgeRemarkCase{16, "Впереди ВУЗ..."}, AgeRemarkCase{17, "Впереди ВУЗ..."},
                      AgeRemarkCase{18, "Подросток..."}, AgeRemarkCase{22, "Подросток..."},
                      AgeRemarkCase{23, "Начало жизни..."}, AgeRemarkCase{35, "Начало жизни..."},
                      AgeRemarkCase{36, "Живём потихоньку"}, AgeRemarkCase{40, "Живём потихоньку"},
                      AgeRemarkCase{41, "ЭЭХ, Времена были!"},
                      AgeRemarkCase{50, "ЭЭХ, Времена были!"}, AgeRemarkCase{51, "Стареем..."},
                      AgeRemarkCase{70, "Стареем..."}, AgeRemarkCase{71, "Старость не в радость!"},
                      AgeRemarkCase{99, "Старость не в радость!"},
                      AgeRemarkCase{100, "И ещё сто проживёшь!!!"},
                      AgeRemarkCase{101, "Ты долгожитель?"}, AgeRemarkCase{149, "Ты долгожитель?"},
                      AgeRemarkCase{150, "Ну ты даёшь!!!"}, AgeRemarkCase{151, std::nullopt},
                      AgeRemarkCase{INT_MAX, std::nullopt}),
    [](const auto& info) { return "Age" + CaseNumber(info.param.Age); });

} // namespace
