#pragma once

// Where the desktop runs no D-Bus session bus, the program must not start
// one: libdbus would launch a daemon that outlives the program. The bus is
// then named as one that cannot be reached. Call before Qt starts.
void KeepDBusFromStartingABus();
