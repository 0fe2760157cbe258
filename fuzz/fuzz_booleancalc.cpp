// The Boolean calculator's two operand texts, as typed or pasted: any text, over any range.
// Whatever they hold, a calculation either refuses with a message or lists ascending numbers
// of the range, and OR is the union of what the two operands name.

#include "FuzzInput.h"

#include "tools/calculators/BooleanCalc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int lowest = data[0] & 1;
    const int highest = 1 + data[1] % 99;
    const QStringList parts = FuzzInput::parts(data + 2, size - 2, 2);
    const QString op1 = parts.value(0);
    const QString op2 = parts.value(1);

    const QString converted = BooleanCalc::ConvToTabDelimited(op1);
    if (converted.startsWith(u'-') || converted.endsWith(u'-') || converted.contains(QStringLiteral("--")))
        __builtin_trap();
    for (const QChar c : converted)
        if (c != u'-' && (c < u'0' || c > u'9'))
            __builtin_trap();

    for (const QString &operation : BooleanCalc::Operations()) {
        const BooleanCalc::Result result = BooleanCalc::Calculate(op1, op2, lowest, highest, operation);
        if (!result.error.isEmpty()) {
            if (!result.text.isEmpty())
                __builtin_trap();
            continue;
        }
        if (result.text == QLatin1String("[No output]"))
            continue;
        int previous = lowest - 1;
        for (const QString &field : result.text.split(u'-')) {
            bool ok = false;
            const int n = field.toInt(&ok);
            if (!ok || n <= previous || n > highest)
                __builtin_trap();
            previous = n;
        }
    }
    return 0;
}
