#pragma once

class QWidget;

// Labels of the window marked AutoSize take the size of their text when the
// window is first shown, once their fonts are known. A text that would run
// into the next label on its line moves that label right; one that would
// run past the window's right edge grows to the left instead.
void SizeLabelsWhenShown(QWidget* window);
