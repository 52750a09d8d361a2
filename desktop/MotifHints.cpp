/*
 * Works out new Motif hints for a window that may be neither moved nor minimised, whichever way
 * the old functions item is to be read: as a list of what is offered or of what is left out.
 */
#include "desktop/MotifHints.h"

namespace MotifHints {

namespace {

constexpr std::uint32_t FunctionsGiven = 1;
constexpr std::uint32_t FuncAll = 1;
constexpr std::uint32_t FuncResize = 2;
constexpr std::uint32_t FuncMove = 4;
constexpr std::uint32_t FuncMinimize = 8;
constexpr std::uint32_t FuncMaximize = 16;
constexpr std::uint32_t FuncClose = 32;
constexpr int Items = 5;

} // namespace

QList<std::uint32_t> WithoutMoveAndMinimise(const std::optional<QList<std::uint32_t>>& before) {
    QList<std::uint32_t> hints = before.value_or(QList<std::uint32_t>{});
    hints.resize(Items, 0);
    if (!(hints[0] & FunctionsGiven)) {
        hints[0] |= FunctionsGiven;
        hints[1] = FuncResize | FuncMaximize | FuncClose;
    } else if (hints[1] & FuncAll) {
        hints[1] |= FuncMove | FuncMinimize; // with "all", the bits name what is not
    } else {
        // 62, all five functions listed, becomes 50: resize, maximise and close.
        hints[1] &= ~(FuncMove | FuncMinimize);
    }
    return hints;
}

} // namespace MotifHints
