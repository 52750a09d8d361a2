#pragma once

class QRect;
class QWidget;
class TForm;

// What a window needs of the program that owns it: the window a modal one
// belongs to, the monitor it is centred on, and whether closing it ends the
// program. The application object is that owner; a window made while there
// is none (a control's test) belongs to no one and is no main window.
class TFormOwner {
public:
    // The innermost modal window, or the main window.
    virtual QWidget* ModalOwner() const = 0;
    virtual QRect ScreenArea() const = 0;
    virtual bool IsMainForm(const TForm* form) const = 0;
    // The main window has closed: the program is over.
    virtual void MainFormClosed() = 0;

protected:
    ~TFormOwner() = default;
};

// The owner of the program's windows, or nothing.
TFormOwner* FormOwner();
void SetFormOwner(TFormOwner* owner);
