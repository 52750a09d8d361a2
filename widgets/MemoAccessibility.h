#pragma once

#include <QAccessibleWidget>

#include <utility>

class QPlainTextEdit;

// A memo as screen readers read it: its lines are the lines it draws (a long
// paragraph wraps onto several), each character is placed where it is drawn,
// and its caret is the memo's own, moved by the reading keys or by the
// screen reader. A read-only memo is read, never changed, through it.
class TMemoAccessibility : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TMemoAccessibility(QPlainTextEdit* memo);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

private:
    QPlainTextEdit* Memo() const;
    // The drawn line holding the offset: its first offset and the one past
    // its end, its paragraph's end included on the paragraph's last line.
    std::pair<int, int> LineAt(int offset) const;
};
