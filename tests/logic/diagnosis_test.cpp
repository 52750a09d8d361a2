// The composed diagnosis: each step's branches, the listed edge cases, and the
// shape every diagnosis keeps whatever the record holds.

#include "logic/Diagnosis.h"
#include "tests/logic/CaseNames.h"
#include "tests/logic/RunStatePrinter.h"
#include "tests/support/ExpectedTexts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Expected;
using Lines = std::vector<std::string>;

// Builds a run record by hand, passes it to BuildDiagnosis with a name, an age and two list rows,
// and compares the returned lines with texts joined from the D pieces. QuietUser gives the base
// record, and a test then changes the fields it is about, so a difference from the seven base
// lines points at one branch. Comparing whole lists checks order and absence as well as wording.
// The tables cover thresholds and combinations, while the two shape tests at the end push many
// records through ExpectShape, which looks at the frame of the result rather than its full text.
const std::string AndreyLine = D28 + "Дрон" + D29;

// A user who gave 45 at once and then did nothing special: only the lines
// every such run has, plus whatever a test changes.
TRunState QuietUser() {
    TRunState state;
    // The age line depends on this value matching the age passed to BuildDiagnosis. With 45 in
    // both places the base run gets D18 + "45" + D19, because 45 is over 30 and below the 96 where
    // a second part joins in.
    state.FirstAge = 45;
    return state;
}

TEST(BuildDiagnosis, StraightThroughUser) {
    // This is the list the other tests vary. D17 stands here because there were no clicks or
    // moves, and D22 and D25 answer row 0 of the two lists.
    const TRunState state = QuietUser();
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 45, 0, 0),
              (Lines{D1, D17, D18 + "45" + D19, D22, D25, "", AndreyLine}));
}

TEST(BuildDiagnosis, StartingAge16RefusedThenRaisedTo25) {
    TRunState state = QuietUser();
    // A first age of 16 earns the extra D10 and D11, joined to the same line and not added as a
    // new one. The line carries both ages, 16 and 25, and no D18 line follows because 16 is not
    // over 30.
    state.FirstAge = 16;
    EXPECT_EQ(
        BuildDiagnosis(state, "Андрей", 25, 0, 0),
        (Lines{D1, D6 + D7 + "16" + D8 + "25" + D9 + D10 + D11, D17, D22, D25, "", AndreyLine}));
}

TEST(BuildDiagnosis, OtherLowFirstAgeIsDoubtedWithoutTheStartingAgeRemark) {
    // 21 is the highest first age that still gets this line. 16 is left out because its line would
    // go on with D10 and D11.
    for (const int firstAge : {10, 15, 17, 21}) {
        TRunState state = QuietUser();
        state.FirstAge = static_cast<std::uint8_t>(firstAge);
        const Lines lines = BuildDiagnosis(state, "Андрей", 30, 0, 0);
        // Stops the test before lines[1] is read from a list that may be too short. The seven are
        // D1, the age line, D17, D22, D25, the empty line and the name line.
        ASSERT_EQ(lines.size(), 7u) << firstAge;
        EXPECT_EQ(lines[1], D6 + D7 + std::to_string(firstAge) + D8 + "30" + D9) << firstAge;
    }
}

// Step 3 needs a first age of 21 or less, step 7 one over 30; in between
// neither speaks.
TEST(BuildDiagnosis, FirstAgeFrom22To30UnchangedAddsNoAgeLine) {
    // These are the two ends of the silent range. The age passed equals the first age, so the
    // missing line comes from the range and not from a change of age.
    for (const int age : {22, 30}) {
        TRunState state = QuietUser();
        state.FirstAge = static_cast<std::uint8_t>(age);
        EXPECT_EQ(BuildDiagnosis(state, "Андрей", age, 0, 0),
                  (Lines{D1, D17, D22, D25, "", AndreyLine}))
            << age;
    }
}

TEST(BuildDiagnosis, AgeChangedAfterTheFirstIsNotDoubted) {
    // The first age is 45 and the final one 46. Both are over 30, so a doubt line here would mean
    // that the equality of the two ages was not looked at. 45 is also too high for the line about
    // a low first age.
    const TRunState state = QuietUser();
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 46, 0, 0),
              (Lines{D1, D17, D22, D25, "", AndreyLine}));
}

// Age is used both as the first age and as the final one, since the doubt needs them equal.
// Expected is the whole text of that one line.
struct DoubtedAgeCase {
    int Age;
    std::string Expected;
};

class DoubtedAge : public ::testing::TestWithParam<DoubtedAgeCase> {};

