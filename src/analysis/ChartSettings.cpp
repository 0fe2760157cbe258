/*
 * Stores the chart settings as a fixed row of single bytes and reads them back leniently. Encode
 * and Decode mirror each other by position: chart at offset 0, colours at 1 to 6, switches at 7 to
 * 10, so a change to one has to be matched in the other. Read passes the file's bytes through
 * Decode, and Write hands Encode's bytes to SaveWhole.
 */
#include "analysis/ChartSettings.h"

#include "platform/FileWrites.h"
#include "platform/Locations.h"

#include <QDir>
#include <QFile>

namespace ChartSettingsFile {

namespace {

// No settings file is larger than this; more is never read.
constexpr qint64 kReadLimit = 64;

// The signed byte at `offset` when it is in [low, high], else `fallback`.
int indexAt(const QByteArray &bytes, int offset, int low, int high, int fallback)
{
    if (offset >= bytes.size())
        return fallback;
    // The signed reading turns bytes above 127 negative, so 200 becomes -56, fails the range check
    // and yields the fallback.
    const int value = static_cast<signed char>(bytes.at(offset));
    return value >= low && value <= high ? value : fallback;
}

bool switchAt(const QByteArray &bytes, int offset, bool fallback)
{
    if (offset >= bytes.size())
        return fallback;
    const char value = bytes.at(offset);
    return value == 0 || value == 1 ? value == 1 : fallback;
}

} // namespace

QString Path()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Preferences/vistrel.prf"));
}

QByteArray Encode(const ChartSettings &settings)
{
    QByteArray bytes;
    bytes.reserve(ChartSettings::FileSize);
    bytes.append(static_cast<char>(settings.chart));
    for (const int color : settings.colors)
        bytes.append(static_cast<char>(color));
    for (const bool on : settings.show)
        bytes.append(on ? '\1' : '\0');
    return bytes;
}

ChartSettings Decode(const QByteArray &bytes)
{
    ChartSettings settings;
    // A fresh ChartSettings supplies the fallbacks, so one bad byte costs only its own field.
    settings.chart = indexAt(bytes, 0, 0, ChartSettings::ChartCount - 1, settings.chart);
    for (int i = 0; i < int(settings.colors.size()); ++i)
        settings.colors[i] = indexAt(bytes, 1 + i, 0, ChartSettings::ColorCount - 1, settings.colors[i]);
    for (int i = 0; i < int(settings.show.size()); ++i)
        settings.show[i] = switchAt(bytes, 7 + i, settings.show[i]);
    return settings;
}

ReadResult Read(const QString &path)
{
    ReadResult result;
    QFile file(path);
    // A missing file returns the defaults with no error, which keeps a first start apart from a
    // failed read.
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.read(kReadLimit);
    // read() can return fewer bytes after a failure, so the error is checked before anything is
    // decoded.
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.settings = Decode(bytes);
    return result;
}

QString Write(const QString &path, const ChartSettings &settings)
{
    return SaveWhole(path, Encode(settings));
}

} // namespace ChartSettingsFile
