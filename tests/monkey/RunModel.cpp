/*
 * Predicts the state the program must be in after each user action, without touching the real
 * windows. Input methods change the name or age text and, through it, the status caption; presses,
 * clicks and timer ticks update the counters in FRecord and open or close modal windows. Open
 * windows form a stack, each paired with a step to run once it closes, and that is how the offer
 * leads through options and unpacking to the diagnosis. Planned steps tell the model of an action
 * before they perform it. Edge cases met on the way are reported to Boundaries.
 */
#include "tests/monkey/RunModel.h"

#include "tests/monkey/Boundaries.h"
#include "tests/support/ExpectedDiagnosis.h"
#include "tests/support/ExpectedLayout.h"
#include "tests/support/ExpectedTexts.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// The size goes along with the pointer because a string_view need not end in a null.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// FrontWindow() is compared with these names. All message boxes share one name and differ by the
// text stored beside it.
const QString Offer = QStringLiteral("Form2");
const QString Options = QStringLiteral("Form3");
const QString Unpacking = QStringLiteral("Form4");
const QString About = QStringLiteral("Form5");
const QString Box = QStringLiteral("message box");

// Every character that ends a line of text.
bool EndsLine(QChar c) {
    // Decides where NamePasted cuts a text. With "\r\n" the cut falls at the "\r", so neither
    // character is kept.
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar(0x2028) || c == QChar(0x2029);
}

// A key whose text a text field takes: a printable character, a format mark
// or a private-use one; not a control character, nor half of a surrogate pair.
bool Typeable(QChar c) {
    // isPrint() rejects format and private-use characters, so they are let in by category.
    // AgeTyped uses the stricter isPrint() alone.
    return c.isPrint() || c.category() == QChar::Other_Format ||
           c.category() == QChar::Other_PrivateUse;
}

} // namespace

RunModel::RunModel(QRect monitor) : FName(Q(Expected::NoName)), FAgeText(Q(Expected::StartingAge)) {
    // The top-left corner at the middle of the window's own monitor.
    FRecord.HomeLeft = monitor.left() + monitor.width() / 2;
    // Halves are rounded down: a 1920 by 1080 monitor at the origin gives 960, 540.
    FRecord.HomeTop = monitor.top() + monitor.height() / 2;
    // Starting at home means that ReturnTick has nothing to answer until MoveMain changes the
    // position.
    FPosition = QPoint(FRecord.HomeLeft, FRecord.HomeTop);
    for (std::string_view line : Expected::MemoStart)
        FMemo.append(Q(line));
}

// The comparison is exact, so a lone space or the placeholder in another letter case counts as a
// name.
bool RunModel::IsNamed(const QString& name) {
    return !name.isEmpty() && name != Q(Expected::NoName);
}

