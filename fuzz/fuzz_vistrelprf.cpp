// The Vistrel window's chart settings file "vistrel.prf", as bytes of any length.

#include "analysis/ChartSettings.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ChartSettings settings = ChartSettingsFile::Decode(bytes);
    // Every field lands in its list, whatever the file held.
    if (settings.chart < 0 || settings.chart >= ChartSettings::ChartCount)
        __builtin_trap();
    for (const int color : settings.colors)
        if (color < 0 || color >= ChartSettings::ColorCount)
            __builtin_trap();
    // What the window saves is eleven bytes that read back to the same settings.
    const QByteArray saved = ChartSettingsFile::Encode(settings);
    if (saved.size() != ChartSettings::FileSize || ChartSettingsFile::Decode(saved) != settings)
        __builtin_trap();
    // A file of eleven bytes, each in its range, is saved back byte for byte.
    if (bytes.size() == ChartSettings::FileSize) {
        const auto in = [&](int i, int n) { return bytes.at(i) >= 0 && bytes.at(i) < n; };
        bool valid = in(0, ChartSettings::ChartCount);
        for (int i = 1; i <= 6; ++i)
            valid = valid && in(i, ChartSettings::ColorCount);
        for (int i = 7; i < ChartSettings::FileSize; ++i)
            valid = valid && in(i, 2);
        if (valid && saved != bytes)
            __builtin_trap();
    }
    return 0;
}
