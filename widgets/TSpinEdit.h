#pragma once

#include <QAbstractSpinBox>
#include <QString>

#include <optional>

// The integer a text spells: an optional sign and decimal digits 0-9, with
// spaces around them and nothing else. A number of any length is that
// number, saturating at the 32-bit range. Anything else is no integer.
std::optional<int> ParseSpinValue(const QString& text);

// A numeric field with arrow buttons in which any text may be typed.
// Value is the integer written in the text, or MinValue when the text is no
// integer. The arrows and the Up/Down keys step by one within the bounds;
// leaving the field replaces a value outside the bounds by the nearer one.
// Every change of the text raises OnChange, whatever made it.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(int Value READ Value WRITE setValue)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int MinValue() const { return FMinValue; }
    void setMinValue(int value) { FMinValue = value; }
    int MaxValue() const { return FMaxValue; }
    void setMaxValue(int value) { FMaxValue = value; }

    int Value() const;
    // Writes the value, brought within the bounds, as the field's text.
    void setValue(int value);

    QString Text() const { return text(); }
    void setText(const QString& text);

    void stepBy(int steps) override;

    // What leaving the field does: a value outside the bounds is replaced by
    // the nearer one.
    void Leave();

signals:
    void OnChange();

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int Bounded(long long value) const;

    int FMinValue = 0;
    int FMaxValue = 100;
};
