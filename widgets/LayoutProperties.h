#pragma once

class QWidget;

// The settings that a window's layout gives the window and its controls as
// dynamic properties, beyond Qt's own:
//   FontPixels  (on the window or any control) font height in pixels
//   FontColor   (on the window or any control) text colour
//   AutoSize    (on a label) the label takes the size of its text when it is
//               first shown, once its font is known; a text that would run
//               past the window's right edge grows to the left instead.
// Fonts and colours take effect the moment the layout sets them, before the
// controls inside exist, so the controls inherit them and nothing is laid
// out twice.

// Call before the window's layout is loaded: from then on, the window and
// every control created in it apply FontPixels and FontColor as they are set.
void ApplyLayoutPropertiesAsSet(QWidget* window);

// Call once the layout is loaded: the labels marked AutoSize are sized when
// first shown, and properties set from now on are no longer watched.
void FinishLayoutProperties(QWidget* window);
