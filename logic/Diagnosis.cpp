/*
 * Turns the record of what the user did, the name, the age and the two choices into the lines of
 * the diagnosis. BuildDiagnosis goes through the topics in a fixed order and glues each line
 * together from constant pieces. The limits for panel clicks and window moves come from the reply
 * tables, so changing those tables also changes which pieces are chosen. Nothing is kept between
 * calls, and the run state is only read.
 */
#include "logic/Diagnosis.h"

#include "logic/MainTexts.h"
#include "logic/NickNames.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace {

// The pieces of the diagnosis, numbered in the order they can appear.
constexpr std::string_view D1 =
    "Да. Как и все, ты стремишься посмотреть что-то особенное... Порой даже не очень хорошее.";
constexpr std::string_view D2 =
    "Однако, надо учесть, что ты сначала нажал \"Отмена\". Ты наверное не очень то был уверен "
    "стоит ли тебе смотреть. Что это? Культурность, или просто в комнату зашла мама. ААА?";
// A piece that begins with a space continues a line already begun, so it is appended to that line
// and not added as one of its own.
constexpr std::string_view D3 = " А может у тебя просто руки дрожат и ты скосил?";
constexpr std::string_view D4 =
    " К тому же ты не смог попасть по кнопке \"OK\" в первом меню... Да! Ты наверное косой!..";
constexpr std::string_view D5 = "Да, кстати. Спросить можно: Ты косой? Почему по \"OK\" в первом "
                                "меню не попал? Извини, если ошибаюсь, но выглядит так.";
constexpr std::string_view D6 =
    "И всё же! Зачем так рваться в бой? Не подошёл ведь по возрасту и всё равно лезишь!";
constexpr std::string_view D7 = " И лет тебе ";
constexpr std::string_view D8 = ", наверное. Думаешь я не понимаю, что тебе на самом деле не ";
constexpr std::string_view D9 = "?";
// The text names the age 16, so it must change together with the test for 16 in BuildDiagnosis.
constexpr std::string_view D10 = " Хотя, ты, возможно, пофигист, т. к. даже оставил возраст как он "
                                 "и был написан сначала (16 лет).";
constexpr std::string_view D11 = " Или ты просто так спешил (\"А что там дальше, после OK?\"), что "
                                 "совсем забыл о возрасте. Куда спешил то!!!";
constexpr std::string_view D12 =
    "Да, и зачем было щупать мою панельку внизу окна! Тебе что, нравится так?";
constexpr std::string_view D13 =
    " А что, когда я пригрозил тебе ты сразу испугался и не стал испытывать судьбу? С одной "
    "стороны - мудро (зачем рисковать?), с дрогой - трусливо.";
constexpr std::string_view D14 = " И всё же, ты не перестал щёлкать по мне, когда я пригрозил. "
                                 "Смело! Но, возможно, неоправданно.";
constexpr std::string_view D15 =
    "Похоже, что ты любишь подстроить всё под себя (двигать окно программы вздумал!), но тебе не "
    "хватает терпенья. Иначе бы ты добился своего.";
constexpr std::string_view D16 =
    "Ты, я вижу, добиваешься своего (всё же подвинул окно программы куда захотел).";
constexpr std::string_view D17 =
    "Ты быстр, поэтому невнимателен: если бы ты не брал напролом, то заметил бы ряд интересных "
    "особенностей в первом меню. В следующий раз обязательно попробуй, пощёлкай и др.";
constexpr std::string_view D18 = "И не верится мне почему-то что тебе ";
constexpr std::string_view D19 =
    " лет. Вполне возможно, что тебе не больше девятнадцати, а ты мне мозги пудришь...";
constexpr std::string_view D20 = "А то, что тебе ";
constexpr std::string_view D21 = "... - ну это ты уж круто загнул!!!";
constexpr std::string_view D22 =
    "Что ж, похвально, что ты не выбрал для просмотра самую нехорошую коллекцию рисунков. Но, быть "
    "может, ты просто решил оставить этот лакомый кусочек на потом?";
constexpr std::string_view D23 =
    "Правильно: что на самую первую коллекцию рисунков смотреть? Там ничего интересного нет - "
    "подумал ты и выбрал коллекцию №2. Постыдись!";
constexpr std::string_view D24 = "Эх ты! Самую непристойную коллекцию выбрал. Вот мой совет: если "
                                 "у тебя всегда так, обратись к врачу.";
constexpr std::string_view D25 =
    "Маленькие пиктограммы? Очень рад, что ты не намерен всё рассмотреть детально.";
constexpr std::string_view D26 = "Хорошо, кстати, что не самые большие картинки выбрал...";
constexpr std::string_view D27 =
    "Что, поглазеть захотелось? Выбирает он тут, понимаешь ли, \"Увеличенно (X2)!\"";
