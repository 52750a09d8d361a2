#include "TPanel.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::setCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    // Screen readers read the panel by its caption.
    setAccessibleName(caption);
    update();
}

void TPanel::setBevel(bool bevel) {
    FBevel = bevel;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    if (!FBevel && FCaption.isEmpty())
        return;
    QPainter painter(this);
    QRect inner = rect();
    if (FBevel) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
        qDrawShadePanel(&painter, inner, palette(), false, 1);
        inner.adjust(1, 1, -1, -1);
    }
    if (!FCaption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setClipRect(inner);
        // One line, centred; a caption wider than the panel is cut at both ends.
        const int width = painter.fontMetrics().horizontalAdvance(FCaption);
        const QRect line(inner.center().x() - width / 2, inner.top(), width, inner.height());
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, FCaption);
    }
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    FPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    FPressed = false;
    event->accept();
    if (click)
        emit OnClick();
}
