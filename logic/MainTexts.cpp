#include "logic/MainTexts.h"

// Shown one after another when OK is pressed without a name.
const std::array<std::string_view, 10> NameNagReplies{
    "Как тебя зовут?",
    "Слушай! Не дури. Как тебя зовут?",
    "Хватит! Имя пиши",
    "Пиши давай!!!",
    "Имя своё знаешь?\?!", // "\?" keeps "??!" from reading as a trigraph
    "У тебя все дома? Имя помнишь?",
    "Ты внатуре уже достал! Имя гони!",
    "Допросишься ведь!",
    "Ещё раз и... комп пожалей...",
    "Достал! С тобой не договориться!",
};

// Shown one after another when the status panel is clicked; the diagnosis
// remembers the threat.
const std::array<std::string_view, 14> PanelReplies{
    "Ненадо! Не щёлкай по мне.",
    "Хорош уже щёлкать по мне!",
    "Достал ощупывать!",
    "Иди подружку пощупай!!!",
    "Ты чё, а???",
    "Неугомонный?",
    "Ишь, игривый попался!",
    "Всё! Повесилился и хватит!",
    "Отвали, дурак!",
    "Чё, даун, а?",
    "Напросишься ведь",
    "Пожалеешь!",
    MainTexts::PanelThreat,
    "Иди полечись!",
};

// Shown one after another when the return timer finds the window moved; after
// the last one the window is left where the user put it.
const std::array<std::string_view, 7> MoveBackReplies{
    "Не. Мне там было удобнее.",
    "Правда! Здесь удобнее.",
    "Хватит. Не таскай меня",
    "Я устала возвращаться обратно.",
    "Не надо!",
    "Я очень устала вставать на место. Отстань!",
    "Вот дурак! Фиг с тобой!",
};

// The status-panel remark for an age; nothing below 0 or above 150.
const std::array<TAgeRemark, 12> AgeRemarks{{
    {0, 12, "Ты садик уже закончил???"},
    {13, 15, "Рости репа большая и толстая!"},
    {16, 17, "Впереди ВУЗ..."},
    {18, 22, "Подросток..."},
    {23, 35, "Начало жизни..."},
    {36, 40, "Живём потихоньку"},
    {41, 50, "ЭЭХ, Времена были!"},
    {51, 70, "Стареем..."},
    {71, 99, "Старость не в радость!"},
    {100, 100, "И ещё сто проживёшь!!!"},
    {101, 149, "Ты долгожитель?"},
    {150, 150, "Ну ты даёшь!!!"},
}};
