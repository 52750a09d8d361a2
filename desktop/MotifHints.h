#pragma once

#include <QList>

#include <cstdint>
#include <optional>

// The Motif hints (_MOTIF_WM_HINTS) as window managers still read them:
// flags, functions, decorations, input mode, status. Only the functions
// matter here: the window manager's moves and buttons that a window offers.
namespace MotifHints {

// The hints that take moving and minimising away from a window whose hints
// were `before` (nothing where it had none), and leave all else as it was.
QList<std::uint32_t> WithoutMoveAndMinimise(const std::optional<QList<std::uint32_t>>& before);

} // namespace MotifHints
