#pragma once

#include <QLineEdit>

// A one-line text field. Text pasted or dropped into it keeps its first line
// only, as a single-line field on the desktop does, so the text never holds a
// line break. A very long text of Latin and Cyrillic letters is drawn without
// kerning and ligatures. Beneath a modal window the text cannot change (a
// screen reader could still set it). Entered by the keyboard it selects its
// whole text, and a screen reader speaks it once.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

signals:
    // Every change of the text that the field takes, whatever made it.
    void OnChange();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void TextChanged();
    void ShapeByLength();

    QString FTaken;
};

// Makes a text field paint the window's colour behind its own frame, so that
// each blink of its cursor repaints the field alone and not the group box
// around it.
void PaintOwnBackground(QWidget* field);
