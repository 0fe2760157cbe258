/*
 * Combines two typed number lists over a range by counting, for each number, how many lists hold
 * it. ConvToTabDelimited() reduces an operand to digit runs, markOperand() turns these into marks
 * in a table indexed by the number, and Calculate() adds the two tables and lets the operation
 * judge the sum. An error in the first operand is reported before the second is read.
 */
#include "tools/calculators/BooleanCalc.h"

#include <vector>

namespace BooleanCalc {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Marks the operand's numbers in `table`; the message of the first number that has no
// entry, or an empty text.
QString markOperand(const QString &converted, std::vector<char> &table, int highest, const QString &name)
{
    // Without this return an empty operand would split into one empty field, which fails to parse
    // and would be reported as too high.
    if (converted.isEmpty())
        return {};
    for (const QString &field : converted.split(QLatin1Char('-'))) {
        // A number is its value: leading zeros ("0000000000000000000007") do not make it large.
        QString shown = field;
        while (shown.size() > 1 && shown.startsWith(QLatin1Char('0')))
            shown.remove(0, 1);
        bool ok = false;
        // A value of 18 digits fits qlonglong; anything longer leaves `ok` false and is refused as
        // above `highest`.
        const qlonglong n = shown.size() <= 18 ? shown.toLongLong(&ok) : 0;
        if (!ok || n > highest) {
            if (shown.size() > 20)
                shown = shown.left(20) + QStringLiteral("...");
            return QStringLiteral("%1 holds the number %2, which is above the highest number, %3. "
                                  "Choose a higher Highest Number or remove it.")
                .arg(name, shown)
                .arg(highest);
        }
        // Set rather than counted, so a number typed twice still weighs one in Calculate().
        table[std::size_t(n)] = 1;
    }
    return {};
}

} // namespace

QStringList Operations()
{
    return {QStringLiteral("AND"), QStringLiteral("NAND"), QStringLiteral("NOR"), QStringLiteral("OR"),
            QStringLiteral("XOR")};
}

QString ConvToTabDelimited(const QString &text)
{
    QString result;
    bool inRun = false;
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            if (!inRun && !result.isEmpty())
                result += QLatin1Char('-');
            result += c;
            inRun = true;
        } else {
            inRun = false;
        }
    }
    return result;
}

Result Calculate(const QString &operand1, const QString &operand2, int lowest, int highest,
                 const QString &operation)
{
    Result result;
    if (highest < 0)
        return result;
    std::vector<char> first(std::size_t(highest) + 1, 0);
    std::vector<char> second(std::size_t(highest) + 1, 0);
    result.error = markOperand(ConvToTabDelimited(operand1), first, highest, QStringLiteral("Operator 1"));
    if (result.error.isEmpty())
        result.error = markOperand(ConvToTabDelimited(operand2), second, highest, QStringLiteral("Operator 2"));
    if (!result.error.isEmpty())
        return result;
    QStringList selected;
    // Numbers below 0 have no table entry; a `lowest` above `highest` selects nothing.
    for (int i = std::max(lowest, 0); i <= highest; ++i) {
        // For "1-2" and "2-3" over 1 to 4 the sums are 1, 2, 1, 0: AND takes 2, XOR takes 1 and 3,
        // NOR takes 4.
        const int c = first[std::size_t(i)] + second[std::size_t(i)];
        bool take = false;
        if (operation == QLatin1String("AND"))
            take = c == 2;
        else if (operation == QLatin1String("NAND"))
            take = c < 2;
        else if (operation == QLatin1String("NOR"))
            take = c == 0;
        else if (operation == QLatin1String("OR"))
            take = c >= 1;
        else if (operation == QLatin1String("XOR"))
            take = c == 1;
        if (take)
            selected << QString::number(i);
    }
    result.text = selected.isEmpty() ? QStringLiteral("[No output]") : selected.join(QLatin1Char('-'));
    return result;
}

} // namespace BooleanCalc
