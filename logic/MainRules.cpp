#include "logic/MainRules.h"

#include "logic/MainTexts.h"
#include "logic/NickNames.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Advances a reply sequence: counts the reply and returns its text, or returns
// nothing once every text has been shown. A count outside the sequence (never
// produced by the program itself) is ignored the same way.
template <typename Counter, std::size_t Size>
std::optional<std::string_view> NextReply(Counter& shown,
                                          const std::array<std::string_view, Size>& replies) {
    if (std::cmp_less(shown, 0) || std::cmp_greater_equal(shown, Size)) {
        return std::nullopt;
    }
    ++shown;
    return replies[static_cast<std::size_t>(shown) - 1];
}

// "Не скажу" is what the field starts with, so it counts as no name at all.
bool IsName(const std::string& text) {
    return !text.empty() && text != MainTexts::NoName;
}

} // namespace

std::string NameGreeting(const std::string& name) {
    const std::string nickName = GetNickName(name);
    std::string greeting;
    if (nickName != name) {
        greeting.append(MainTexts::ListedGreetingFirst)
            .append(nickName)
            .append(MainTexts::ListedGreetingLast);
    } else {
        greeting.append(MainTexts::UnlistedGreetingFirst)
            .append(name)
            .append(MainTexts::UnlistedGreetingLast);
    }
    return greeting;
}

std::optional<std::string_view> AgeRemark(int age) {
    for (const TAgeRemark& remark : AgeRemarks) {
        if (remark.Low <= age && age <= remark.High) {
            return remark.Text;
        }
    }
    return std::nullopt;
}

namespace MainRules {

void FormCreate(TRunState& state, TMainWindowOps& window) {
    state.NameNagCount = 0;
    state.PanelClickCount = 0;
    state.MoveCount = 0;
    // The top-left corner goes to the middle of the window's own monitor, which
    // need not start at the desktop's origin.
    const TMonitorRect monitor = window.Monitor();
    state.HomeLeft = monitor.Left + monitor.Width / 2;
    state.HomeTop = monitor.Top + monitor.Height / 2;
    window.SetLeft(state.HomeLeft);
    window.SetTop(state.HomeTop);
    state.FirstAge = 0;
    state.MissedOk = false;
    state.DiagnosisShown = false;
}

void Edit1Change(TRunState& /*state*/, TMainWindowOps& window) {
    window.SetStatusCaption(NameGreeting(window.Name()));
}

void SpinEdit1Change(TRunState& /*state*/, TMainWindowOps& window) {
    if (const auto remark = AgeRemark(window.Age())) {
        window.SetStatusCaption(std::string(*remark));
    }
}

void Button1Click(TRunState& state, TMainWindowOps& window) {
    if (!IsName(window.Name())) {
        if (const auto reply = NextReply(state.NameNagCount, NameNagReplies)) {
            window.ShowMessage(std::string(*reply));
        }
        return;
    }
    const int age = window.Age();
    if (state.FirstAge == 0) {
        state.FirstAge = static_cast<std::uint8_t>(age);
    }
    if (age > 21) {
        window.ShowOfferModal();
        // The offer's rules mark the record once the diagnosis has shown.
        if (state.DiagnosisShown) {
            window.Close();
        }
    } else {
        window.ShowMessage(std::string(MainTexts::AgeRefusal));
    }
}

void Panel1Click(TRunState& state, TMainWindowOps& window) {
    if (const auto reply = NextReply(state.PanelClickCount, PanelReplies)) {
        window.ShowMessage(std::string(*reply));
    }
}

void Panel2Click(TRunState& state, TMainWindowOps& window) {
    window.ShowMessage(std::string(MainTexts::MissedOk));
    state.MissedOk = true;
}

void Timer1Timer(TRunState& state, TMainWindowOps& window) {
    if (window.Left() == state.HomeLeft && window.Top() == state.HomeTop) {
        return;
    }
    const auto reply = NextReply(state.MoveCount, MoveBackReplies);
    if (!reply) {
        return;
    }
    // No second tick may arrive while this reply is still on screen.
    window.SetTimerEnabled(false);
    window.ShowMessage(std::string(*reply));
    window.SetTimerEnabled(true);
    // After the last reply the window gives in and stays where it was put.
    if (std::cmp_less(state.MoveCount, MoveBackReplies.size())) {
        window.SetLeft(state.HomeLeft);
        window.SetTop(state.HomeTop);
    }
}

} // namespace MainRules
