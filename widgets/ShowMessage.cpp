#include "ShowMessage.h"

#include "TApplication.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QShowEvent>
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
        if (const int narrowest = WidthForTitle(this); width() < narrowest)
            setFixedWidth(narrowest);
        // Centred on the screen, not on the window that asked for it.
        if (!event->spontaneous())
            MoveToScreenCentre(this);
    }
};

} // namespace

void ShowMessage(const QString& text) {
    TMessageBox box;
    box.setWindowTitle(Application ? Application->Title() : QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    if (QWidget* owner = Application ? Application->ModalOwner() : nullptr) {
        box.winId();
        owner->winId();
        box.windowHandle()->setTransientParent(owner->windowHandle());
    }
    box.exec();
}
