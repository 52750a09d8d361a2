#pragma once

#include <QLineEdit>

// A one-line text field. Text pasted or dropped into it keeps its first line
// only, as a single-line field on the desktop does, so the text never holds a
// line break. A very long text of Latin and Cyrillic letters is drawn without
// kerning and ligatures.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TEdit(QWidget* parent = nullptr);

private:
    void ShapeByLength();
};

// Makes a text field paint the window's colour behind its own frame, so that
// each blink of its cursor repaints the field alone and not the group box
// around it.
void PaintOwnBackground(QWidget* field);
