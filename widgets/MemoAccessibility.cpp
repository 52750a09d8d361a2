/*
 * Answers a screen reader's questions about a memo straight from the live widget, keeping no copy
 * of its text, caret or selection. Offsets are document positions from 0 to characterCount(), a
 * paragraph's end counting as one character. Line queries go through LineAt and then text(start,
 * end); addSelection, setCursorPosition and scrollToSubstring go through setSelection; the
 * geometry methods convert between viewport and screen coordinates.
 */
#include "widgets/MemoAccessibility.h"

#include "widgets/Accessibility.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <tuple>

TMemoAccessibility::TMemoAccessibility(QPlainTextEdit* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText) {}

// The constructor accepts nothing but a QPlainTextEdit, so the cast needs no check.
QPlainTextEdit* TMemoAccessibility::Memo() const {
    return static_cast<QPlainTextEdit*>(object());
}

void* TMemoAccessibility::interface_cast(QAccessible::InterfaceType type) {
    // Cast before it becomes void*: the caller needs the address of the text interface base, not
    // that of the whole object.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TMemoAccessibility::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    if (Memo()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

QString TMemoAccessibility::text(QAccessible::Text t) const {
    if (t == QAccessible::Value)
        return Memo()->toPlainText();
    return QAccessibleWidget::text(t);
}

void TMemoAccessibility::selection(int index, int* start, int* end) const {
    const QTextCursor cursor = Memo()->textCursor();
    *start = *end = 0;
    if (index == 0 && cursor.hasSelection()) {
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
    }
}

int TMemoAccessibility::selectionCount() const {
    // There is at most one selection: true counts as 1, false as 0.
    return Memo()->textCursor().hasSelection();
}

// With a single selection to hold, the memo replaces the old one.
void TMemoAccessibility::addSelection(int start, int end) {
    setSelection(0, start, end);
}

void TMemoAccessibility::removeSelection(int) {
    QTextCursor cursor = Memo()->textCursor();
    // The caret stays where it is; the anchor joins it.
    cursor.clearSelection();
    Memo()->setTextCursor(cursor);
}

void TMemoAccessibility::setSelection(int, int start, int end) {
    QTextCursor cursor = Memo()->textCursor();
    // The anchor goes to start and the caret to end, so a start beyond the end selects backwards.
    // With 5 characters, 2 to 99 becomes 2 to 5. textCursor() gave a copy, so the memo changes
    // only at setTextCursor.
    cursor.setPosition(std::clamp(start, 0, characterCount()));
    cursor.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
}

int TMemoAccessibility::cursorPosition() const {
    return Memo()->textCursor().position();
}

void TMemoAccessibility::setCursorPosition(int position) {
    // Anchor and caret at one place make an empty selection, so moving the caret drops any
    // selection.
    setSelection(0, position, position);
}

QString TMemoAccessibility::text(int start, int end) const {
    // A separate cursor leaves the user's caret and selection alone.
    QTextCursor cursor(Memo()->document());
    cursor.setPosition(std::clamp(start, 0, characterCount()));
    cursor.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
    // selectedText() marks paragraph ends with U+2029, turned here into the newline that readers
    // expect; the length stays the same, so offsets still match.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

int TMemoAccessibility::characterCount() const {
    return Memo()->document()->characterCount() - 1; // without the document's closing separator
}

// Finds the paragraph, then the drawn line by the offset within it. Take "ab" and "cd" as two
// paragraphs: offset 1 gives {0, 3}, the separator included, and offset 4 gives {3, 5}, since the
// block's end, 6, is cut to characterCount().
std::pair<int, int> TMemoAccessibility::LineAt(int offset) const {
    const QTextBlock block = Memo()->document()->findBlock(offset);
    const int blockEnd = block.position() + block.length(); // past its separator
    const QTextLayout* layout = block.layout();
    const QTextLine line =
        layout ? layout->lineForTextPosition(offset - block.position()) : QTextLine();
    // A paragraph with no line laid out counts as one line. Validity is tested first because
    // layout may be null when the line is invalid.
    if (!line.isValid() || line.lineNumber() == layout->lineCount() - 1)
        return {line.isValid() ? block.position() + line.textStart() : block.position(),
                std::min(blockEnd, characterCount())};
    // A wrapped line ends where the next begins: in a paragraph at 10, a line starting at 20 with
    // 15 characters gives {30, 45}.
    return {block.position() + line.textStart(),
            block.position() + line.textStart() + line.textLength()};
}

// Lines are the drawn lines, which only the memo's layout knows; words,
// sentences and paragraphs are found in the text as in any other.
QString TMemoAccessibility::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* start, int* end) const {
    if (boundary != QAccessible::LineBoundary || offset < 0 || offset > characterCount())
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    std::tie(*start, *end) = LineAt(offset);
    return text(*start, *end);
}

QString TMemoAccessibility::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                             int* start, int* end) const {
    if (boundary != QAccessible::LineBoundary || offset < 0 || offset > characterCount())
        return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    const int lineStart = LineAt(offset).first;
    if (lineStart == 0) {
        *start = *end = 0;
        return {};
    }
    // The offset just before this line lies on the previous one: with "ab" and "cd", offset 4 has
    // lineStart 3, and LineAt(2) gives {0, 3}.
    std::tie(*start, *end) = LineAt(lineStart - 1);
    return text(*start, *end);
}

QString TMemoAccessibility::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                            int* start, int* end) const {
    if (boundary != QAccessible::LineBoundary || offset < 0 || offset > characterCount())
        return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    const int lineEnd = LineAt(offset).second;
    if (lineEnd >= characterCount()) {
        *start = *end = characterCount();
        return {};
    }
    // The end is exclusive, so it is already the next line's first offset.
    std::tie(*start, *end) = LineAt(lineEnd);
    return text(*start, *end);
}

// Where the character is drawn on the screen: the memo's caret rectangle
// there gives its line's top and height, as scrolled, and its left edge.
QRect TMemoAccessibility::characterRect(int offset) const {
    if (offset < 0 || offset >= characterCount() || !Memo()->isVisible())
        return {};
    QTextCursor cursor(Memo()->document());
    cursor.setPosition(offset);
    const QRect caret = Memo()->cursorRect(cursor);
    const QChar character = Memo()->document()->characterAt(offset);
    const int width = character == QChar::ParagraphSeparator
                          ? 0
                          : QFontMetrics(Memo()->font()).horizontalAdvance(character);
    // cursorRect() is in viewport coordinates, so the viewport does the mapping, not the memo.
    const QPoint topLeft = Memo()->viewport()->mapToGlobal(caret.topLeft());
    return {topLeft, QSize(width, caret.height())};
}

int TMemoAccessibility::offsetAtPoint(const QPoint& point) const {
    const QPoint inViewport = Memo()->viewport()->mapFromGlobal(point);
    // cursorForPosition() finds a nearby position even where no text is drawn, so points outside
    // the viewport are turned away first.
    if (!Memo()->viewport()->rect().contains(inViewport))
        return -1;
    return Memo()->cursorForPosition(inViewport).position();
}

void TMemoAccessibility::scrollToSubstring(int start, int) {
    // ensureCursorVisible() scrolls to the caret alone, so the caret has to move to start, which
    // also drops the selection.
    setCursorPosition(start);
    Memo()->ensureCursorVisible();
}

// One run over the whole text: it is all in the memo's one font and colour,
// and in the program's language.
QString TMemoAccessibility::attributes(int, int* start, int* end) const {
    *start = 0;
    *end = characterCount();
    return ProgramTextAttributes();
}
