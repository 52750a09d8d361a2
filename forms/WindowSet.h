#pragma once

// Creates the program's five windows in their fixed order, the main window
// first, so that all of them exist before the first event arrives; all of
// them carry the program's icon. Then tells each window the others it opens
// or asks: no window knows another's class.
void CreateWindowSet();
