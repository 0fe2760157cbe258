/*
 * Checks a lottery definition against the ranges the program can work with and reads one from
 * stored columns. ReadStored fetches each column through the caller's function, StoredWholeNumber
 * accepts or refuses the single value, and Problem then judges the definition as a whole. Failures
 * travel as message text that names the column at fault; an empty text means the definition
 * passed.
 */
#include "core/DefinitionLimits.h"

#include "core/LotteryLists.h"
#include "core/Schema.h"

namespace DefinitionLimits {

namespace {

// `what` names the limit with its verb, so that the two agree ("a pool number lies", "the digits
// of a number lie").
QString outside(const char *column, qint64 value, qint64 low, qint64 high, const char *what)
{
    return QStringLiteral("%1 is %2, but %3 between %4 and %5")
        .arg(QLatin1String(column))
        .arg(value)
        .arg(QLatin1String(what))
        .arg(low)
        .arg(high);
}

QString below(const char *column, qint64 value, const char *lowColumn, qint64 low)
{
    return QStringLiteral("%1 is %2, lower than %3 (%4)")
        .arg(QLatin1String(column))
        .arg(value)
        .arg(QLatin1String(lowColumn))
        .arg(low);
}

// How many numbers a pool from `low` to `high` holds; an unused bonus pool (0) holds none.
qint64 poolSize(qint64 low, qint64 high)
{
    // Both ends count: 1 to 49 holds 49 numbers, 0 to 9 holds 10.
    return high > 0 && high >= low ? high - low + 1 : 0;
}

} // namespace

// Reports the first failure only. The order matters: the single values are held to their ranges
// before they are compared, subtracted or narrowed to int further down.
QString Problem(const Definition &d)
{
    if (d.lotteryType < 0 || d.lotteryType > MaxLotteryType)
        return outside("LOTTERYTYPE", d.lotteryType, 0, MaxLotteryType, "a lottery type lies");
    if (d.drawingDays < 0 || d.drawingDays > AllDrawingDays)
        return outside("DRAWINGDAYS", d.drawingDays, 0, AllDrawingDays, "the drawing days' mask lies");
    const struct
    {
        const char *column;
        qint64 value;
    } pools[] = {{"MINPOOLNUMBER", d.minPool},       {"MAXPOOLNUMBER", d.maxPool},
                 {"MINBONUSPOOLNUMBER1", d.minBonus1}, {"MAXBONUSPOOLNUMBER1", d.maxBonus1},
                 {"MINBONUSPOOLNUMBER2", d.minBonus2}, {"MAXBONUSPOOLNUMBER2", d.maxBonus2}};
    for (const auto &pool : pools) {
        if (pool.value < 0 || pool.value > MaxPoolNumber)
            return outside(pool.column, pool.value, 0, MaxPoolNumber, "a pool number lies");
    }
    if (d.maxPool < d.minPool)
        return below("MAXPOOLNUMBER", d.maxPool, "MINPOOLNUMBER", d.minPool);
    // A maximum of 0 marks the bonus pool as unused, so its minimum is not compared. The main pool
    // above has no such exception.
    if (d.maxBonus1 > 0 && d.maxBonus1 < d.minBonus1)
        return below("MAXBONUSPOOLNUMBER1", d.maxBonus1, "MINBONUSPOOLNUMBER1", d.minBonus1);
    if (d.maxBonus2 > 0 && d.maxBonus2 < d.minBonus2)
        return below("MAXBONUSPOOLNUMBER2", d.maxBonus2, "MINBONUSPOOLNUMBER2", d.minBonus2);
    // At least one number must be drawn, while the count of numbers played may be 0.
    if (d.numbersDrawn < 1 || d.numbersDrawn > Schema::MaxNumbersDrawn)
        return outside("NUMBERSDRAWN", d.numbersDrawn, 1, Schema::MaxNumbersDrawn,
                       "the count of numbers drawn lies");
    if (d.numbersPlayed < 0 || d.numbersPlayed > Schema::MaxNumbersDrawn)
        return outside("NUMBERSPLAYED", d.numbersPlayed, 0, Schema::MaxNumbersDrawn,
                       "the count of numbers played lies");
    if (d.fieldSize < 0 || d.fieldSize > MaxFieldSize)
        return outside("FIELDSIZE", d.fieldSize, 0, MaxFieldSize, "the digits of a number lie");
    // Digits may repeat within a drawing; the numbers of a lotto drawing are all different.
    const qint64 pool = poolSize(d.minPool, d.maxPool) + poolSize(d.minBonus1, d.maxBonus1) +
                        poolSize(d.minBonus2, d.maxBonus2);
    // All three pools count together: a lotto drawing of 6 from a main pool of 1 to 5 fails with
    // no bonus pool, but passes with a bonus pool of 1 to 1, which brings the total to 6.
    if (GlobalModule::IsLotto(int(d.lotteryType)) && d.numbersDrawn > pool)
        return QStringLiteral("NUMBERSDRAWN is %1, more numbers than the pools hold (%2)")
            .arg(d.numbersDrawn)
            .arg(pool);
    return {};
}

std::optional<qint64> StoredWholeNumber(const QVariant &value, const char *column, QString *problem)
{
    // NULL reads as 0 and is no failure here; Problem decides whether 0 will do. A NULL bonus
    // maximum means an unused pool, but a NULL NUMBERSDRAWN is refused there.
    if (value.isNull())
        return 0;
    // The stored type decides, not whether the value could be converted: the text "49" and the
    // real number 49.0 are both refused.
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong();
    *problem = QStringLiteral("%1 holds \"%2\", not a whole number")
                   .arg(QLatin1String(column), value.toString().left(20));
    return std::nullopt;
}

std::optional<Definition> ReadStored(const std::function<QVariant(const char *column)> &field,
                                     QString *problem)
{
    // The table below points into this local definition, so each accepted value lands in its field
    // at once; the caller gets the definition only after all checks have passed.
    Definition wide;
    const struct
    {
        const char *column;
        qint64 *value;
    } numbers[] = {{"LOTTERYTYPE", &wide.lotteryType},
                   {"DRAWINGDAYS", &wide.drawingDays},
                   {"MINPOOLNUMBER", &wide.minPool},
                   {"MAXPOOLNUMBER", &wide.maxPool},
                   {"MINBONUSPOOLNUMBER1", &wide.minBonus1},
                   {"MAXBONUSPOOLNUMBER1", &wide.maxBonus1},
                   {"MINBONUSPOOLNUMBER2", &wide.minBonus2},
                   {"MAXBONUSPOOLNUMBER2", &wide.maxBonus2},
                   {"NUMBERSDRAWN", &wide.numbersDrawn},
                   {"NUMBERSPLAYED", &wide.numbersPlayed},
                   {"FIELDSIZE", &wide.fieldSize}};
    // Stops at the first refused column, with the message StoredWholeNumber left in `problem`.
    for (const auto &number : numbers) {
        const std::optional<qint64> value = StoredWholeNumber(field(number.column), number.column, problem);
        if (!value)
            return std::nullopt;
        *number.value = *value;
    }
    // An assignment, not a comparison: `problem` takes the verdict and is then tested. It must
    // therefore point to a string even when nothing is wrong, and a successful read leaves it
    // empty.
    if (*problem = Problem(wide); !problem->isEmpty())
        return std::nullopt;
    return wide;
}

} // namespace DefinitionLimits
