/*
 * Converts mark lists to and from tab-delimited text, and coordinate cells between the file's
 * plain numbers and the user's number form. Reading takes a device's lines and appends one mark
 * for each accepted line; writing builds the whole text first and then saves it in one call. A
 * coordinate carries its shown text and, beside it, the unrounded value, which unit switches use
 * as long as the text still matches it.
 */
#include "playslips/SlipMarkLists.h"

#include "core/SeedFields.h"
#include "platform/FileWrites.h"
#include "platform/NumberFormat.h"

#include <QIODevice>

namespace SlipMarkText {

namespace {

const QChar markTab(QLatin1Char('\t'));

// Shared by both lists; lineOf turns one mark into its line. An empty list gives an empty text,
// without a line end.
template<typename Mark, typename LineOf>
QString markListText(const QList<Mark> &marks, const QString &lineEnd, LineOf lineOf)
{
    QString text;
    for (const Mark &mark : marks)
        text += lineOf(mark) + lineEnd;
    return text;
}

// Lines of the device, with the failure of an unreadable one.
std::optional<QStringList> markFileLines(QIODevice &device, QString &error)
{
    QByteArray data;
    if (!SeedFields::ReadAll(device, data, error))
        return std::nullopt;
    return SeedFields::Lines(data);
}

} // namespace

SpecialMark specialMarkFromLine(const QString &line)
{
    // The count asks for three fields, so that a short line still has an entry for each at()
    // below.
    const QStringList f = SeedFields::Split(line, markTab, 3);
    return {f.at(0), f.at(1), f.at(2)};
}

OverrideMark overrideFromLine(const QString &line)
{
    const QStringList f = SeedFields::Split(line, markTab, 4);
    return {f.at(0), f.at(1), f.at(2), f.at(3)};
}

QString specialMarkLine(const SpecialMark &mark)
{
    // Cells are joined without escaping, so they must hold no TAB: one inside a name would make a
    // fourth field, and readSpecialMarks skips such a line.
    return QStringList{mark.name, mark.h, mark.v}.join(markTab);
}

QString overrideLine(const OverrideMark &mark)
{
    return QStringList{mark.id, mark.name, mark.h, mark.v}.join(markTab);
}

QString specialMarksText(const QList<SpecialMark> &marks, const QString &lineEnd)
{
    return markListText(marks, lineEnd, specialMarkLine);
}

QString overridesText(const QList<OverrideMark> &marks, const QString &lineEnd)
{
    return markListText(marks, lineEnd, overrideLine);
}

bool readSpecialMarks(QIODevice &device, QList<SpecialMark> &marks, QString &error)
{
    // The device is read completely before the first append, so a failed read leaves `marks` as it
    // was.
    const std::optional<QStringList> lines = markFileLines(device, error);
    if (!lines)
        return false;
    for (const QString &line : *lines) {
        // Two TABs mean exactly three cells. The test comes before the parsing because
        // specialMarkFromLine accepts any line; an override line, with three TABs, is skipped.
        if (line.count(markTab) == 2)
            marks.append(specialMarkFromLine(line));
    }
    return true;
}

bool readOverrides(QIODevice &device, QList<OverrideMark> &marks, QString &error)
{
    const std::optional<QStringList> lines = markFileLines(device, error);
    if (!lines)
        return false;
    for (const QString &line : *lines)
        marks.append(overrideFromLine(line));
    return true;
}

bool writeFile(const QString &path, const QString &text, QString &error)
{
    // SaveWhole answers with the reason for a failure, empty on success; `error` is set only on
    // failure.
    if (const QString reason = SaveWhole(path, text.toUtf8()); !reason.isEmpty()) {
        error = QStringLiteral("The file \"%1\" could not be written: %2").arg(path, reason);
        return false;
    }
    return true;
}

} // namespace SlipMarkText

namespace SlipCoordinates {

SlipCoordinate fromFile(const QString &text, const QLocale &locale)
{
    return {UserNumberText(text, locale), PlainNumber(text)};
}

// Works from the shown text, not from `exact`, so the file gets the digits the user sees.
QString fileText(const SlipCoordinate &cell, const QLocale &locale)
{
    return PlainFromUserText(cell.text, locale);
}

SlipCoordinate typed(const QString &text, SlipUnit unit, const QLocale &locale)
{
    // The value is kept as read, before FormatLength shapes the text, so digits the picture drops
    // still count in a later unit switch.
    const double value = SlipUnits::ReadLength(text, locale);
    return {SlipUnits::FormatLength(value, unit, locale), value};
}

SlipCoordinate converted(const SlipCoordinate &cell, SlipUnit from, SlipUnit to, const QLocale &locale)
{
    // Without a change of unit the cell keeps its text, even one that is not in the unit's
    // picture.
    if (from == to)
        return cell;
    // Formatting the exact value again shows whether the text still stems from it. If the user has
    // edited the text, or it came from a file in another picture, the two differ and the text is
    // read instead.
    const bool untouched = cell.exact && SlipUnits::FormatLength(*cell.exact, from, locale) == cell.text;
    const double value = untouched ? *cell.exact : SlipUnits::ReadLength(cell.text, locale);
    const double result = SlipUnits::ConvertLength(value, from, to);
    return {SlipUnits::FormatLength(result, to, locale), result};
}

double leadingNumber(const QString &text, const QLocale &locale)
{
    return Val(PlainFromUserText(text, locale));
}

bool canAddSpecialMark(const QString &name, const QString &h, const QString &v, const QLocale &locale)
{
    // A coordinate of 0 is refused like a text without a number, since leadingNumber gives 0 for
    // both.
    return !name.isEmpty() && leadingNumber(h, locale) > 0 && leadingNumber(v, locale) > 0;
}

} // namespace SlipCoordinates
