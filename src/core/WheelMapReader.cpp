/*
 * Reads the whole catalogue into memory, then parses it line by line: a good line adds its values
 * and its line number together, so the two lists stay in step, and a bad one only adds its number
 * to the skipped list.
 */
#include "core/WheelMapReader.h"

#include "core/SeedFields.h"

#include <QIODevice>

namespace {

// Seven fields, or nothing when one of the five numbers is not a whole number.
std::optional<QVariantList> parse(const QString &line)
{
    // The at() calls below rely on Split giving seven fields, even for a short line.
    const QStringList fields = SeedFields::Split(line, QLatin1Char('\t'), WheelMapReader::FieldCount);
    QVariantList values = {fields.at(0), fields.at(1)};
    for (int i = 2; i < WheelMapReader::FieldCount; ++i) {
        const auto number = SeedFields::Integer(fields.at(i));
        if (!number)
            return std::nullopt;
        values << *number;
    }
    values << WheelMapReader::programLocation();
    return values;
}

} // namespace

bool WheelMapReader::read(QIODevice &device)
{
    *this = WheelMapReader();
    QByteArray data;
    if (!SeedFields::ReadAll(device, data, m_error, SizeLimit))
        return false;
    // A catalogue of exactly 4,000,000 bytes is still accepted.
    if (data.size() > SizeLimit) {
        m_error = QStringLiteral("the file is larger than 4,000,000 bytes");
        return false;
    }
    const QStringList lines = SeedFields::Lines(data);
    for (int i = 0; i < lines.size(); ++i) {
        if (auto values = parse(lines.at(i))) {
            m_rows << *values;
            m_rowLines << i + 1;
        } else {
            m_skippedLines << i + 1;
        }
    }
    return true;
}
