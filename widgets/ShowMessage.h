#pragma once

#include <QString>

// A modal box with the application's title, the text and one OK button, no
// icon, centred on the screen. Returns once the user has dismissed it.
void ShowMessage(const QString& text);
