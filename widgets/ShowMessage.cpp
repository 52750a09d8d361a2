#include "ShowMessage.h"

#include "TApplication.h"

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
