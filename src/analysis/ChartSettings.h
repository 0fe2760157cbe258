#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The chart settings of the Vistrel window: which chart is drawn, the six chart colours and
// which reference lines are shown. The window keeps them in "vistrel.prf" in the
// "Preferences" folder: eleven bytes, one per setting, in this order: the chart (0 to 14),
// the six colours as positions in the colour-name table (0 to 45: border, bars, datum,
// background, text, other), then the four reference-line switches (1 on, 0 off: average,
// ±1, ±2 and ±3 standard deviations).
struct ChartSettings
{
    static constexpr int ChartCount = 15;
    static constexpr int ColorCount = 46;
    static constexpr int FileSize = 11;

    int chart = 0;
    std::array<int, 6> colors{1, 33, 1, 14, 1, 12}; // Black, Red, Black, Ivory, Black, Gray
    std::array<bool, 4> show{true, true, true, true};

    bool operator==(const ChartSettings &) const = default;
};

namespace ChartSettingsFile {

// "…/Quorvane v8 Files/Preferences/vistrel.prf"
QString Path();

// The eleven bytes of `settings`.
QByteArray Encode(const ChartSettings &settings);

// The settings that `bytes` hold. Every field that the bytes do not hold in its range (a
// file cut short, a chart or colour position outside its list, a switch other than 0 or 1)
// keeps its default; bytes after the eleventh are ignored.
ChartSettings Decode(const QByteArray &bytes);

struct ReadResult
{
    ChartSettings settings; // the defaults when the file is missing or unreadable
    QString error;          // why an existing file could not be read; empty otherwise
};

// The settings stored at `path`; the defaults when there is no file there.
ReadResult Read(const QString &path);

// Replaces the file at `path` whole with the eleven bytes of `settings`; a failed write leaves
// the previous file as it was. Empty on success, else why it failed.
QString Write(const QString &path, const ChartSettings &settings);

} // namespace ChartSettingsFile
