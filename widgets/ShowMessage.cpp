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
        const QRect area = Application ? Application->ScreenArea() : QRect();
        if (!area.isEmpty() && !event->spontaneous())
            move(area.left() + (area.width() - width()) / 2,
                 area.top() + (area.height() - height()) / 2);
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
