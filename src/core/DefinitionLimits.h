#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <optional>

// The values a lottery definition can hold. They are checked where a definition enters the
// program (a catalogue line, a LOTTERIES row), so that no later count, pool or depth
// arithmetic meets a value beyond them.
namespace DefinitionLimits {

constexpr int MaxLotteryType = 16;
constexpr int AllDrawingDays = 127; // bit 0 Sunday to bit 6 Saturday
constexpr int MaxPoolNumber = 999;
constexpr int MaxFieldSize = 3; // the digits of the highest pool number; 0 leaves numbers unpadded

// The numeric columns of a definition, read wide so that no value is cut before the check.
struct Definition
{
    qint64 lotteryType = 0;
    qint64 drawingDays = 0;
    qint64 minPool = 0;
    qint64 maxPool = 0;
    qint64 minBonus1 = 0;
    qint64 maxBonus1 = 0;
    qint64 minBonus2 = 0;
    qint64 maxBonus2 = 0;
    qint64 numbersDrawn = 0;
    qint64 numbersPlayed = 0;
    qint64 fieldSize = 0;
};

// Empty when a lottery can have these values; otherwise what is wrong with the first value
// that no lottery can have, naming its column ("MAXPOOLNUMBER is 2000000000, but a pool
// number lies between 0 and 999").
QString Problem(const Definition &definition);

// A whole number as a stored definition (a LOTTERIES or a LOTDEF row) holds it in the column
// `column`, read whole, or nothing with `problem` set when the value is none ("NUMBERSDRAWN holds
// "abc", not a whole number"): a fraction, a text or binary data. An empty value reads as 0, as
// rows of older versions hold it in their unused bonus pools; the limits then judge it.
std::optional<qint64> StoredWholeNumber(const QVariant &value, const char *column, QString *problem);

// The numeric columns of a stored definition, each read by StoredWholeNumber from `field`, which
// gives the value of the column of that name ("LOTTERYTYPE", "DRAWINGDAYS", "MINPOOLNUMBER", …,
// "NUMBERSDRAWN", "NUMBERSPLAYED", "FIELDSIZE"), and checked against the limits (Problem).
// Nothing, with `problem` set, when a value is no whole number or lies outside them.
std::optional<Definition> ReadStored(const std::function<QVariant(const char *column)> &field,
                                     QString *problem);

} // namespace DefinitionLimits
