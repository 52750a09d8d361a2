#include "CaseNames.h"
#include "NickNames.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The table exactly as the program must hold it, row by row in search order.
const std::vector<std::pair<std::string, std::string>> ExpectedRows{
    {"Андрей", "Дрон"},
    {"Андрюха", "Дрон"},
    {"Аня", "Анька"},
    {"Антон", "Тоша"},
    {"Антоха", "Тоша"},
    {"Борис", "Боря"},
    {"Вова", "Вован"},
    {"Вера", "Верка"},
    {"Вовка", "Вован"},
    {"Вовик", "Вован"},
    {"Вася", "Васёк"},
    {"Василий", "Васёк"},
    {"Витя", "Витёк"},
    {"Витька", "Витёк"},
    {"Веталя", "Витас"},
    {"Владимир", "Влад"},
    {"Гриша", "Гришка"},
    {"Дима", "Димьян"},
    {"Димка", "Димьян"},
    {"Дмитрий", "Димьян"},
    {"Даша", "Дашка"},
    {"Евгений", "Жека"},
    {"Ева", "Ева (красивое имя!)"},
    {"Женя", "Жека"},
    {"Жанна", "Жанка"},
    {"Зоя", "Зойка"},
    {"Иван", "Иванушка"},
    {"Ира", "Ирка"},
    {"Ирина", "Ирка"},
    {"Илья", "Иля"},
    {"Инна", "Ин-на"},
    {"Игорь", "Игорёк"},
    {"Коля", "Колян"},
    {"Николай", "Колян"},
    {"Катя", "Катюша"},
    {"Екатерина", "Катюша"},
    {"Ксюша", "Ксюха"},
    {"Ксенья", "Ксюха"},
    {"Лена", "Ленка"},
    {"Елена", "Ленка"},
    {"Лёня", "Лёнька"},
    {"Любовь", "Люба (Вера, Надежда, Любовь!)"},
    {"Леонид", "Лёнька"},
    {"Лёша", "Лёха"},
    {"Лох", "Лох (он и в Африке - лох)"},
    {"Алексей", "Лёха"},
    {"Маша", "Маруська"},
    {"Марья", "Маруська"},
    {"Максим", "Макс"},
    {"Макс", "Maxi"},
    {"Миша", "Мишутка"},
    {"Мотя", "Мотик"},
    {"Митя", "Митёк"},
    {"Настя", "Настюха"},
    {"Наташа", "Наташка"},
    {"Надежда", "Одежда (Вера, Надежда, Любовь!)"},
    {"Никита", "Некит"},
    {"Оля", "Олька"},
    {"Ольга", "Олька"},
    {"Петя", "Петька"},
    {"Рома", "Ромка"},
    {"Роман", "Ромик"},
    {"Рита", "Ритка"},
    {"Саша", "Шурик"},
    {"Саня", "Шурик"},
    {"Александр", "Санька"},
    {"Сергей", "Серёга"},
    {"Серёга", "Серик"},
    {"Света", "Светик"},
    {"Светлана", "Светик"},
    {"Светка", "Светик"},
    {"Стёпа", "Стёпик"},
    {"Степан", "Стёпик"},
    {"Таня", "Танюшка"},
    {"Татьяна", "Танюшка"},
    {"Федя", "Федька"},
    {"Федор", "Федька"},
    {"Эдик", "Эд"},
    {"Эдуард", "Эдик"},
    {"Юля", "Юлька"},
    {"Яна", "Янка"},
};

TEST(NickNameTable, HoldsEveryRowInOrder) {
    const auto table = NickNameTable();
    ASSERT_EQ(table.size(), ExpectedRows.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Name, ExpectedRows[i].first) << "row " << i;
        EXPECT_EQ(table[i].NickName, ExpectedRows[i].second) << "row " << i;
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
    for (const auto& [name, nickName] : ExpectedRows) {
        EXPECT_EQ(GetNickName(name), nickName) << name;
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
