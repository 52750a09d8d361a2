#include "LayoutProperties.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <algorithm>

namespace {

void SizeToText(QLabel* label) {
    const int designedRight = label->geometry().right();
    label->adjustSize();
    const QWidget* parent = label->parentWidget();
    if (parent && label->geometry().right() >= parent->width())
        label->move(std::max(0, designedRight + 1 - label->width()), label->y());
}

// Sizes a label at its first show and then lets it go.
class TLabelSizer final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            SizeToText(static_cast<QLabel*>(watched));
        }
        return false;
    }
};

} // namespace

void SizeLabelsWhenShown(QWidget* window) {
    TLabelSizer* sizer = nullptr;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->property("AutoSize").toBool())
            continue;
        if (!sizer)
            sizer = new TLabelSizer(window);
        label->installEventFilter(sizer);
    }
}