constexpr std::string_view D28 = "Тестировался: \"";
constexpr std::string_view D29 = "\"";
constexpr std::string_view StrangeName = " (странное имя)";

// The window gives in with its last move-back reply and stays where it was put.
constexpr int MovesToWin = static_cast<int>(MoveBackReplies.size());

// The place in each array is the list's row, counted from 0: row 1 gives D23, which speaks of
// collection №2. Reordering the rows of a list means reordering its array.
constexpr std::array<std::string_view, 3> CollectionLines{D22, D23, D24};
constexpr std::array<std::string_view, 3> SizeLines{D25, D26, D27};

std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

// The panel count at which the user was threatened: the threat's place among
// the panel replies, counted from 1.
int ThreatClicks() {
    // A threat found at index 4 gives 5. Were it not in the table, find would return the end and
    // the result would be one more than the number of replies.
    const auto threat = std::find(PanelReplies.begin(), PanelReplies.end(), MainTexts::PanelThreat);
    return static_cast<int>(threat - PanelReplies.begin()) + 1;
}

// An index outside the array, such as the -1 of a list with nothing picked, adds no line.
void AddChoice(std::vector<std::string>& lines, const std::array<std::string_view, 3>& choiceLines,
               int index) {
    if (index >= 0 && index < static_cast<int>(choiceLines.size())) {
        lines.emplace_back(choiceLines[static_cast<std::size_t>(index)]);
    }
}

} // namespace

// With both indexes from 0 to 2 the result has 6 to 9 lines. The opening, two choices, the empty
// line and the name make 5; the panel and the moves add one or two, or D17 stands in for both; the
// cancel or missed OK topic and the age topic add at most one each.
std::vector<std::string> BuildDiagnosis(const TRunState& state, const std::string& name, int age,
                                        int collectionIndex, int sizeIndex) {
    std::vector<std::string> lines;
    const int firstAge = state.FirstAge;
    const std::string firstAgeText = std::to_string(firstAge);

    lines.emplace_back(D1);

    // Pressing cancel and missing OK share one line, with D4 as its ending; D5 is the wording for
    // a missed OK alone.
    if (state.CancelPressed) {
        std::string line = Join({D2, D3});
        if (state.MissedOk) {
            line.append(D4);
        }
        lines.push_back(line);
    } else if (state.MissedOk) {
        lines.emplace_back(D5);
    }

    // Refused at first: the age now shown is not believed.
    if (firstAge <= 21) {
        // A first age of 18 and a present age of 25 give D6, then "И лет тебе 18", and the 25 goes
        // between D8 and the question mark.
        std::string line = Join({D6, D7, firstAgeText, D8, std::to_string(age), D9});
        if (firstAge == 16) {
            line.append(D10).append(D11);
        }
        lines.push_back(line);
    }

    // A count beyond the threat counts as going on after it.
    const int panelClicks = state.PanelClickCount;
    const int threatClicks = ThreatClicks();
    // The highest count is tested first. If the threat were the fifth reply, 6 clicks or more
    // would give D14, exactly 5 would give D13, 1 to 4 only D12, and 0 no line.
    if (panelClicks >= threatClicks + 1) {
        lines.push_back(Join({D12, D14}));
    } else if (panelClicks == threatClicks) {
        lines.push_back(Join({D12, D13}));
    } else if (panelClicks > 0) {
        lines.emplace_back(D12);
    }

    // Any non-zero count short of winning, even one the program never makes,
    // counts as giving up.
    if (state.MoveCount >= MovesToWin) {
        lines.emplace_back(D16);
    } else if (state.MoveCount != 0) {
        lines.emplace_back(D15);
    }

    // Holds just when neither of the two topics above has added a line.
    if (panelClicks == 0 && state.MoveCount == 0) {
        lines.emplace_back(D17);
    }

    // This cannot meet the refusal above, which needs a first age of 21 or less; first ages from
    // 22 to 30 get neither line. An unchanged 40 gets D18 and D19 around the number, and an
    // unchanged 96 also gets D20 and D21.
    if (age == firstAge && firstAge > 30) {
        std::string line = Join({D18, firstAgeText, D19});
        if (firstAge >= 96) {
            line.append(Join({D20, firstAgeText, D21}));
        }
        lines.push_back(line);
    }

    AddChoice(lines, CollectionLines, collectionIndex);
    AddChoice(lines, SizeLines, sizeIndex);

    // The empty line sets the name apart and is always the last but one.
    lines.emplace_back();

    const std::string nickName = GetNickName(name);
    std::string nameLine = Join({D28, nickName, D29});
    // GetNickName gives back an unlisted name unchanged, so an equal result marks the name as
    // strange. A listed name whose nickname was the same text would be marked too.
    if (nickName == name) {
        nameLine.append(StrangeName);
    }
    lines.push_back(nameLine);

    return lines;
}
