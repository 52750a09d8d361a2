#include "widgets/Announcement.h"

#include <QAccessible>

TAnnouncement::TAnnouncement(QWidget* owner) : QWidget(owner) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    hide();
}

void TAnnouncement::Announce(const QString& text) {
    // Without a listener there is no one to tell, and nothing is done.
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    setAccessibleName(text);
    // Appearing is what is spoken: hidden first, so that each text appears.
    hide();
    show();
}
