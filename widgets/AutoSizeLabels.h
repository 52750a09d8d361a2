#pragma once

class QWidget;

// Labels of the window marked AutoSize take the size of their text when the
// window is first shown, once their fonts are known, and keep their designed
// places. A line whose texts would run into each other (closer than two
// spaces) or past the window's right edge is drawn with its letters closer,
// then smaller, until it fits.
void SizeLabelsWhenShown(QWidget* window);
