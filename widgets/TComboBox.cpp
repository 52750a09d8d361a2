#include "TComboBox.h"

#include <QAbstractItemView>
#include <QItemDelegate>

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
