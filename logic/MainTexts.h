#pragma once

#include <array>
#include <string_view>

// The texts of the main window, as data, in the order the program shows them.

extern const std::array<std::string_view, 10> NameNagReplies;
extern const std::array<std::string_view, 14> PanelReplies;
// Timer1Timer compares MoveCount with this size: at 7 the window is no longer sent home.
extern const std::array<std::string_view, 7> MoveBackReplies;

struct TAgeRemark {
    int Low;  // inclusive
    int High; // inclusive
    std::string_view Text;
};
// AgeRemark returns the first row that holds the age.
extern const std::array<TAgeRemark, 12> AgeRemarks;

namespace MainTexts {
inline constexpr std::string_view NoName = "Не скажу";
inline constexpr std::string_view ListedGreetingFirst = "А! ";
inline constexpr std::string_view ListedGreetingLast = ", это же ты!!!";
inline constexpr std::string_view UnlistedGreetingFirst = "Итак, зовут тебя \"";
inline constexpr std::string_view UnlistedGreetingLast = "\"!";
inline constexpr std::string_view AgeRefusal =
    "Внимание! Информация дальнейшая вам не может быть доступна из-за возраста. К дальнейшему "
    "просмотру допустимы лица, строго старше 21 года!";
inline constexpr std::string_view MissedOk = "Косой! По кнопке попасть не можешь!";
// The status panel's threat among its replies; the diagnosis tells whether the
// user stopped at it or went on.
inline constexpr std::string_view PanelThreat =
    "Это последнее предупреждение! Ты ещё не знаешь, что я могу сделать! Не щёлкай!!!";
} // namespace MainTexts
