/*
 * Packs a run's parameters into one comma-joined text and reads them back by position, so both
 * functions must keep the same field order. Writing turns the chosen deviation width into a bit
 * value; reading returns that bit value, not the choice, so a deviation of 3 comes back as 4.
 */
#include "engine/ParametersText.h"

#include "platform/NumberFormat.h"

#include <QStringList>

#include <cmath>

QDate StoredParameters::scopeStart() const
{
    // Parts that make no real date give an invalid QDate, not an error.
    return QDate(SaturatedInt(Val(QStringView(startDate).mid(0, 4))),
                 SaturatedInt(Val(QStringView(startDate).mid(5, 2))), SaturatedInt(Val(QStringView(startDate).right(2))));
}

QString ComposeParametersText(int suggestionsIndex, const QString &startDate, int searchPattern,
                              int searchSectors, int analysisType, int rejectionFilters,
                              int limitationDeviation, int limitationFilters, int thermalSize,
                              int assertionFilters)
{
    // 2^(deviation - 1) without its decimal part: 1, 2, 4, and 0 when no width is chosen.
    const int deviationBits = int(std::pow(2.0, limitationDeviation - 1));
    // Each value is found again by its place alone, so a new field belongs at the end, where older
    // texts simply lack it.
    const QStringList fields = {QString::number(suggestionsIndex), startDate,
                                QString::number(searchPattern),    QString::number(searchSectors),
                                QString::number(analysisType),     QString::number(rejectionFilters),
                                QString::number(deviationBits),    QString::number(limitationFilters),
                                QString::number(thermalSize),      QString::number(assertionFilters)};
    return fields.join(QLatin1Char(','));
}

std::optional<StoredParameters> ReadParametersText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList fields = text.split(QLatin1Char(','));
    // A field the text does not reach is empty, and an empty field reads as 0: a short text
    // still restores what it holds.
    const auto field = [&](int i) { return fields.value(i); };
    const auto number = [&](int i) { return SaturatedInt(Val(field(i))); };
    StoredParameters p;
    p.suggestionsIndex = number(0);
    p.startDate = field(1);
    p.searchPattern = number(2);
    p.searchSectors = number(3);
    p.analysisType = number(4);
    p.rejectionFilters = number(5);
    p.deviationBits = number(6);
    p.limitationFilters = number(7);
    p.thermalSize = number(8);
    // The count decides, because a missing field would read as 0 and look like a mask with no
    // filter set.
    if (fields.size() > 9)
        p.assertionFilters = number(9);
    return p;
}