// Accepts spaces, one optional sign, ASCII digits and trailing spaces; anything else gives 10. So
// " +25 " is 25, while "25abc", "-" and an empty text are 10.
int RunModel::AgeValue(const QString& text) {
    qsizetype i = 0;
    const qsizetype end = text.size();
    while (i < end && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const qsizetype digits = i;
    long long magnitude = 0;
    // The magnitude stops at 2147483648, one past the largest int, so a long run of digits cannot
    // overflow and the smallest int can still be formed after negation.
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min<long long>(magnitude * 10 + (text[i].unicode() - u'0'),
                                        1LL + std::numeric_limits<int>::max());
    if (i == digits)
        return 10;
    while (i < end && text[i] == u' ')
        ++i;
    if (i != end)
        return 10;
    const long long value = negative ? -magnitude : magnitude;
    // A positive 2147483648 comes down to 2147483647 here; "-2147483649" has already been held at
    // -2147483648.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// An unlisted name comes back unchanged. Greeting and NoteDiagnosis rely on this: they take a name
// as listed when the result differs from it.
QString RunModel::NickName(const QString& name) {
    for (const Expected::NickNameRow& row : Expected::NickNames)
        if (name == Q(row.Name))
            return Q(row.NickName);
    return name;
}

QString RunModel::Greeting(const QString& name) {
    const QString nick = NickName(name);
    if (nick != name)
        return Q(Expected::ListedGreetingFirst) + nick + Q(Expected::ListedGreetingLast);
    return Q(Expected::UnlistedGreetingFirst) + name + Q(Expected::UnlistedGreetingLast);
}

// No value means that the age lies in no remark's range, and SetAgeText then leaves the caption
// alone.
std::optional<QString> RunModel::AgeRemark(int age) {
    for (const Expected::AgeRange& range : Expected::AgeRemarks)
        if (age >= range.Low && age <= range.High)
            return Q(range.Text);
    return std::nullopt;
}

// `age` is the one in the field now, while r.FirstAge was stored at an earlier OK; the two may
// differ.
QStringList RunModel::Diagnosis(const Record& r, const QString& name, int age, int collection,
                                int size) {
    QStringList lines;
    for (const std::string& line : Expected::Diagnosis({.FirstAge = r.FirstAge,
                                   .PanelClickCount = r.PanelClickCount,
                                   .MoveCount = r.MoveCount,
                                   .MissedOk = r.MissedOk,
                                   .CancelPressed = r.CancelPressed},
                                                       name.toStdString(), age, collection, size))
        lines.append(QString::fromStdString(line));
    return lines;
}

// The age inputs below all end here, so that the text, the boundary marks and the caption change
// together.
void RunModel::SetAgeText(const QString& text, bool edited) {
    // Typing over a selection is a change even when it writes the same text.
    if (text == FAgeText && !edited)
        return;
    FAgeText = text;
    const int value = AgeValue(text);
    for (const Expected::AgeRange& range : Expected::AgeRemarks) {
        if (value == range.Low)
            Boundaries::Reach(QStringLiteral("age %1 (remark's first year)").arg(value));
        if (value == range.High)
            Boundaries::Reach(QStringLiteral("age %1 (remark's last year)").arg(value));
    }
    if (value == -1 || value == 151)
        Boundaries::Reach(QStringLiteral("age %1 (no remark)").arg(value));
    // Without a remark the caption keeps what it last showed, be it an older remark or a greeting
    // to the name.
    if (auto remark = AgeRemark(value))
        FCaption = *remark;
}

// Every edit of the name field is a change of its text, even one that writes
// the same text again, and the status caption greets the name.
void RunModel::SetName(const QString& text) {
    FName = text;
    FCaption = Greeting(FName);
}

// The clip replaces the whole name. Only an empty clip on an empty field is no change, and then
// the caption is not greeted anew.
void RunModel::NamePasted(const QString& clip) {
    if (clip.isEmpty() && FName.isEmpty())
        return;
    // A one-line field keeps the first line of what is pasted.
    const auto end = std::find_if(clip.cbegin(), clip.cend(), EndsLine);
    // Whichever comes first ends the name, the line end or the length limit. "строка\nвторая"
    // leaves "строка", and a clip that starts with a newline leaves an empty name.
    SetName(clip.left(std::min<qsizetype>(end - clip.cbegin(), Expected::NameMaxLength)));
}

// Each accepted key is a change of its own and greets the name so far. With "Ivan" selected, the
// keys tab, A, B give "A" and then "AB".
void RunModel::NameTyped(const QString& keys, bool overSelection) {
    bool selected = overSelection && !FName.isEmpty();
    for (const QChar key : keys) {
        if (!Typeable(key))
            continue;
        if (selected)
            SetName(QString(key));
        else if (FName.size() < Expected::NameMaxLength)
            SetName(FName + key);
        // Reached only after a typeable key, so a skipped control character leaves the selection
        // to be replaced by the next key.
        selected = false;
    }
}

void RunModel::AgeTyped(const QString& keys) {
    // The first key that makes a character replaces the selected text.
    bool selected = true;
    for (const QChar key : keys) {
        if (!key.isPrint())
            continue;
        // The remark is looked up after every key: typing 25 passes through age 2 first, which may
        // change the caption or boundary marks on its own.
        SetAgeText(selected ? QString(key) : FAgeText + key, true);
        selected = false;
    }
}

// Clearing a filled field counts as an edit and the empty text reads as 10, so the remark for 10,
// if there is one, appears. Clearing an empty field does nothing.
void RunModel::AgeCleared() {
    SetAgeText(QString(), !FAgeText.isEmpty());
}

// Unlike a pasted name, the clip is taken whole, with no cut at a line end or a length.
void RunModel::AgePasted(const QString& clip) {
    if (!clip.isEmpty() || !FAgeText.isEmpty())
        SetAgeText(clip, true);
}

void RunModel::AgeAppended(const QString& text) {
    SetAgeText(FAgeText + text, true);
}

// Steps from the value as read, then clamps: "abc" reads as 10 and goes up to 11, while 200 goes
// down to 150. The sum is made in long long so that stepping up from the largest int cannot
// overflow.
void RunModel::AgeStep(int direction) {
    SetAgeText(QString::number(std::clamp<long long>(
        static_cast<long long>(AgeValue(FAgeText)) + (direction > 0 ? 1 : -1), 10, 150)));
}

// Leaving the field corrects only values out of range: "200" becomes 150 and "-7" becomes 10.
// "abc" reads as 10, so it stays as typed.
void RunModel::AgeLeft() {
    const int value = AgeValue(FAgeText);
    if (value < 10 || value > 150)
        SetAgeText(QString::number(std::clamp(value, 10, 150)));
}

// FStack and FThen must grow and shrink together; `then` runs after the window has closed and may
// be null.
void RunModel::Open(Front front, std::function<void()> then) {
    FStack.push_back(std::move(front));
    FThen.push_back(std::move(then));
}

void RunModel::CloseFront() {
    if (FStack.empty())
        return;
    FStack.pop_back();
    // The window and its step leave the stacks before the step runs, because the step may open
    // another window, as the options do. Popping afterwards would remove that new window instead.
    const std::function<void()> then = std::move(FThen.back());
    FThen.pop_back();
    if (then)
        then();
}

void RunModel::PressOk() {
    if (Blocked())
        return;
    if (IsNamed(FName)) {
        const int age = AgeValue(FAgeText);
        // Only the low byte is kept, and 0 means not yet set. An age of 300 is stored as 44, and
        // 256 is stored as 0, so the next named OK sets it again.
        if (FRecord.FirstAge == 0)
            FRecord.FirstAge = age & 0xFF;
        if (age == 21)
            Boundaries::Reach(QStringLiteral("refused at 21"));
        if (age == 22)
            Boundaries::Reach(QStringLiteral("offer at 22"));
        if (age > 21)
            Open({Offer, {}}, [this] {
                // Closing the offer ends the program only once the diagnosis was shown; after a
                // cancel the user is back in the main window.
                if (FRecord.DiagnosisShown)
                    FEnded = true;
            });
        else
            Open({Box, Q(Expected::Refusal)}, nullptr);
    } else if (FRecord.NameNagCount >= 10) {
        Boundaries::Reach(QStringLiteral("OK without a name after the 10th"));
    } else {
        // Counted before the lookup, so reply n sits at index n - 1 and the tenth, at index 9, is
        // the last.
        ++FRecord.NameNagCount;
        if (FRecord.NameNagCount >= 9)
            Boundaries::Reach(QStringLiteral("nag reply %1").arg(FRecord.NameNagCount));
        Open({Box, Q(Expected::NameNagReplies[FRecord.NameNagCount - 1])}, nullptr);
    }
}

void RunModel::ClickStatus() {
    if (Blocked())
        return;
    // After the last reply a click opens nothing and the count stays at 14.
    if (FRecord.PanelClickCount >= 14) {
        Boundaries::Reach(QStringLiteral("panel click after the 14th"));
        return;
    }
    ++FRecord.PanelClickCount;
    if (FRecord.PanelClickCount >= 12)
        Boundaries::Reach(QStringLiteral("panel reply %1").arg(FRecord.PanelClickCount));
    Open({Box, Q(Expected::PanelReplies[FRecord.PanelClickCount - 1])}, nullptr);
}

void RunModel::ClickBesideOk() {
    if (Blocked())
        return;
    // The flag is set when the box closes, so it is still unset while the box is open.
    Open({Box, Q(Expected::MissedOk)}, [this] { FRecord.MissedOk = true; });
}

void RunModel::CloseMain() {
    if (!Blocked())
        FEnded = true;
}

// Answers a window found away from home with the next reply and, once that box closes, puts it
// back. The first six replies do so; the seventh leaves it where it is.
void RunModel::ReturnTick() {
    const QPoint home(FRecord.HomeLeft, FRecord.HomeTop);
    // Cleared on every tick. A window moved away and back between two ticks has the flag set yet
    // stands at home, which is the case noted below.
    const bool movedSinceTick = std::exchange(FMovedSinceTick, false);
    if (FPosition == home) {
        if (movedSinceTick)
            Boundaries::Reach(QStringLiteral("tick at home after a move"));
        return;
    }
    if (FRecord.MoveCount >= 7) {
        Boundaries::Reach(QStringLiteral("tick on a moved window after the 7th"));
        return;
    }
    if (FPosition.y() == home.y())
        Boundaries::Reach(QStringLiteral("tick after a move along x alone"));
    if (FPosition.x() == home.x())
        Boundaries::Reach(QStringLiteral("tick after a move along y alone"));
    ++FRecord.MoveCount;
    if (FRecord.MoveCount >= 6)
        Boundaries::Reach(QStringLiteral("move reply %1").arg(FRecord.MoveCount));
    // The timer is off while the box is open and comes on again before the window is put back.
    FTimerOn = false;
    Open({Box, Q(Expected::MoveBackReplies[FRecord.MoveCount - 1])}, [this, home] {
        FTimerOn = true;
        // From here on the window may stay displaced, and later ticks stop at the limit of 7
        // above.
        if (FRecord.MoveCount != 7)
            FPosition = home;
    });
}

void RunModel::MoveMain(QPoint to, bool blocked) {
    // A window that a modal one blocks cannot be moved.
    if (!blocked) {
        // The caller decides `blocked`. A move to the same point still counts as a move for the
        // next tick.
        FPosition = to;
        FMovedSinceTick = true;
    }
}

void RunModel::AnswerBox() {
    if (FrontWindow() == Box)
        CloseFront();
}

// Runs when the unpacking window closes, with the offer in front again. The state flag switches
// the offer to its other pair of buttons, and DiagnosisShown lets closing it end the program.
void RunModel::ShowDiagnosis() {
    FDiagnosisState = true;
    FRecord.DiagnosisShown = true;
    const int age = AgeValue(FAgeText);
    FMemo.append(Diagnosis(FRecord, FName, age, FCollection, FSize));
    NoteDiagnosis(age);
}

// The front window decides what a button name means: BitBtn1 opens the about window from a shown
// diagnosis but closes the options. A name that does not fit the front window is ignored, except
// that any name closes a message box.
void RunModel::PressButton(const QString& name) {
    const QString front = FrontWindow();
    if (front == Offer) {
        if (!FDiagnosisState && name == QLatin1String("Button1")) {
            // The steps are chained through closing: the options close, unpacking opens and its
            // timer starts, and when that window closes the diagnosis is shown. The offer stays
            // beneath them throughout.
            Open({Options, {}}, [this] {
                FUnpackingOn = true;
                Open({Unpacking, {}}, [this] { ShowDiagnosis(); });
            });
        } else if (!FDiagnosisState && name == QLatin1String("Button2")) {
            FRecord.CancelPressed = true;
            CloseFront();
        } else if (FDiagnosisState && name == QLatin1String("BitBtn1")) {
            Open({About, {}}, nullptr);
        } else if (FDiagnosisState && name == QLatin1String("BitBtn2")) {
            CloseFront();
        }
    } else if ((front == Options || front == About) && name == QLatin1String("BitBtn1")) {
        CloseFront();
    } else if (front == Box) {
        CloseFront();
    }
}

void RunModel::CloseBox() {
    // Only the offer window and the message boxes have a close box.
    const QString front = FrontWindow();
    // Closing the offer this way does not set CancelPressed, unlike Button2, and the diagnosis
    // depends on that flag.
    if (front == Offer || front == Box)
        CloseFront();
}

void RunModel::UnpackingTick() {
    if (FrontWindow() != Unpacking)
        return;
    // Counting from 0, the tenth tick reaches 100 and closes the window.
    FUnpacking += 10;
    if (FUnpacking >= 100) {
        // Switched off before closing, as CloseFront goes straight on to show the diagnosis.
        FUnpackingOn = false;
        CloseFront();
    }
}

// Reports which branches of the diagnosis this run reached; it changes nothing in the model.
void RunModel::NoteDiagnosis(int age) const {
    const auto reach = [](const QString& step) {
        Boundaries::Reach(QStringLiteral("diagnosis: ") + step);
    };
    const Record& r = FRecord;
    if (r.FirstAge == 16 || r.FirstAge == 21 || r.FirstAge == 22)
        reach(QStringLiteral("first age %1").arg(r.FirstAge));
    // These ages count only if the age now in the field still equals the first one, so 30 followed
    // by 40 is noted below as changed instead.
    if ((r.FirstAge == 30 || r.FirstAge == 31 || r.FirstAge == 95 || r.FirstAge == 96) &&
        age == r.FirstAge)
        reach(QStringLiteral("first age %1 kept").arg(r.FirstAge));
    if (r.FirstAge > 21 && age != r.FirstAge)
        reach(QStringLiteral("first age over 21, changed"));
    // The case of both flags is tested first; otherwise it would be reported as a cancel alone.
    if (r.CancelPressed && r.MissedOk)
        reach(QStringLiteral("cancel and missed OK"));
    else if (r.CancelPressed)
        reach(QStringLiteral("cancel"));
    else if (r.MissedOk)
        reach(QStringLiteral("missed OK"));
    if (r.PanelClickCount >= 12)
        reach(QStringLiteral("%1 panel clicks").arg(r.PanelClickCount));
    if (r.MoveCount >= 6)
        reach(QStringLiteral("%1 moves").arg(r.MoveCount));
    if (r.PanelClickCount == 0 && r.MoveCount == 0)
        reach(QStringLiteral("no clicks, no moves"));
    // Choices are stored from 0 to 2 and reported from 1 to 3.
    reach(QStringLiteral("collection %1").arg(FCollection + 1));
    reach(QStringLiteral("size %1").arg(FSize + 1));
    reach(NickName(FName) != FName ? QStringLiteral("listed name")
                                   : QStringLiteral("unlisted name"));
}

void RunModel::ListKey(const QString& list, bool down) {
    // A closed pick-only list steps to the next or previous item, and stops
    // at either end.
    int& chosen = list == QLatin1String("ComboBox1") ? FCollection : FSize;
    // `chosen` is a reference, so this writes the member itself. Any list name other than
    // ComboBox1 changes the size.
    chosen = std::clamp(chosen + (down ? 1 : -1), 0, 2);
}

// The offer and the diagnosis share one window, so its caption follows the state flag.
QString RunModel::OfferCaption() const {
    return Q(FDiagnosisState ? Expected::DiagnosisCaption : Expected::OfferCaption);
}
