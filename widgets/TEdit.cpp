#include "widgets/TEdit.h"

#include "desktop/Modality.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QSignalBlocker>
#include <QValidator>

#include <algorithm>

namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

// Runs on every edit. The field's old text has no line break, so any break
// lies in what was just inserted, which ends at the cursor: that insertion is
// cut at its first break and the text after the cursor kept.
class TOneLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const auto lineBreak = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
        if (lineBreak == input.cend())
            return Acceptable;
        const qsizetype first = lineBreak - input.cbegin();
        input = input.left(first) + (first < pos ? input.mid(pos) : QString());
        pos = static_cast<int>(first);
        // A break in the kept tail would not come from the user; drop it too.
        const auto another = std::find_if(input.cbegin(), input.cend(), IsLineBreak);
        input.truncate(another - input.cbegin());
        pos = std::min(pos, static_cast<int>(input.size()));
        return Acceptable;
    }
};

// Letters, digits, signs and spaces of the scripts whose letters stand alone.
// Combining marks, joining scripts and the rest need shaping to be drawn
// right.
bool DrawsWithoutShaping(QChar c) {
    switch (c.script()) {
    case QChar::Script_Latin:
    case QChar::Script_Cyrillic:
    case QChar::Script_Common:
        return !c.isMark() && !c.isSurrogate();
    default:
        return false;
    }
}

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TOneLine(this));
    PaintOwnBackground(this);
    connect(this, &QLineEdit::textChanged, this, &TEdit::TextChanged);
}

void TEdit::TextChanged() {
    if (Modality::IsBlocked(this)) {
        const QSignalBlocker quiet(this);
        setText(FTaken);
        return;
    }
    FTaken = text();
    ShapeByLength();
    emit OnChange();
}

void TEdit::ShapeByLength() {
    // The field lays out its whole text again on every change. A long text of
    // Latin and Cyrillic letters is drawn without kerning and ligatures, which
    // costs most of that; any other script keeps full shaping.
    constexpr qsizetype LongText = 1000;
    const QString current = text();
    const bool skip = current.size() > LongText &&
                      std::all_of(current.cbegin(), current.cend(), DrawsWithoutShaping);
    if (skip == bool(font().styleStrategy() & QFont::PreferNoShaping))
        return;
    const int strategy = font().styleStrategy();
    QFont shaped = font();
    shaped.setStyleStrategy(QFont::StyleStrategy(skip ? strategy | QFont::PreferNoShaping
                                                      : strategy & ~QFont::PreferNoShaping));
    setFont(shaped);
}

void PaintOwnBackground(QWidget* field) {
    field->setBackgroundRole(QPalette::Window);
    field->setAutoFillBackground(true);
}

// Entered by the keyboard, a field selects its whole text as the focus
// arrives, before screen readers are told of the focus: they then speak the
// text twice, once as newly selected and once as the focused field's. With
// one listening, the text is selected just after, once the focus has been
// told; the screen reader, asking, finds it selected, and the selection then
// brings nothing new.
void TEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    const bool selectsAll = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    if (!selectsAll || !QAccessible::isActive() || hasSelectedText()) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent arrived(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&arrived);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && !hasSelectedText())
                selectAll();
        },
        Qt::QueuedConnection);
}
