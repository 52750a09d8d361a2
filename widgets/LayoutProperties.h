#pragma once

class QWidget;

// Labels of the window marked AutoSize take the size of their text when they
// are first shown, once their font is known. A text that would run past the
// window's right edge grows to the left instead.
void SizeLabelsWhenShown(QWidget* window);
