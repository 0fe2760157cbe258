/*
 * Works out how far apart a number's drawings lie and projects when it is due. IncidencesOf makes
 * one ascending list of drawing numbers per pool number, Compute turns one such list into Figures,
 * and RecordCells lays those out as report cells. Compute gets its projected dates from
 * CalcDrawingDate, which steps through the weekly drawing days. RecordFields and Record reuse
 * RecordCells, so the three forms of the record agree.
 */
#include "analysis/GapStatistics.h"

#include "analysis/DrawingHistory.h"
#include "core/Dates.h"
#include "platform/NumberFormat.h"

#include <cmath>

namespace GapStatistics {

bool IsaMember(QStringView set, QStringView number)
{
    if (!set.contains(u'-'))
        return set == number;
    // Whole fields are compared, so "3-12-20" holds "12" but not "2".
    for (const QStringView field : set.tokenize(u'-'))
        if (field == number)
            return true;
    return false;
}

std::optional<QDate> CalcDrawingDate(int drawingDays, int start, const QString &startDateText, int target)
{
    const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(startDateText);
    QDate date(parts.year, parts.month, parts.day);
    if (!date.isValid())
        return std::nullopt;
    // Bits above Saturday are dropped before the zero test. A mask with only such bits would
    // otherwise pass that test and the day search below would never end.
    const int mask = drawingDays & 0x7f;
    // Without a drawing day no step can end: the start date is the best answer there is.
    if (mask == 0)
        return date;
    for (qint64 step = start; step < target; ++step) {
        // At least one day is added before the mask is tested, so a start date that is itself a
        // drawing day is not counted again. With mask 9 (Sunday and Wednesday), two steps from a
        // Wednesday lead to Sunday and then the next Wednesday.
        do {
            date = date.addDays(1);
        } while ((mask & (1 << (date.dayOfWeek() % 7))) == 0); // Qt: Monday 1 … Sunday 7
    }
    return date;
}

QVector<QVector<int>> IncidencesOf(const DrawingHistory &history, int minNumber, int maxNumber, int first,
                                   int last)
{
    QVector<QVector<int>> lists(std::max(maxNumber - minNumber + 1, 0));
    first = std::max(first, 1);
    last = std::min(last, history.columns);
    for (int d = 0; d < history.count(); ++d) {
        for (int c = first; c <= last; ++c) {
            const int v = history.value(d, c);
            if (v < minNumber || v > maxNumber)
                continue;
            QVector<int> &list = lists[v - minNumber];
            // Drawings are visited in ascending order, so comparing with the last entry is enough
            // to drop a repeat within one drawing. It also keeps each list strictly ascending,
            // which Compute needs for positive gaps.
            if (list.isEmpty() || list.constLast() != d + 1)
                list.append(d + 1);
        }
    }
    return lists;
}

Figures Compute(const QStringList &dates, const QVector<int> &incidences, int drawingDays)
{
    Figures f;
    f.incidences = int(incidences.size());
    if (incidences.isEmpty())
        return f;
    f.last = incidences.constLast();
    // Drawing numbers start at 1 and list indices at 0. An index outside the list yields an empty
    // text, which leaves the projected dates invalid.
    f.lastDateText = dates.value(f.last - 1);
    if (incidences.size() < 2)
        return f;
    f.hasIntervals = true;
    const float intervals = float(incidences.size() - 1);
    qint32 sum = 0;
    for (int i = 1; i < incidences.size(); ++i)
        sum += incidences.at(i) - incidences.at(i - 1);
    f.average = float(sum) / intervals;
    float squares = 0;
    for (int i = 1; i < incidences.size(); ++i) {
        const float difference = float(incidences.at(i) - incidences.at(i - 1)) - f.average;
        squares += difference * difference;
    }
    f.deviation = std::sqrt(squares / intervals);
    // A number is due once its average gap has passed, give or take k deviations: the
    // projection starts from the last incidence plus that average.
    for (int k = 0; k < 3; ++k) {
        // Incidences 3, 7 and 13 have gaps 4 and 6, so the average is 5 and the deviation 1; the
        // projections are drawings 19, 20 and 21.
        f.drawings[k] =
            std::llround(double(f.last) + double(f.average) + double(k + 1) * double(f.deviation));
        const auto date = CalcDrawingDate(drawingDays, f.last, f.lastDateText, int(f.drawings[k]));
        f.dates[k] = date.value_or(QDate());
    }
    return f;
}

CellRow RecordCells(const Figures &f)
{
    const auto dateText = [](const QDate &date) {
        return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
    };
    CellRow fields;
    fields.addWhole(f.incidences);
    if (f.incidences > 0) {
        const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(f.lastDateText);
        fields.addText(dateText(QDate(parts.year, parts.month, parts.day)));
    } else {
        fields.addText(QString());
    }
    if (!f.hasIntervals) {
        // Average, deviation and three dates stay as empty cells, so a record has seven fields
        // whichever way it ends.
        for (int i = 0; i < 5; ++i)
            fields.addText(QString());
        return fields;
    }
    fields.addPicture(f.average, "##,##0.000");
    fields.addPicture(f.deviation, "##,##0.000");
    for (const QDate &date : f.dates)
        fields.addText(dateText(date));
    return fields;
}

QStringList RecordFields(const Figures &f)
{
    return RecordCells(f).texts;
}

QString Record(const Figures &figures)
{
    return RecordFields(figures).join(QLatin1Char('\t'));
}

} // namespace GapStatistics
