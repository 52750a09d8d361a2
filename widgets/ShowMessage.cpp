#include "ShowMessage.h"

#include "TApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QShowEvent>
#include <QWindow>

namespace {

class TMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        // Centred on the screen, not on the window that asked for it.
        if (!event->spontaneous())
            MoveToScreenCentre(this);
    }

    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
            ComeBackFromMinimised(this);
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

} // namespace

void ShowMessage(const QString& text) {
    TMessageBox box;
    box.setWindowTitle(Application ? Application->Title() : QString());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(QMessageBox::NoIcon);
    box.setStandardButtons(QMessageBox::Ok);
    BelongToActiveWindow(box);
    const TModalScope modal(&box);
    box.exec();
}
