#include "AutoSizeLabels.h"

#include <QEvent>
#include <QLabel>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace {

int Space(const QLabel* label) {
    return label->fontMetrics().horizontalAdvance(u' ');
}

// Places one line of labels, sized to their texts, from left to right: a
// label that a text before it would run into moves right to leave a space,
// and what would then run past the parent's right edge moves left as far as
// needed. False where the line cannot fit so.
bool PlaceLine(const QList<QLabel*>& line, const QList<QRect>& designed, QList<QRect>& placed) {
    for (qsizetype k = 0; k < line.size(); ++k) {
        line[k]->adjustSize();
        placed[k] = QRect(designed[k].topLeft(), line[k]->size());
    }
    for (qsizetype k = 1; k < line.size(); ++k) {
        const int after = placed[k - 1].right() + 1 + Space(line[k]);
        if (placed[k].left() < after)
            placed[k].moveLeft(after);
    }
    // A line kept off the parent's edges by its designed margins, at most 8
    // pixels.
    const int width = line.first()->parentWidget()->width();
    const int margin =
        std::max(0, std::min({8, designed.first().left(), width - 1 - designed.last().right()}));
    int limit = width - 1 - margin;
    for (qsizetype k = line.size() - 1; k >= 0; --k) {
        QRect& rect = placed[k];
        if (rect.right() > limit)
            rect.moveRight(limit);
        if (rect.left() < margin)
            return false;
        limit = rect.left() - 1 - Space(line[k]);
    }
    return true;
}

// Sizes the labels to their texts, line by line (labels of one parent side
// by side). A line that cannot fit in the designed faces' place is drawn a
// pixel smaller at a time until it does. With the designed faces nothing
// moves.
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
        QList<QRect> placed(line.size());
        while (!PlaceLine(line, designed, placed)) {
            bool smaller = false;
            for (QLabel* label : line) {
                QFont font = label->font();
                if (font.pixelSize() > 6) {
                    font.setPixelSize(font.pixelSize() - 1);
                    label->setFont(font);
                    smaller = true;
                }
            }
            if (!smaller)
                break;
        }
        for (qsizetype k = 0; k < line.size(); ++k)
            line[k]->move(placed[k].topLeft());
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
