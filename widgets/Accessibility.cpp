#include "widgets/Accessibility.h"

#include "desktop/Modality.h"
#include "widgets/Announcement.h"
#include "widgets/MemoAccessibility.h"
#include "widgets/TEdit.h"
#include "widgets/TForm.h"
#include "widgets/TPanel.h"
#include "widgets/TSpinEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// The text of a one-line field, read and written through its line edit. The
// whole text is one run, with the program's attributes: a run of no length
// makes screen readers lose the last letter.
class TLineTextAccessibility : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    TLineTextAccessibility(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface*>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Line()->hasSelectedText()) {
            *start = Line()->selectionStart();
            *end = *start + Line()->selectionLength();
        }
    }
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Line()->deselect(); }
    void setSelection(int, int start, int end) override {
        Line()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Line()->text().mid(start, end - start);
    }
    QString text(QAccessible::Text t) const override { return QAccessibleWidget::text(t); }
    int characterCount() const override { return static_cast<int>(Line()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint& point) const override {
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int end) override { Line()->setCursorPosition(end); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return ProgramTextAttributes();
    }

    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Beneath a modal window a screen reader changes nothing.
    void replaceText(int start, int end, const QString& text) override {
        if (!Blocked())
            Line()->setText(Line()->text().replace(start, end - start, text));
    }

protected:
    virtual QLineEdit* Line() const = 0;
    bool Blocked() const { return Modality::IsBlocked(widget()); }
};

// The name field: its text, editable, on one line.
class TEditAccessibility : public TLineTextAccessibility {
public:
    explicit TEditAccessibility(QLineEdit* edit)
        : TLineTextAccessibility(edit, QAccessible::EditableText) {}

    QAccessible::State state() const override {
        QAccessible::State state = TLineTextAccessibility::state();
        state.selectableText = true;
        if (Line()->isReadOnly())
            state.readOnly = true;
        else
            state.editable = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Line()->text();
        return TLineTextAccessibility::text(t);
    }
    using TLineTextAccessibility::text;

private:
    QLineEdit* Line() const override { return static_cast<QLineEdit*>(object()); }
};

// The spin field with its own value and bounds; its text is that of the line
// edit inside (which Qt exposes as no control).
class TSpinEditAccessibility : public TLineTextAccessibility, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessibility(TSpinEdit* spin)
        : TLineTextAccessibility(spin, QAccessible::SpinBox) {
        QObject::connect(spin, &TSpinEdit::OnChange, spin, [spin] {
            QAccessibleValueChangeEvent event(spin, spin->Value());
            QAccessible::updateAccessibility(&event);
        });
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return TLineTextAccessibility::interface_cast(type);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QVariant currentValue() const override { return Spin()->Value(); }
    void setCurrentValue(const QVariant& value) override {
        if (!Blocked())
            Spin()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return Spin()->MaxValue(); }
    QVariant minimumValue() const override { return Spin()->MinValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    TSpinEdit* Spin() const { return static_cast<TSpinEdit*>(object()); }
    QLineEdit* Line() const override { return Spin()->findChild<QLineEdit*>(); }
};

// A pick-only list: named like any control (after its group box), its
// chosen item its value and its text; its open list is its one child.
class TComboBoxAccessibility : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TComboBoxAccessibility(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
        // Screen readers keep quiet about a closed list's new choice. The
        // chosen item of the list inside is reported as the focus instead,
        // as other toolkits report a closed list, so that it is spoken as
        // the user moves through the choices with the arrow keys; the
        // keyboard focus stays on the list.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [combo](int index) {
            if (index < 0 || !combo->hasFocus() || combo->view()->isVisible())
                return;
            QAccessibleEvent event(combo->view(), QAccessible::Focus);
            event.setChild(index);
            QAccessible::updateAccessibility(&event);
        });
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Chosen();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(Combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == Combo()->view() ? 0 : -1;
    }

    // Opened by either action; focused as any control is.
    QStringList actionNames() const override {
        return {showMenuAction(), pressAction(), setFocusAction()};
    }
    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            Combo()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // Text: the chosen item, read-only.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return Chosen().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Chosen().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run over the whole text, as the fields' text is.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return ProgramTextAttributes();
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(object()); }
    QString Chosen() const { return Combo()->currentText(); }
};

// A window is a frame; shown as a dialog it is a dialog. A dialog of texts
// and buttons only is a message, as Qt's own message and about boxes are:
// screen readers read all its texts when it opens, where of a dialog they
// read only the texts of three words or more.
class TFormAccessibility : public QAccessibleWidget {
public:
    explicit TFormAccessibility(TForm* form) : QAccessibleWidget(form, QAccessible::Window) {}

    QAccessible::Role role() const override {
        if (widget()->windowType() != Qt::Dialog)
            return QAccessible::Window;
        return HoldsTextsAndButtonsOnly() ? QAccessible::AlertMessage : QAccessible::Dialog;
    }

private:
    bool HoldsTextsAndButtonsOnly() const {
        const QList<QWidget*> children =
            widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        return !children.isEmpty() && std::all_of(children.begin(), children.end(), [](QWidget* w) {
            return qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w);
        });
    }
};

QAccessibleInterface* ProgramAccessibility(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm*>(object))
        return new TFormAccessibility(form);
    if (auto* announcement = qobject_cast<TAnnouncement*>(object))
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    // The bevelled panel is where the program answers the user.
    if (auto* panel = qobject_cast<TPanel*>(object); panel && panel->Bevel())
        return new QAccessibleWidget(panel, QAccessible::StatusBar);
    if (auto* spin = qobject_cast<TSpinEdit*>(object))
        return new TSpinEditAccessibility(spin);
    if (auto* combo = qobject_cast<QComboBox*>(object); combo && !combo->isEditable())
        return new TComboBoxAccessibility(combo);
    if (auto* edit = qobject_cast<TEdit*>(object))
        return new TEditAccessibility(edit);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object))
        return new TMemoAccessibility(memo);
    return nullptr;
}

} // namespace

QString ProgramTextAttributes() {
    static const QString attributes =
        QStringLiteral("language:%1;").arg(QLocale(QLocale::Russian, QLocale::Russia).bcp47Name());
    return attributes;
}

void UseProgramAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
}