TEST_P(DoubtedAge, NamesTheAgeOnceOrTwice) {
    TRunState state = QuietUser();
    state.FirstAge = static_cast<std::uint8_t>(GetParam().Age);
    const Lines lines = BuildDiagnosis(state, "Андрей", GetParam().Age, 0, 0);
    // Index 2 is the doubt line only while D1 and D17 come before it. A list of seven also shows
    // that the second part, when present, did not become a line of its own.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], GetParam().Expected);
}

// 31 is the lowest doubted age, and 95 and 96 lie on either side of the second part. At 96 the
// number appears twice in one line, once before D19 and once between D20 and D21. GoogleTest needs
// a unique name for each case, which the age supplies.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, DoubtedAge,
    ::testing::Values(DoubtedAgeCase{31, D18 + "31" + D19}, DoubtedAgeCase{95, D18 + "95" + D19},
                      DoubtedAgeCase{96, D18 + "96" + D19 + D20 + "96" + D21},
                      DoubtedAgeCase{150, D18 + "150" + D19 + D20 + "150" + D21}),
    [](const auto& info) { return "FirstAge" + CaseNumber(info.param.Age); });

// The sentence is written out here instead of being joined from D pieces, so the seam itself is
// checked: no space stands between "пудришь..." and "А то".
TEST(BuildDiagnosis, Age100RunsD19StraightIntoD20) {
    TRunState state = QuietUser();
    state.FirstAge = 100;
    const Lines lines = BuildDiagnosis(state, "Андрей", 100, 0, 0);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2],
              "И не верится мне почему-то что тебе 100 лет. Вполне возможно, что тебе не больше "
              "девятнадцати, а ты мне мозги пудришь...А то, что тебе 100... - ну это ты уж круто "
              "загнул!!!");
}

// Added is empty when neither flag is set, and the expected list then has D17 straight after D1.
struct CancelMissCase {
    bool CancelPressed;
    bool MissedOk;
    std::vector<std::string> Added; // between D1 and D17
};

class CancelAndMiss : public ::testing::TestWithParam<CancelMissCase> {};

TEST_P(CancelAndMiss, AddsTheirLineAfterTheOpening) {
    TRunState state = QuietUser();
    state.CancelPressed = GetParam().CancelPressed;
    state.MissedOk = GetParam().MissedOk;
    // The list is put together as opening, added lines, fixed tail. An extra line, a missing one
    // or one in the wrong place makes the comparison fail.
    Lines expected{D1};
    expected.insert(expected.end(), GetParam().Added.begin(), GetParam().Added.end());
    expected.insert(expected.end(), {D17, D18 + "45" + D19, D22, D25, "", AndreyLine});
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 45, 0, 0), expected);
}

// The four rows are the whole truth table. Cancel with a miss gives one longer line, D2 + D3 + D4,
// while a miss alone has its own text, D5, so the flags cannot be handled as two independent
// lines.
INSTANTIATE_TEST_SUITE_P(Flags, CancelAndMiss,
                         ::testing::Values(CancelMissCase{false, false, {}},
                                           CancelMissCase{true, false, {D2 + D3}},
                                           CancelMissCase{true, true, {D2 + D3 + D4}},
                                           CancelMissCase{false, true, {D5}}),
                         [](const auto& info) {
                             // The first choice is wrapped in std::string because two C string
                             // pointers cannot be added. Both flags set gives "CancelMissed".
                             return std::string(info.param.CancelPressed ? "Cancel" : "NoCancel") +
                                    (info.param.MissedOk ? "Missed" : "NoMiss");
                         });

// Shared by the click and the move tables. Count is an int so that it can hold the extreme move
// counts as well as the clicks.
struct CountCase {
    int Count;
    std::vector<std::string> Added; // in place of D17
};

class PanelClicks : public ::testing::TestWithParam<CountCase> {};

TEST_P(PanelClicks, AddTheirLineInPlaceOfHaste) {
    TRunState state = QuietUser();
    // The record keeps clicks in a narrow field, so table values must stay within 0 to 255 or the
    // cast would change them.
    state.PanelClickCount = static_cast<std::uint8_t>(GetParam().Count);
    Lines expected{D1};
    expected.insert(expected.end(), GetParam().Added.begin(), GetParam().Added.end());
    // D17 is missing from this tail on purpose: a single click is enough to drop it.
    expected.insert(expected.end(), {D18 + "45" + D19, D22, D25, "", AndreyLine});
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 45, 0, 0), expected);
}

// One to 12 clicks give D12 alone, 13 joins D13 to it, and from 14 on D14 takes the place of D13.
INSTANTIATE_TEST_SUITE_P(
    Counts, PanelClicks,
    ::testing::Values(CountCase{1, {D12}}, CountCase{5, {D12}}, CountCase{12, {D12}},
                      CountCase{13, {D12 + D13}}, CountCase{14, {D12 + D14}},
                      // Counts the program never reaches read as going on after the threat.
                      CountCase{15, {D12 + D14}}, CountCase{255, {D12 + D14}}),
    [](const auto& info) { return "Clicks" + CaseNumber(info.param.Count); });

