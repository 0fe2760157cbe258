// The texts the Wheel Importer and the Wheel Creator turn into wheels: a file of any bytes for
// the importer, the same bytes as typed or loaded text for the creator, and the check of the
// lines each would store.

#include "FuzzInput.h"

#include "wheels/ImportedWheel.h"
#include "wheels/PastedWheel.h"
#include "wheels/WheelLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    {
        FuzzInput::Device device(data, size);
        ImportedWheel wheel;
        if (wheel.read(device) && wheel.isWheel()) {
            const QStringList lines = wheel.wheelLines();
            // One ticket per line read; the separator always gives the first line two fields.
            if (lines.size() != wheel.tickets() || wheel.numbersPerTicket() < 2)
                __builtin_trap();
            WheelLines::FormRefusal(wheel.fileName(2, 2), lines);
        }
    }
    const QString text = FuzzInput::text(data, size);
    const PastedWheel::Shape shape = PastedWheel::Analyse(text);
    if (shape.b > 0 && shape.k < 1)
        __builtin_trap();
    // Every stored line is one line of the text, without line ends.
    const QStringList lines = PastedWheel::FileLines(text);
    if (lines.size() > WheelLines::SplitLines(text).size())
        __builtin_trap();
    for (const QString &line : lines)
        if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
            __builtin_trap();
    WheelLines::FormRefusal(QStringLiteral("%1-%2-%3-2-3.dat").arg(shape.k).arg(shape.v).arg(shape.b), lines);
    FuzzInput::Device loaded(data, size);
    PastedWheel::LoadText(loaded);
    return 0;
}
