/*
 * Applies a layout's font and colour settings the moment each is set as a dynamic property. An
 * event filter on the window spreads to the widgets added beneath it, and the property changes it
 * sees go through ApplyProperty. The watch lasts from ApplyLayoutPropertiesAsSet to
 * FinishLayoutProperties, which then hands over to the label sizing.
 */
#include "widgets/LayoutProperties.h"

#include "widgets/AutoSizeLabels.h"

#include <QChildEvent>
#include <QColor>
#include <QDynamicPropertyChangeEvent>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace {

void ApplyProperty(QWidget* widget, const QByteArray& name) {
    if (name == "FontPixels") {
        QFont font = widget->font();
        font.setPixelSize(widget->property(name).toInt());
        widget->setFont(font);
    } else if (name == "FontColor") {
        const QColor colour = widget->property(name).value<QColor>();
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        widget->setPalette(palette);
    }
}

// Watches a window while its layout is loaded: each control is watched from
// its creation, and each property is applied as it is set.
class TPropertyWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A child widget gets the same filter, so its own children are caught in turn, at any
        // depth.
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType())
                child->installEventFilter(this);
        } else if (event->type() == QEvent::DynamicPropertyChange && watched->isWidgetType()) {
            ApplyProperty(static_cast<QWidget*>(watched),
                          static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName());
        }
        // False lets the event go on to the widget itself.
        return false;
    }
};

} // namespace

void ApplyLayoutPropertiesAsSet(QWidget* window) {
    window->installEventFilter(new TPropertyWatch(window));
}

void FinishLayoutProperties(QWidget* window) {
    if (auto* watch = window->findChild<TPropertyWatch*>(QString(), Qt::FindDirectChildrenOnly)) {
        window->removeEventFilter(watch);
        for (QWidget* control : window->findChildren<QWidget*>())
            control->removeEventFilter(watch);
        delete watch;
    }
    // SizeLabelsWhenShown collects the labels whose AutoSize is already set, so the layout must be
    // complete by now.
    SizeLabelsWhenShown(window);
}
