#include "TPanel.h"

#include "Announcement.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {

// The middle of a caption far wider than the panel: a centred caption shows
// its middle only, and hardly any visible character is narrower than half a
// pixel, so two characters per pixel are more than can show. The cut keeps
// surrogate pairs and combining marks whole.
QString VisibleMiddle(const QString& caption, int width) {
    const qsizetype keep = 2 * static_cast<qsizetype>(width) + 16;
    if (caption.size() <= keep)
        return caption;
    qsizetype start = (caption.size() - keep) / 2;
    qsizetype end = start + keep;
    const auto insideCluster = [&](qsizetype i) {
        return caption[i].isLowSurrogate() || caption[i].isMark();
    };
    while (start < end && insideCluster(start))
        ++start;
    while (end < caption.size() && insideCluster(end))
        ++end;
    return caption.mid(start, end - start);
}

} // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::setCaption(const QString& caption) {
    if (caption == FCaption)
        return;
    FCaption = caption;
    FShownWidth = -1;
    // Screen readers read the panel by its caption, and hear each new
    // caption of the bevelled one, where the program answers the user.
    setAccessibleName(caption);
    if (FBevel && QAccessible::isActive()) {
        if (!FAnnouncement)
            FAnnouncement = new TAnnouncement(this);
        FAnnouncement->Announce(caption);
    }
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
        if (FShownWidth < 0) {
            FShown = VisibleMiddle(FCaption, inner.width());
            FShownWidth = painter.fontMetrics().horizontalAdvance(FShown);
        }
        const QRect line(inner.center().x() - FShownWidth / 2, inner.top(), FShownWidth,
                         inner.height());
        painter.drawText(line, Qt::AlignCenter | Qt::TextSingleLine, FShown);
    }
}

void TPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        FShownWidth = -1;
    QWidget::changeEvent(event);
}

void TPanel::resizeEvent(QResizeEvent* event) {
    FShownWidth = -1;
    QWidget::resizeEvent(event);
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
