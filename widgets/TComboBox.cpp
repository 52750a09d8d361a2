/*
 * Defers two size adjustments of a combo box until they are needed: fixed row heights when the
 * list first opens, and a narrower font when the closed box first shows. Each has a flag, so later
 * openings and showings skip the work.
 */
#include "widgets/TComboBox.h"

#include <QAbstractItemView>
#include <QItemDelegate>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

// Rows of a fixed height, drawn as the classic list draws them.
class TFixedRowDelegate : public QItemDelegate {
public:
    TFixedRowDelegate(int height, QObject* parent) : QItemDelegate(parent), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QItemDelegate::sizeHint(option, index).width(), FHeight};
    }

private:
    int FHeight;
};

} // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {}

void TComboBox::setItemHeight(int height) {
    FItemHeight = height;
    // Makes the next showPopup install a delegate with the new height; a list already open keeps
    // its rows.
    FRowsSized = false;
}

void TComboBox::showPopup() {
    if (!FRowsSized) {
        FRowsSized = true;
        if (FItemHeight > 0)
            setItemDelegate(new TFixedRowDelegate(FItemHeight, this));
    }
    QComboBox::showPopup();
}

void TComboBox::showEvent(QShowEvent* event) {
    if (!FItemsFitted) {
        FItemsFitted = true;
        FitItems();
    }
    QComboBox::showEvent(event);
}

// Depends on the box's current size, so it is measured at the first show.
int TComboBox::TextRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the chosen item a pixel inside its field on each side.
    return style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
               .width() -
           2;
}

int TComboBox::WidestItem() const {
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    return widest;
}

void TComboBox::FitItems() {
    const int room = TextRoom();
    // Narrows one percent at a time and measures again, stopping at the first fit: items 110
    // pixels wide in a room of 100 end near 90. At 75 it gives up, and an item may still be cut.
    for (int stretch = 99; WidestItem() > room && stretch >= 75; --stretch) {
        QFont narrower = font();
        narrower.setStretch(stretch);
        setFont(narrower);
    }
}
