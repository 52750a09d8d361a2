#include "widgets/TSpinEdit.h"

#include "widgets/TEdit.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>
#include <limits>

std::optional<int> ParseSpinValue(const QString& text) {
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    while (end > i && text[end - 1] == u' ')
        --end;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == end)
        return std::nullopt;
    // Past the 32-bit range the value saturates, however many digits follow.
    constexpr long long limit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
    long long magnitude = 0;
    for (; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = std::min(limit, magnitude * 10 + (c - u'0'));
    }
    const long long value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    PaintOwnBackground(this);
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::OnChange);
}

int TSpinEdit::Value() const {
    return ParseSpinValue(text()).value_or(FMinValue);
}

int TSpinEdit::Bounded(long long value) const {
    return static_cast<int>(std::clamp<long long>(value, FMinValue, FMaxValue));
}

void TSpinEdit::setValue(int value) {
    setText(QString::number(Bounded(value)));
}

void TSpinEdit::setText(const QString& text) {
    // QLineEdit raises textChanged only when the text really changes.
    lineEdit()->setText(text);
}

void TSpinEdit::stepBy(int steps) {
    if (steps == 0)
        return;
    // One step per arrow press or key press, whatever the platform asks for.
    setValue(Bounded(static_cast<long long>(Value()) + (steps > 0 ? 1 : -1)));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // The value is brought within bounds when the focus moves on within the
    // window, not when another window (a message box) comes to the front.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    Leave();
}

void TSpinEdit::Leave() {
    const int value = Value();
    if (Bounded(value) != value)
        setValue(value);
}
