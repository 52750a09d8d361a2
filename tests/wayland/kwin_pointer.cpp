// A pointer for KWin's Wayland session, made through KWin's own fake-input
// protocol (org_kde_kwin_fake_input, the one KDE Connect's remote input
// uses). xdotool's pointer only reaches XWayland's windows, never the title
// bars KWin draws around them; this is KWin's own pointer, moved as a hand
// moves a mouse.
//
// Reads one command a line from standard input and answers each with "ok"
// once KWin has taken it:
//   move DX DY    relative motion, in pixels
//   down | up     the left button
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "fake-input-client-protocol.h"

namespace {

org_kde_kwin_fake_input* FakeInput = nullptr;

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0)
        FakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 1));
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener RegistryListener{Global, GlobalRemoved};

} // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin_pointer: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, nullptr);
    wl_display_roundtrip(display);
    if (FakeInput == nullptr) {
        std::fprintf(stderr, "kwin_pointer: the compositor offers no org_kde_kwin_fake_input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(FakeInput, "Morvisk tests", "a title-bar drag");

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "move") {
            double dx = 0, dy = 0;
            words >> dx >> dy;
            org_kde_kwin_fake_input_pointer_motion(FakeInput, wl_fixed_from_double(dx),
                                                   wl_fixed_from_double(dy));
        } else if (command == "down" || command == "up") {
            org_kde_kwin_fake_input_button(FakeInput, BTN_LEFT,
                                           command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                             : WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            std::fprintf(stderr, "kwin_pointer: unknown command '%s'\n", line.c_str());
            return 2;
        }
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "kwin_pointer: the compositor closed the connection\n");
            return 1;
        }
        std::cout << "ok" << std::endl;
    }
    org_kde_kwin_fake_input_destroy(FakeInput);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
