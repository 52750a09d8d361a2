#include "widgets/TPanel.h"

#include "widgets/Announcement.h"

#include <QAccessible>
#include <QFontInfo>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLine>
#include <qdrawutil.h>

#include <algorithm>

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

// Characters that QPainter::drawText draws otherwise than a text layout does:
// tabs and line breaks become spaces, a line separator starts another line,
// U+009C separates alternative texts of different lengths.
bool DrawnAsText(QChar c) {
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\r':
    case 0x9c:
    case QChar::LineSeparator:
    case QChar::ParagraphSeparator:
        return true;
    default:
        return false;
    }
}

// Where QTextLine::draw puts the glyphs of a line drawn at `origin`: it cuts
// the origin to a whole 1/64 pixel, towards zero, and adds the advances to
// that. Glyph runs drawn from this origin land on the same 1/64 pixels.
QPointF LineOrigin(const QPointF& origin) {
    const auto cut = [](qreal at) { return static_cast<int>(at * 64) / 64.0; };
    return {cut(origin.x()), cut(origin.y())};
}

// How far a glyph's ink may reach beyond its place on the line, in ems:
// glyphs with their pen position this far outside the visible part draw
// nothing in it.
constexpr int InkReachEms = 3;

// Picking the glyphs that can show costs more than drawing a line whole
// unless most of the line is hidden: a line wider than this many times the
// visible part.
constexpr int HiddenMostlyBeyond = 2;

// Whether any character of `text` is written right to left, where the
// characters shown side by side need not follow one another in the text.
bool HasRightToLeft(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            return false;
        }
    });
}

// The glyphs of `line`, drawn at `origin`, whose pen positions lie between
// `left` and `right`, where ink can reach the clip between those edges. Text
// written left to right only is asked for the characters between the two
// edges alone, not for the places of all the others.
void DrawGlyphsBetween(QPainter& painter, const QTextLine& line, const QPointF& origin, qreal left,
                       qreal right, bool leftToRightOnly) {
    int from = -1;
    int length = -1;
    if (leftToRightOnly) {
        from = line.xToCursor(left - origin.x(), QTextLine::CursorOnCharacter);
        const int to = line.xToCursor(right - origin.x(), QTextLine::CursorOnCharacter);
        length = to - from + 1;
    }
    for (QGlyphRun run : line.glyphRuns(from, length)) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> shownGlyphs;
        QList<QPointF> shownPositions;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const qreal x = origin.x() + positions[i].x();
            if (x < left || x > right)
                continue;
            shownGlyphs.append(glyphs[i]);
            shownPositions.append(positions[i]);
        }
        if (shownGlyphs.isEmpty())
            continue;
        run.setGlyphIndexes(shownGlyphs);
        run.setPositions(shownPositions);
        painter.drawGlyphRun(origin, run);
    }
}

} // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setBevel(FBevel);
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
    update(CaptionArea());
}

void TPanel::setBevel(bool bevel) {
    FBevel = bevel;
    // A bevelled panel paints every pixel of itself, so a new caption
    // repaints the panel alone and not the window behind it first.
    setAttribute(Qt::WA_OpaquePaintEvent, bevel);
    update();
}

// What the window would have painted behind the panel: the background of the
// nearest widget that paints one.
QBrush TPanel::BackgroundBehind() const {
    const QWidget* below = parentWidget();
    while (below && !below->isWindow() && !below->autoFillBackground())
        below = below->parentWidget();
    return below ? below->palette().brush(below->backgroundRole()) : palette().window();
}

QRect TPanel::CaptionArea() const {
    return FBevel ? rect().adjusted(2, 2, -2, -2) : rect();
}

void TPanel::paintEvent(QPaintEvent* event) {
    if (!FBevel && FCaption.isEmpty())
        return;
    QPainter painter(this);
    const QRect inner = CaptionArea();
    // A new caption repaints the area inside the bevel only.
    if (FBevel && !inner.contains(event->rect())) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        qDrawShadePanel(&painter, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
    if (FBevel)
        painter.fillRect(inner, BackgroundBehind());
    if (!FCaption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setClipRect(inner);
        DrawCaption(painter, inner);
    }
}

void TPanel::LayOutCaption(int width) {
    const QString shown = VisibleMiddle(FCaption, width);
    FShown.setText(shown);
    FDrawnByQt = std::any_of(shown.cbegin(), shown.cend(), DrawnAsText);
    FRightToLeft = HasRightToLeft(shown);
    if (FDrawnByQt) {
        FShownWidth = fontMetrics().horizontalAdvance(shown);
        return;
    }
    FShown.setFont(font());
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(layoutDirection());
    FShown.setTextOption(option);
    FShown.setCacheEnabled(true);
    FShown.beginLayout();
    QTextLine line = FShown.createLine();
    line.setLineWidth(0x01000000); // never wraps
    line.setPosition(QPointF(0, 0));
    FShown.endLayout();
    FShownWidth = qRound(line.horizontalAdvance());
}

// One line, centred; a caption wider than the panel is cut at both ends. The
// line is placed as QPainter::drawText(rect, Qt::AlignCenter, text) places
// it in a rectangle of the text's own width centred in the panel, and clipped
// to that rectangle where it reaches beyond it, so the caption looks the same
// as drawn by Qt, pixel for pixel.
void TPanel::DrawCaption(QPainter& painter, const QRect& inner) {
    if (FShownWidth < 0)
        LayOutCaption(inner.width());
    const QRect box(inner.center().x() - FShownWidth / 2, inner.top(), FShownWidth, inner.height());
    if (FDrawnByQt) {
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, FShown.text());
        return;
    }
    const QTextLine line = FShown.lineAt(0);
    // QTextLine::height() rounds up; drawText centres the exact height.
    const qreal height = line.ascent() + line.descent();
    const qreal top = (box.height() - height) / 2;
    const qreal boundsLeft = (box.width() - line.naturalTextWidth()) / 2;
    const QRectF bounds(box.x() + boundsLeft, box.y() + top, line.naturalTextWidth(), height);
    const bool clip = !QRectF(box).contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    const qreal left = (box.width() - line.horizontalAdvance()) / 2;
    const QPointF origin(box.x() + left, box.y() + top);
    const QRect shown = box.intersected(inner);
    if (line.naturalTextWidth() <= HiddenMostlyBeyond * shown.width()) {
        line.draw(&painter, origin);
    } else {
        // A caption far wider than the panel: only the glyphs that can reach
        // the inside of the bevel are drawn, not the hundreds the clip hides.
        const qreal reach = InkReachEms * QFontInfo(font()).pixelSize();
        DrawGlyphsBetween(painter, line, LineOrigin(origin), shown.left() - reach,
                          shown.right() + 1 + reach, !FRightToLeft);
    }
    if (clip)
        painter.restore();
}

void TPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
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
