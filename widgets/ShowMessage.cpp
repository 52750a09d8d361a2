#include "ShowMessage.h"

#include "Modality.h"
#include "ScreenPlacement.h"
#include "TApplication.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWindow>

namespace {

// The narrowest box whose title the window manager can show whole: the title
// in a bold face, with room beside it for the title bar's icon and its three
// buttons.
int WidthForTitle(const QWidget* box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int buttonRoom = 4 * (metrics.height() + 8);
    return metrics.horizontalAdvance(box->windowTitle()) + buttonRoom + 16;
}

class TMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // Centred on the screen, not on the window that asked for it.
        if (!event->spontaneous())
            MoveToScreenCentre(this, Application ? Application->ScreenArea() : QRect());
    }
};

// The box is a dialog of the window that is active when it opens, so that
// the window manager keeps it above that window.
void BelongToActiveWindow(QMessageBox& box) {
    QWidget* owner = QApplication::activeWindow();
    if (!owner || !owner->isVisible())
        owner = Application ? Application->ModalOwner() : nullptr;
    if (!owner)
        return;
    box.winId();
    owner->winId();
    box.windowHandle()->setTransientParent(owner->windowHandle());
}

// The box sizes itself to its layout's minimum: a strut across the layout
// keeps it from being narrower than its title, before it is first shown and
// centred.
void WidenForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int strut = WidthForTitle(&box) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(strut, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void ShowMessage(const QString& text) {
    TMessageBox box;
    box.setWindowTitle(Application ? Application->Title() : QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    WidenForTitle(box);
    BelongToActiveWindow(box);
    const TModalScope modal(&box);
    box.exec();
}
