// A wheel file of any bytes, under a name of any text: the first line is the name, the rest
// the file.

#include "FuzzInput.h"

#include "core/WheelNames.h"
#include "wheels/WheelCheck.h"
#include "wheels/WheelLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::NamedFile device(data, size);
    const QString &name = device.name;
    QStringList lines;
    if (!GlobalModule::ReadWheelLines(device, lines))
        return 0;

    GlobalModule::WHEEL_GenDesc(name);
    GlobalModule::WheelRowDescription(name);
    GlobalModule::WHEEL_CalcFormula(name);
    const auto p = GlobalModule::ParseWheelName(name, false);
    // A name that reaches a path is a plain file name.
    const QString path = GlobalModule::UserWheelPath(name);
    if (!path.isEmpty() && (!p || name.contains(QLatin1Char('/')) || name.contains(QLatin1String(".."))))
        __builtin_trap();

    const int k = p ? p->k : 3;
    const int v = p ? p->v : 9;
    const GlobalModule::WheelCheckResult check = GlobalModule::WHEEL_CheckLines(lines, k, v, p ? p->b : 3);
    if (check.findings < 0 || check.findings > 15)
        __builtin_trap();
    for (const QString &line : lines) {
        const QVector<int> ticket = GlobalModule::ParseTicketLine(line, k, v);
        if (!ticket.isEmpty() && ticket.size() != k)
            __builtin_trap();
        for (const int position : ticket)
            if (position < 1 || position > v)
                __builtin_trap();
    }
    GlobalModule::WheelSaveRefusal(name, lines);
    return 0;
}