class WindowMoves : public ::testing::TestWithParam<CountCase> {};

TEST_P(WindowMoves, AddTheirLineInPlaceOfHaste) {
    TRunState state = QuietUser();
    // The count is stored uncast, so the table can also try negative values and the ends of int.
    state.MoveCount = GetParam().Count;
    Lines expected{D1};
    expected.insert(expected.end(), GetParam().Added.begin(), GetParam().Added.end());
    expected.insert(expected.end(), {D18 + "45" + D19, D22, D25, "", AndreyLine});
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 45, 0, 0), expected);
}

// 6 and 7 are the two sides of the change from D15 to D16. Negative counts differ from zero, so
// they still replace D17, and being below 7 they get D15.
INSTANTIATE_TEST_SUITE_P(Counts, WindowMoves,
                         ::testing::Values(CountCase{1, {D15}}, CountCase{6, {D15}},
                                           CountCase{7, {D16}},
                                           // Counts the program never reaches.
                                           CountCase{8, {D16}}, CountCase{INT_MAX, {D16}},
                                           CountCase{-1, {D15}}, CountCase{INT_MIN, {D15}}),
                         [](const auto& info) { return "Moves" + CaseNumber(info.param.Count); });

TEST(BuildDiagnosis, ClicksAndMovesTogetherComeInThatOrder) {
    TRunState state = QuietUser();
    // Both counts sit on a special value, 13 for D13 and 7 for D16. Each gives its own line, with
    // D17 gone.
    state.PanelClickCount = 13;
    state.MoveCount = 7;
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 45, 0, 0),
              (Lines{D1, D12 + D13, D16, D18 + "45" + D19, D22, D25, "", AndreyLine}));
}

struct ChoiceCase {
    int Collection;
    int Size;
    std::vector<std::string> Added; // after the age line
};

class Choices : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, MockTheCollectionThenTheSize) {
    const TRunState state = QuietUser();
    // The fixed part ends with the age line, and the two choices must come between it and the
    // empty line.
    Lines expected{D1, D17, D18 + "45" + D19};
    expected.insert(expected.end(), GetParam().Added.begin(), GetParam().Added.end());
    expected.insert(expected.end(), {"", AndreyLine});
    EXPECT_EQ(BuildDiagnosis(state, "Андрей", 45, GetParam().Collection, GetParam().Size),
              expected);
}

// Mixed rows such as 2 and 0, giving D24 and D25, show that each list is judged by itself. A row
// outside 0 to 2 drops its own line and leaves the other: -1 with 1 still gives D26.
INSTANTIATE_TEST_SUITE_P(
    Indexes, Choices,
    ::testing::Values(ChoiceCase{0, 0, {D22, D25}}, ChoiceCase{1, 1, {D23, D26}},
                      ChoiceCase{2, 2, {D24, D27}}, ChoiceCase{2, 0, {D24, D25}},
                      ChoiceCase{0, 2, {D22, D27}},
                      // Indexes no list can give simply say nothing.
                      ChoiceCase{-1, 1, {D26}}, ChoiceCase{3, 1, {D26}}, ChoiceCase{1, -1, {D23}},
                      ChoiceCase{1, 3, {D23}}, ChoiceCase{INT_MIN, INT_MAX, {}}),
    [](const auto& info) {
        return "Collection" + CaseNumber(info.param.Collection) + "Size" +
               CaseNumber(info.param.Size);
    });

struct NameCase {
    std::string Name;
    std::string LastLine;
};

class NameLine : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameLine, CallsTheUserByNicknameOrCallsTheNameStrange) {
    const Lines lines = BuildDiagnosis(QuietUser(), GetParam().Name, 45, 0, 0);
    // Without this check size() - 2 could wrap round to a huge unsigned index on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), GetParam().LastLine);
}

// The nickname needs an exact match, letter case included: "Андрей" becomes "Дрон", but "андрей"
// is quoted as typed and called strange. A blank or an empty name goes the same way.
INSTANTIATE_TEST_SUITE_P(
    Names, NameLine,
    ::testing::Values(NameCase{"Андрей", "Тестировался: \"Дрон\""},
                      NameCase{"Макс", "Тестировался: \"Maxi\""},
                      NameCase{"Кто-то", "Тестировался: \"Кто-то\" (странное имя)"},
                      NameCase{"андрей", "Тестировался: \"андрей\" (странное имя)"},
                      NameCase{" ", "Тестировался: \" \" (странное имя)"},
                      NameCase{"", "Тестировался: \"\" (странное имя)"}),
    [](const auto& info) { return CaseName(info.param.Name); });

