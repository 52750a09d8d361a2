#include "widgets/ShowMessage.h"

#include "desktop/FrameMinimise.h"
#include "desktop/Modality.h"
#include "desktop/ScreenPlacement.h"
#include "widgets/TApplication.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QShowEvent>
#include <QSpacerItem>
#include <QWindow>

namespace {

// The narrowest box whose title window managers show whole. They draw the
// title in a face of their own, not the program's: the stock themes use a
// bold sans-serif face of 8 points (openbox) to 11 points (Metacity), and
// beside it four squares at most for a box that cannot be resized (the
// window's icon, KWin's pin for all desktops or a maximise button,
// minimise, close), each about as wide as the title bar is high (20 to 41
// pixels; KWin's buttons are 30 wide), with a few pixels of padding. KWin
// adds " <2>" to a title that another window has already, as the main
// window has. The box makes room for the largest of each.
int WidthForTitle(const QString& title) {
    constexpr int largestTitlePoints = 11;
    constexpr int buttons = 4;
    constexpr int buttonWidth = 30;
    constexpr int padding = 24;
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSize(largestTitlePoints);
    const QString numbered = title + QStringLiteral(" <2>");
    return QFontMetrics(font).horizontalAdvance(numbered) + buttons * buttonWidth + padding;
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
        UndoMinimiseFromOwnFrame(this);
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
    const int strut = WidthForTitle(box.windowTitle()) - margins.left() - margins.right();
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
