#include "logic/NickNames.h"
#include "tests/logic/CaseNames.h"
#include "tests/support/ExpectedTexts.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace {

// The table exactly as the program must hold it, row by row in search order.
TEST(NickNameTable, HoldsEveryRowInOrder) {
    const auto table = NickNameTable();
    ASSERT_EQ(table.size(), Expected::NickNames.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, Expected::NickNames[i].Name) << "row " << i;
        EXPECT_EQ(table[i].NickName, Expected::NickNames[i].NickName) << "row " << i;
    }
}

// Callers tell listed names from unlisted ones by comparing the result with
// the name, which only works if no value equals its own key.
TEST(NickNameTable, KeysAreUniqueAndNoValueEqualsItsKey) {
    std::set<std::string_view> keys;
    for (const TNickNameRow& row : NickNameTable()) {
        EXPECT_TRUE(keys.insert(row.Name).second) << "duplicate key " << row.Name;
        EXPECT_NE(row.Name, row.NickName) << row.Name;
    }
}

TEST(GetNickName, EveryKeyGivesItsOwnValue) {
    for (const Expected::NickNameRow& row : Expected::NickNames) {
        EXPECT_EQ(GetNickName(std::string(row.Name)), row.NickName) << row.Name;
    }
}

struct NickNameCase {
    std::string Name;
    std::string Expected;
};

class GetNickNameCases : public ::testing::TestWithParam<NickNameCase> {};

TEST_P(GetNickNameCases, GivesExpectedResult) {
    EXPECT_EQ(GetNickName(GetParam().Name), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(NickNames, GetNickNameCases,
                         ::testing::Values(
                             // Listed names.
                             NickNameCase{"Андрей", "Дрон"}, NickNameCase{"Андрюха", "Дрон"},
                             NickNameCase{"Федор", "Федька"},
                             NickNameCase{"Ева", "Ева (красивое имя!)"},
                             // A value that is itself a key is not looked up again.
                             NickNameCase{"Макс", "Maxi"}, NickNameCase{"Максим", "Макс"},
                             NickNameCase{"Эдуард", "Эдик"}, NickNameCase{"Эдик", "Эд"},
                             NickNameCase{"Сергей", "Серёга"}, NickNameCase{"Серёга", "Серик"},
                             // Whole text, exact and case-sensitive: these are not keys.
                             NickNameCase{"андрей", "андрей"}, NickNameCase{"АНДРЕЙ", "АНДРЕЙ"},
                             NickNameCase{"Андрей ", "Андрей "}, NickNameCase{" Андрей", " Андрей"},
                             NickNameCase{"Андре", "Андре"}, NickNameCase{"Фёдор", "Фёдор"},
                             NickNameCase{"Лёха", "Лёха"}, NickNameCase{"", ""},
                             NickNameCase{" ", " "}, NickNameCase{"Не скажу", "Не скажу"}),
                         [](const auto& info) { return CaseName(info.param.Name); });

} // namespace
