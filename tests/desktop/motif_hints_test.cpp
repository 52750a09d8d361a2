// The Motif hints that hold a window in place: it offers neither moving nor
// minimising, and every other function as it did.

#include "desktop/MotifHints.h"

#include <gtest/gtest.h>

namespace {

using MotifHints::WithoutMoveAndMinimise;

constexpr std::uint32_t FunctionsGiven = 1, DecorationsGiven = 2;
constexpr std::uint32_t All = 1, Resize = 2, Move = 4, Minimise = 8, Maximise = 16, Close = 32;
constexpr std::uint32_t Functions[] = {Resize, Move, Minimise, Maximise, Close};

// Whether a window manager reading `hints` offers `function`: every one
// where the hints name no functions; with "all", those not named.
bool Offers(const QList<std::uint32_t>& hints, std::uint32_t function) {
    if (hints.size() < 2 || !(hints[0] & FunctionsGiven))
        return true;
    return (hints[1] & All) ? !(hints[1] & function) : (hints[1] & function) != 0;
}

TEST(MotifHintsTest, AHeldWindowOffersNoMoveNorMinimiseAndTheRestAsBefore) {
    struct TCase {
        const char* Name;
        std::optional<QList<std::uint32_t>> Before;
    } const cases[] = {
        {"no hints", std::nullopt},
        {"decorations only", QList<std::uint32_t>{DecorationsGiven, 0, 0x7e, 0, 0}},
        {"functions listed", QList<std::uint32_t>{FunctionsGiven, Move | Resize | Close, 0, 0, 0}},
        {"all but maximising", QList<std::uint32_t>{FunctionsGiven, All | Maximise, 0, 0, 0}},
        {"all", QList<std::uint32_t>{FunctionsGiven, All}},
        {"none at all", QList<std::uint32_t>{FunctionsGiven, 0, 0, 0, 0}},
        {"already held", QList<std::uint32_t>{FunctionsGiven, Resize | Close, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        const QList<std::uint32_t> before = c.Before.value_or(QList<std::uint32_t>{});
        const QList<std::uint32_t> held = WithoutMoveAndMinimise(c.Before);
        ASSERT_EQ(held.size(), 5) << c.Name;
        for (const std::uint32_t function : Functions) {
            const bool kept = function != Move && function != Minimise && Offers(before, function);
            EXPECT_EQ(Offers(held, function), kept) << c.Name << ", function " << function;
        }
    }
}

TEST(MotifHintsTest, HoldingLeavesTheDecorationsInputModeAndStatus) {
    const QList<std::uint32_t> before = {DecorationsGiven | 4 | 8, 0, 0x7e, 2, 1};
    const QList<std::uint32_t> held = WithoutMoveAndMinimise(before);
    EXPECT_EQ(held[0], before[0] | FunctionsGiven);
    EXPECT_EQ(held.mid(2), before.mid(2));
}

} // namespace
