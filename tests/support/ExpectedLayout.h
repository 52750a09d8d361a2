#pragma once

#include <functional>
#include <span>
#include <string_view>

// The windows' layouts as the tests expect them, written out once and
// independent of the program's layout files: where each control lies, so
// that a test can tell what a click at a point must hit without asking the
// program. Standard C++ only.
namespace Expected {

struct Placed {
    std::string_view Name;
    std::string_view Parent;      // empty: the window itself
    int Left, Top, Width, Height; // within the parent's client area
};

// Controls in creation order: a control created later lies above one
// created earlier.
inline constexpr Placed MainLayout[] = {
    {"Panel2", "", 112, 136, 89, 33},
    {"GroupBox1", "", 8, 8, 297, 57},
    {"Edit1", "GroupBox1", 24, 24, 249, 21},
    {"GroupBox2", "", 8, 72, 297, 57},
    {"SpinEdit1", "GroupBox2", 64, 24, 161, 22},
    {"Button1", "", 136, 138, 41, 25},
    {"Panel1", "", 0, 170, 312, 25},
};
inline constexpr int MainWidth = 312;
inline constexpr int MainHeight = 195;

inline constexpr Placed OfferLayout[] = {
    {"Memo1", "", 8, 8, 521, 313},
    {"GroupBox1", "", 144, 88, 233, 145},
    {"Button1", "GroupBox1", 48, 32, 121, 25},
    {"Button2", "GroupBox1", 48, 64, 121, 25},
    {"BitBtn1", "", 144, 328, 113, 25},
    {"BitBtn2", "", 264, 328, 113, 25},
};

inline constexpr Placed OptionsLayout[] = {
    {"GroupBox1", "", 40, 136, 105, 49}, {"BitBtn1", "GroupBox1", 16, 16, 75, 25},
    {"GroupBox2", "", 8, 8, 177, 57},    {"ComboBox1", "GroupBox2", 8, 24, 161, 21},
    {"GroupBox3", "", 8, 72, 177, 57},   {"ComboBox2", "GroupBox3", 8, 24, 161, 21},
};

inline constexpr Placed AboutLayout[] = {
    {"Label2", "", 16, 8, 90, 20},     {"Label1", "", 120, 8, 159, 20},
    {"Label3", "", 24, 40, 89, 20},    {"Label4", "", 128, 40, 130, 20},
    {"Label5", "", 88, 72, 114, 20},   {"Label6", "", 224, 120, 61, 13},
    {"BitBtn1", "", 104, 104, 81, 25},
};

// The name field takes at most this many characters.
inline constexpr int NameMaxLength = 32767;

// The spin field's arrow buttons, within the field: a 2-pixel frame, the up
// arrow above the down arrow at the right end, each half the inner height
// and 16 pixels wide.
struct SpinArrows {
    int Left, UpTop, DownTop, Width, Height;
};
inline constexpr SpinArrows SpinEdit1Arrows{161 - 2 - 16, 2, 2 + 9, 16, 9};

// The innermost control, visible as `visible` says, that a click at x, y of
// the window's client area hits; empty for the bare window.
inline std::string_view HitAt(std::span<const Placed> layout, int x, int y,
                              const std::function<bool(std::string_view)>& visible,
                              std::string_view parent = {}) {
    for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
        if (it->Parent != parent || !visible(it->Name))
            continue;
        if (x >= it->Left && x < it->Left + it->Width && y >= it->Top && y < it->Top + it->Height) {
            const std::string_view inner =
                HitAt(layout, x - it->Left, y - it->Top, visible, it->Name);
            return inner.empty() ? it->Name : inner;
        }
    }
    return {};
}

// Where a control lies within the window's client area.
inline Placed InWindow(std::span<const Placed> layout, std::string_view name) {
    for (const Placed& p : layout)
        if (p.Name == name) {
            if (p.Parent.empty())
                return p;
            const Placed parent = InWindow(layout, p.Parent);
            return {p.Name, {}, parent.Left + p.Left, parent.Top + p.Top, p.Width, p.Height};
        }
    return {};
}

} // namespace Expected
