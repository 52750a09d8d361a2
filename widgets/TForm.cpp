#include "widgets/TForm.h"

#include "desktop/FrameMinimise.h"
#include "desktop/Modality.h"
#include "desktop/ScreenPlacement.h"
#include "widgets/FormOwner.h"
#include "widgets/LayoutProperties.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    ApplyWindowFlags();
    // The subclass loads the layout next.
    ApplyLayoutPropertiesAsSet(this);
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
    setFixedSize(size());
    FinishLayoutProperties(this);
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
    // Where the window manager has put a held window is undone at once: it
    // is where it stays, not a move of the user's.
    if (const std::optional<QPoint> held = Modality::HeldPosition(this))
        return *held;
    return FFrame.Get(this);
}

void TForm::SetPosition(const QPoint& position) {
    FRequestedPosition = position;
    Modality::MovedByProgram(this, position);
    FFrame.Set(this, position);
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
    QWidget* owner = FormOwner() ? FormOwner()->ModalOwner() : nullptr;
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
    // A state that the window manager put on the last showing (maximised,
    // full screen) would come back with this one, off its size and centre.
    setWindowState(Qt::WindowNoState);
    if (minimumSize() == maximumSize())
        resize(minimumSize());
    // And at the place it was given, whatever the last showing was left
    // with: a window closed before the program could take a maximise back
    // was last at the screen's edge, and Qt may still count the frame
    // widths that the maximise had.
    if (FRequestedPosition && !FCenterOnShow && PlatformKnowsWindowPositions()) {
        move(*FRequestedPosition);
        PutFrameOnceFramed(this, *FRequestedPosition);
    }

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

void TForm::SetModalResult(int result) {
    FModalResult = result;
    if (result != mrNone && FModalLoop)
        FModalLoop->exit();
}

void TForm::Close() {
    if (IsModal())
        SetModalResult(mrCancel);
    else if (FormOwner() && FormOwner()->IsMainForm(this))
        close();
    else
        hide();
}

void TForm::showEvent(QShowEvent* event) {
    if (FCenterOnShow && !event->spontaneous())
        MoveToScreenCentre(this, FormOwner() ? FormOwner()->ScreenArea() : QRect());
    QWidget::showEvent(event);
    UndoMinimiseFromOwnFrame(this);
    if (!event->spontaneous())
        emit OnShow();
}

void TForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A fixed-size window has no maximise or full screen in its design, but
    // some frames offer them all the same (Qt's own on mutter and weston,
    // IceWM's): taken back once the state has arrived.
    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() != QEvent::WindowStateChange || !(windowState() & sized) ||
        minimumSize() != maximumSize())
        return;
    QTimer::singleShot(0, this, [this, sized] {
        if (windowState() & sized)
            setWindowState(windowState() & ~sized);
    });
}

void TForm::closeEvent(QCloseEvent* event) {
    // Reached by the close box, Alt+F4 and the main window's Close. Qt
    // refuses the window manager's request for a window blocked beneath a
    // modal one on X11, but a Wayland compositor's close (KWin's frame)
    // reaches the window all the same.
    if (!FCloseBox || Modality::IsBlocked(this)) {
        event->ignore();
    } else if (IsModal()) {
        event->ignore();
        SetModalResult(mrCancel);
    } else if (FormOwner() && FormOwner()->IsMainForm(this)) {
        event->accept();
        FormOwner()->MainFormClosed();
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
