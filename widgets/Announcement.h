#pragma once

#include <QString>
#include <QWidget>

// What a screen reader is to say at once, whatever has the keyboard focus: an
// object of notification role inside its owner that appears anew with each
// text. Screen readers speak a notification as it appears; the name changes
// of an object that is not the focus they keep quiet about. Nothing of it is
// drawn, and it takes neither the focus nor clicks.
class TAnnouncement : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncement(QWidget* owner);

    // Says the text, if anyone listens and the owner is on the screen.
    void Announce(const QString& text);
};
