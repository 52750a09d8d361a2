#pragma once

#include <QString>

// What screen readers are told of the program's controls: its windows are
// windows, and dialogs while shown as dialogs; the bevelled panel is a status
// bar named by its caption, each new caption announced; the text fields'
// text is one run, whole; the spin field has its value and bounds, and a
// pick-only list is named by its accessible name with the chosen item as its
// value and text; a memo's lines are its drawn lines. Call once Qt
// runs; calling again does nothing.
void UseProgramAccessibility();

// The text attributes of every text of the program, as screen readers read
// them: the language the text is in (the program speaks Russian whatever
// the session's locale).
QString ProgramTextAttributes();
