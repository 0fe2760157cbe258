#pragma once

#include <QString>

#include <optional>

// A wheel's name is its five parameters: "k-v-b-t-m.dat" (numbers per ticket, numbers in the
// wheel, tickets, numbers that match, numbers drawn for the guarantee). The file holds no
// other record of them, so every routine reads them back from the name by position.
namespace GlobalModule {

struct WheelParameters
{
    int k = 0; // numbers per ticket
    int v = 0; // numbers in the wheel (the pool)
    int b = 0; // tickets (lines of the file)
    int t = 0; // numbers that match
    int m = 0; // numbers drawn for the guarantee

    friend bool operator==(const WheelParameters &, const WheelParameters &) = default;
};

// "6-10-20-3-6.dat": the five numbers in decimal joined by "-", ".dat" in lower case.
QString WHEELS_GenFilename(int k, int v, int b, int t, int m);
QString WHEELS_GenFilename(const WheelParameters &p);

// The strict form: five fields of 1 to 9 decimal digits joined by "-", then ".dat" in any
// letter case; nothing before, between or after. Only a name of this form is ever turned into
// a path or a row, so a name from a file, a folder listing or a web page cannot reach outside
// the wheel folders ("../x", "a/b", blanks and signs all fail). `requireExtension` false also
// takes the bare "6-10-20-3-6".
std::optional<WheelParameters> ParseWheelName(const QString &name, bool requireExtension = true);
bool IsWheelName(const QString &name, bool requireExtension = true);

// The description the user picks a wheel by, with b copied from the name as written:
// "20 wheeled suggestions (3 numbers match if 6/10 numbers drawn)", "1 wheeled suggestion (…"
// when b reads as 1. Takes the name with or without its extension, in any case; a name of
// another form gives a text with empty parts.
QString WHEEL_GenDesc(const QString &name);
// The description a WHEELS row stores: the same, with b grouped by thousands ("1,234 wheeled
// suggestions (…") and written as its value ("01" is "1").
QString WheelRowDescription(const QString &name);
// "C(10,6,3) = 20": v, k, t, and b grouped by thousands.
QString WHEEL_CalcFormula(const QString &name);
// "v=10, k=6, t=3".
QString WHEEL_GetInfo(const QString &name);

// Field `index` (1 to 5) of a name split at "-"; empty when the name has fewer fields.
QString WheelNameField(const QString &name, int index);

} // namespace GlobalModule
