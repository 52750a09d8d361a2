#include "TForm.h"

#include "FormLayout.h"
#include "TApplication.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {
// How often, and how many times, a held window asks again for its place
// after the window manager last moved it.
constexpr int HeldPlaceRetryMs = 300;
constexpr int HeldPlaceRetries = 10;
} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    ApplyWindowFlags();
    FHeldPlaceRetry.setSingleShot(true);
    FHeldPlaceRetry.setInterval(HeldPlaceRetryMs);
    connect(&FHeldPlaceRetry, &QTimer::timeout, this, &TForm::AskAgainForHeldPlace);
}

TForm::~TForm() = default;

void TForm::SetCloseBox(bool closeBox) {
    FCloseBox = closeBox;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags() {
    // A fixed-size window: a title, and at most a close box. Some window
    // managers draw all buttons anyway; closeEvent refuses what must not close.
    Qt::WindowFlags flags = (FDialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (FCloseBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const bool visible = isVisible();
    setWindowFlags(flags);
    if (visible)
        show();
}

void TForm::FinishLayout() {
    // Designed fonts and colours are already in place: they take effect as
    // the layout sets them (see UseProgramFonts).
    setFixedSize(size());
    SizeLabelsWhenShown(this);
}

namespace {

// Qt's Wayland platform: a client cannot move its windows, and pos() says
// nothing about where the compositor has put them.
bool PlatformKnowsWindowPositions() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

QPoint TForm::Position() const {
    if (FRequestedPosition && !PlatformKnowsWindowPositions())
        return *FRequestedPosition;
    return pos();
}

void TForm::SetPosition(const QPoint& position) {
    FRequestedPosition = position;
    move(position);
}

QRect TForm::Monitor() const {
    QScreen* s = QGuiApplication::screenAt(frameGeometry().center());
    if (!s)
        s = screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect();
}

int TForm::ShowModal() {
    // A second modal loop on the same window could never end the first.
    if (IsModal())
        return mrNone;
    FModalResult = mrNone;
    QWidget* owner = Application ? Application->ModalOwner() : nullptr;
    if (owner == this)
        owner = nullptr;
    if (owner && !FDialog && windowType() != Qt::Dialog) {
        // Qt names the owner to the window manager (WM_TRANSIENT_FOR) for
        // dialogs only; the window manager then keeps it above its owner.
        FDialog = true;
        ApplyWindowFlags();
    }
    if (owner) {
        winId();
        owner->winId();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    setWindowModality(Qt::ApplicationModal);

    QEventLoop loop;
    FModalLoop = &loop;
    {
        const TModalScope modal(this);
        show();
        raise();
        activateWindow();
        if (FModalResult == mrNone)
            loop.exec(QEventLoop::DialogExec);
    }
    FModalLoop = nullptr;
    hide();
    return FModalResult;
}

void TForm::HoldInPlace(bool held) {
    FHeld = held;
    FHeldAt = pos();
}

void TForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (!FHeld)
        return;
    if (!event->spontaneous()) {
        FHeldAt = pos(); // the program's own move
    } else if (pos() != FHeldAt) {
        move(FHeldAt);
        // A window manager that drags a window whatever its hints say (KWin)
        // ignores that move while the drag lasts, and Qt takes the window
        // for home from then on: ask again, a few times, once it is quiet.
        FHeldPlaceRetriesLeft = HeldPlaceRetries;
        FHeldPlaceRetry.start();
    }
}

void TForm::AskAgainForHeldPlace() {
    if (!FHeld || !windowHandle())
        return;
    // The window's own position call goes to the window system even where
    // Qt believes the window is there already.
    windowHandle()->setFramePosition(FHeldAt);
    if (--FHeldPlaceRetriesLeft > 0)
        FHeldPlaceRetry.start();
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimised while the modal flow needs it, the window would strand the
    // user with nothing to click.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) &&
        (FHeld || IsModal()))
        ComeBackFromMinimised(this);
}

void TForm::SetModalResult(int result) {
    FModalResult = result;
    if (result != mrNone && FModalLoop)
        FModalLoop->exit();
}

void TForm::Close() {
    if (IsModal())
        SetModalResult(mrCancel);
    else if (Application && Application->MainForm() == this)
        close();
    else
        hide();
}

void TForm::showEvent(QShowEvent* event) {
    if (FCenterOnShow && !event->spontaneous())
        MoveToScreenCentre(this);
    QWidget::showEvent(event);
    if (!event->spontaneous())
        emit OnShow();
}

void TForm::closeEvent(QCloseEvent* event) {
    // Reached by the close box, Alt+F4 and the main window's Close.
    if (!FCloseBox) {
        event->ignore();
    } else if (IsModal()) {
        event->ignore();
        SetModalResult(mrCancel);
    } else if (Application && Application->MainForm() == this) {
        event->accept();
        Application->Terminate();
    } else {
        event->accept();
    }
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Reached when the focused control did not want the key (a focused
    // button takes Enter itself). Enter presses the window's default button
    // if it has one, nothing else; Esc closes nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        PressDefaultButton())
        return;
    if (enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool TForm::PressDefaultButton() {
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return false;
}