// Whatever the record holds, the diagnosis keeps its shape (6 to 9 lines, D1
// first, an empty line before the name line) and leaves the record alone.
void ExpectShape(const TRunState& state, const std::string& name, int age, int collection,
                 int size) {
    // The copy is taken before the call, so the last assertion can tell whether the record was
    // changed.
    const TRunState before = state;
    const Lines lines = BuildDiagnosis(state, name, age, collection, size);
    // The size is checked first because front, back and size() - 2 below need enough lines. Six is
    // D1, D17, two choices, the empty line and the name. Nine replaces D17 with clicks and moves
    // and adds the cancel or miss line and one age line; the two age lines exclude each other.
    // These bounds hold for rows from 0 to 2.
    ASSERT_GE(lines.size(), 6u);
    ASSERT_LE(lines.size(), 9u);
    ASSERT_EQ(lines.front(), D1);
    ASSERT_EQ(lines[lines.size() - 2], "");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(lines.back().rfind(D28, 0), 0u);
    ASSERT_EQ(state, before);
}

TEST(BuildDiagnosisShape, HoldsForEveryInterestingRecord) {
    // The values sit on both sides of the limits tested above, plus the ends of the field. The
    // loops make 15 * 7 * 8 * 4 * 3 * 9 = 90720 calls.
    const std::vector<int> firstAges{0, 1, 10, 15, 16, 17, 21, 22, 30, 31, 95, 96, 100, 150, 255};
    const std::vector<int> panelClicks{0, 1, 12, 13, 14, 15, 255};
    const std::vector<int> moves{INT_MIN, -1, 0, 1, 6, 7, 8, INT_MAX};
    for (const int firstAge : firstAges) {
        for (const int clicks : panelClicks) {
            for (const int moveCount : moves) {
                // Two bits give the four flag combinations: 2, for example, means a miss without a
                // cancel.
                for (int flags = 0; flags < 4; ++flags) {
                    TRunState state;
                    state.FirstAge = static_cast<std::uint8_t>(firstAge);
                    state.PanelClickCount = static_cast<std::uint8_t>(clicks);
                    state.MoveCount = moveCount;
                    state.CancelPressed = (flags & 1) != 0;
                    state.MissedOk = (flags & 2) != 0;
                    // The three ages stand for an unchanged answer, a changed one and an extreme
                    // int.
                    for (const int age : {firstAge, 25, INT_MIN}) {
                        // One number carries both rows and the name: choice 5 is collection 2,
                        // size 1 and, being odd, "Кто-то".
                        for (int choice = 0; choice < 9; ++choice) {
                            const char* name = choice % 2 == 0 ? "Андрей" : "Кто-то";
                            ExpectShape(state, name, age, choice % 3, choice / 3);
                            // A fatal assertion inside ExpectShape returns only from that helper.
                            // This check ends the test at the first bad record and prints it,
                            // instead of repeating the failure through the loops.
                            if (::testing::Test::HasFatalFailure()) {
                                FAIL() << "record " << ::testing::PrintToString(state) << " age "
                                       << age << " choice " << choice;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(BuildDiagnosisShape, HoldsForRandomRecords) {
    // The seed is fixed, so a failing round comes back on the next run with the same library.
    std::mt19937 random(20020901);
    // Draws ints and casts them later, because the standard does not allow character-sized types
    // in this distribution.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
    std::uniform_int_distribution<int> index(0, 2);
    for (int round = 0; round < 20000; ++round) {
        TRunState state;
        state.NameNagCount = static_cast<std::uint8_t>(byte(random));
        state.PanelClickCount = static_cast<std::uint8_t>(byte(random));
        // Even rounds take any int. Odd rounds stay within -128 to 127, so small counts near the
        // limits turn up too.
        state.MoveCount = round % 2 == 0 ? anyInt(random) : byte(random) - 128;
        state.HomeLeft = anyInt(random);
        state.HomeTop = anyInt(random);
        state.FirstAge = static_cast<std::uint8_t>(byte(random));
        state.MissedOk = byte(random) % 2 == 0;
        state.CancelPressed = byte(random) % 2 == 0;
        state.DiagnosisShown = byte(random) % 2 == 0;
        // Two independent draws would hardly ever agree, so each third round copies the first age
        // to reach the branch for an unchanged age.
        const int age = round % 3 == 0 ? state.FirstAge : anyInt(random);
        ExpectShape(state, round % 2 == 0 ? "Андрей" : "", age, index(random), index(random));
        if (::testing::Test::HasFatalFailure()) {
            FAIL() << "record " << ::testing::PrintToString(state) << " age " << age;
        }
    }
}

} // namespace
