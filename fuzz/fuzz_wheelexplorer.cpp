// A file of any bytes as the Wheel Explorer shows it, under a name of any text: the first line
// is the file's name, the rest the file.

#include "FuzzInput.h"

#include "wheels/ExploredWheel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput::NamedFile device(data, size);
    const QString &name = device.name;

    ExploredWheel::IsWheelFile(name);
    ExploredWheel wheel = ExploredWheel::FromName(name);
    if (!wheel.readLines(device).isEmpty())
        __builtin_trap(); // within the limit, every file is read
    // One shown line per row, the columns those of the last one.
    if (wheel.text.count(QLatin1Char('\n')) != wheel.rows || (wheel.rows == 0) != (wheel.columns == 0))
        __builtin_trap();
    if (wheel.rows > 0 && !wheel.text.endsWith(QLatin1Char('\n')))
        __builtin_trap();
    return 0;
}
