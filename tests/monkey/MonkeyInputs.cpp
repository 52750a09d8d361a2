/*
 * Builds the lists of awkward texts that the monkey enters in the name and age fields. Each list
 * starts with fixed texts and then adds entries from the Expected tables, so a new nickname or age
 * remark is tried without a change here. Planned steps take a name by random index, so adding,
 * removing or reordering names changes what a given seed does.
 */
#include "tests/monkey/MonkeyInputs.h"

#include "tests/support/ExpectedTexts.h"

QStringList MonkeyNames() {
    QStringList names = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("Не скажу"),
        QStringLiteral("не скажу"),
        QStringLiteral("Ivan"),
        QStringLiteral("Мария"),
        QStringLiteral("Фёдор"),
        QStringLiteral("Андрей "),
        QString(32767, QChar(u'я')),
        QString(40000, QChar(u'x')),                                    // past the field's limit
        QString::fromUtf8("😀👍🏽 𝔐𝔬𝔯𝔳𝔦𝔰𝔨"), // outside the BMP
        QString::fromUtf8("שלום مرحبا"),                                // right to left
        QString::fromUtf8("Андре\u0438\u0306"),                         // и + combining breve
        QString::fromUtf8("a\u0301\u0302\u0303\u0304"),                 // stacked marks
        QStringLiteral("\t\x01\x7f\x1b[31m"),                           // control characters
        QStringLiteral("<b>жирный</b> &amp; %1 %s \\n"),                // markup and formats
        QStringLiteral("строка\nвторая"),                               // a pasted newline
        QString::fromUtf8("٢٥ ２５ ໒໕"),                                // digits of other scripts
        QStringLiteral("+-"),
        QStringLiteral("99999999999999999999"),
    };
    // The listed names make the nickname greeting reachable, which random text would hardly ever
    // hit. The length is passed because the view's data need not end in a null.
    for (const Expected::NickNameRow& row : Expected::NickNames)
        names.append(QString::fromUtf8(row.Name.data(), static_cast<qsizetype>(row.Name.size())));
    return names;
}

// These texts probe how an age is read. By RunModel::AgeValue, " 25" and "+25" give 25, "25abc"
// and "1e3" fall back to 10, and "2147483648" is held at the largest int.
QStringList MonkeyAges() {
    QStringList ages = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("-"),
        QStringLiteral("+"),
        QStringLiteral("abc"),
        QStringLiteral("1e3"),
        QStringLiteral("0x10"),
        QStringLiteral("25abc"),
        QStringLiteral(" 25"),
        QStringLiteral("+25"),
        QStringLiteral("-0"),
        QStringLiteral("-7"),
        QString::fromUtf8("٢٥"),
        QString::fromUtf8("２５"),
        QStringLiteral("2147483647"),
        QStringLiteral("2147483648"),
        QStringLiteral("-2147483649"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("9"),
        QStringLiteral("10"),
        QStringLiteral("16"),
        QStringLiteral("21"),
        QStringLiteral("22"),
        QStringLiteral("31"),
        QStringLiteral("96"),
        QStringLiteral("100"),
        QStringLiteral("150"),
        QStringLiteral("151"),
        QStringLiteral("200"),
        QString::fromUtf8("😀"),
    };
    // Each age remark's first and last year, and the years just outside them all.
    ages.append(QStringLiteral("-1"));
    // A remark that covers a single year adds that year twice.
    for (const Expected::AgeRange& range : Expected::AgeRemarks)
        ages.append({QString::number(range.Low), QString::number(range.High)});
    // The fixed list holds 151 too; a repeated entry only raises its odds in a uniform pick.
    ages.append(QStringLiteral("151"));
    return ages;
}
