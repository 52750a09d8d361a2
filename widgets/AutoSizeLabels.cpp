#include "widgets/AutoSizeLabels.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace {

int Space(const QLabel* label) {
    return label->fontMetrics().horizontalAdvance(u' ');
}

// Whether one line of labels, sized to their texts at their designed places,
// fits: each ends two spaces before the next begins, so that columns read as
// columns, and the last stays off the parent's right edge by the line's
// designed margin (at most 8 pixels).
bool LineFits(const QList<QLabel*>& line, const QList<QRect>& designed) {
    const int width = line.first()->parentWidget()->width();
    const int margin =
        std::max(0, std::min({8, designed.first().left(), width - 1 - designed.last().right()}));
    for (qsizetype k = 0; k < line.size(); ++k) {
        line[k]->adjustSize();
        line[k]->move(designed[k].topLeft());
        const int limit = k + 1 < line.size() ? designed[k + 1].left() - 1 - 2 * Space(line[k])
                                              : width - 1 - margin;
        if (line[k]->geometry().right() > limit)
            return false;
    }
    return true;
}

// The letters of a line drawn closer, or once they are as close as is
// readable, a pixel smaller and at their own spacing again: each step for
// the whole line, so that its labels stay alike. False once they are as
// small as is readable.
bool Tighten(const QList<QLabel*>& line) {
    constexpr qreal tightest = -1.0; // pixels between letters
    constexpr int smallest = 7;      // pixels
    const bool closer = line.first()->font().letterSpacing() > tightest;
    if (!closer && std::any_of(line.begin(), line.end(), [](const QLabel* label) {
            return label->font().pixelSize() <= smallest;
        }))
        return false;
    for (QLabel* label : line) {
        QFont font = label->font();
        if (closer) {
            font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() - 0.5);
        } else {
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
            font.setPixelSize(font.pixelSize() - 1);
        }
        label->setFont(font);
    }
    return true;
}

// Sizes the labels to their texts, line by line (labels of one parent side
// by side), each at its designed place. A line that does not fit so is
// drawn tighter until it does. With the designed faces nothing changes.
void SizeToTexts(const QList<QLabel*>& labels) {
    QList<QLabel*> left = labels;
    while (!left.isEmpty()) {
        const QLabel* first = left.first();
        QList<QLabel*> line;
        for (QLabel* label : left)
            if (label->parentWidget() == first->parentWidget() &&
                label->y() <= first->geometry().bottom() &&
                first->y() <= label->geometry().bottom())
                line.append(label);
        for (QLabel* label : line)
            left.removeOne(label);
        std::sort(line.begin(), line.end(),
                  [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
        QList<QRect> designed;
        for (const QLabel* label : line)
            designed.append(label->geometry());
        while (!LineFits(line, designed) && Tighten(line)) {
        }
    }
}

// Sizes the labels at the window's first show, once their fonts are known,
// and then lets them go.
class TLabelSizer final : public QObject {
public:
    TLabelSizer(QWidget* window, QList<QLabel*> labels)
        : QObject(window), FWindow(window), FLabels(std::move(labels)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWindow && event->type() == QEvent::Show) {
            FWindow->removeEventFilter(this);
            SizeToTexts(FLabels);
        }
        return false;
    }

private:
    QWidget* FWindow;
    QList<QLabel*> FLabels;
};

} // namespace

void SizeLabelsWhenShown(QWidget* window) {
    QList<QLabel*> labels;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->property("AutoSize").toBool())
            labels.append(label);
    if (!labels.isEmpty())
        window->installEventFilter(new TLabelSizer(window, labels));
}
