#pragma once

#include "desktop/FramePosition.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <optional>

class QEventLoop;

// What a button or Close leaves in a modal window for ShowModal to return.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// A top-level window of the program. Its layout comes from a Designer file;
// the window settings that Qt has no property for are properties there, read
// by the setters below:
//   CloseBox          the title bar offers a close box (else no buttons at all)
//   DesignedPosition  where the window opens, in screen pixels
//   CenterOnShow      centre the window on the screen every time it is shown
// The font and label settings of the layout (FontPixels, FontColor,
// AutoSize) are applied by LayoutProperties.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool CloseBox READ CloseBox WRITE SetCloseBox)
    Q_PROPERTY(QPoint DesignedPosition READ Position WRITE SetPosition)
    Q_PROPERTY(bool CenterOnShow READ CenterOnShow WRITE SetCenterOnShow)

public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Shows the window modally and returns its modal result once a button,
    // Close or the close box has set one. The window becomes a dialog of the
    // window that opened it. On a window already shown modally it does
    // nothing and returns mrNone.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int result);
    bool IsModal() const { return FModalLoop != nullptr; }

    // Ends ShowModal with mrCancel, or, for the main window, ends the program.
    void Close();

    // The frame's position on the desktop. Where the platform can neither
    // place a window nor tell where it is (a Wayland client), it is the
    // position last asked for: as far as the program can know, the window is
    // where it put it.
    QPoint Position() const;
    void SetPosition(const QPoint& position);
    int Left() const { return Position().x(); }
    int Top() const { return Position().y(); }
    void SetLeft(int left) { SetPosition({left, Top()}); }
    void SetTop(int top) { SetPosition({Left(), top}); }

    // The whole area of the monitor that holds the window's centre.
    QRect Monitor() const;

    bool CloseBox() const { return FCloseBox; }
    void SetCloseBox(bool closeBox);
    bool CenterOnShow() const { return FCenterOnShow; }
    void SetCenterOnShow(bool center) { FCenterOnShow = center; }

    // Runs once the layout is loaded: fixes the client size to the designed
    // one; self-sizing labels are sized when first shown. Called by the
    // application object before it raises OnCreate.
    void FinishLayout();
    void DoCreate() { emit OnCreate(); }

signals:
    void OnCreate();
    void OnShow();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyWindowFlags();
    bool PressDefaultButton();

    int FModalResult = mrNone;
    QEventLoop* FModalLoop = nullptr;
    bool FCloseBox = true;
    bool FCenterOnShow = false;
    std::optional<QPoint> FRequestedPosition;
    TFramePosition FFrame;
    bool FDialog = false; // a window that is shown modally is a dialog to the window manager
};
