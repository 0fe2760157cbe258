#include "core/WheelMapReader.h"

#include "core/SeedFields.h"

#include <QIODevice>

namespace {

// Seven fields, or nothing when one of the five numbers is not a whole number.
std::optional<QVariantList> parse(const QString &line)
{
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
    if (!SeedFields::ReadAll(device, data, m_error))
        return false;
    for (const QString &line : SeedFields::Lines(data)) {
        if (auto values = parse(line))
            m_rows << *values;
        else
            ++m_skipped;
    }
    return true;
}
