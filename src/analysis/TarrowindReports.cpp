/*
 * Builds three reports on how often, and at what gaps, numbers turn up in a drawing history. All
 * of them pass a number's incidences, the places of the drawings that hold it, to
 * GapStatistics::Compute and lay out the figures: as cell rows for a list of passes, as a list
 * sorted by projected date, or as plain text for one number. FullReport and Predictor get the
 * incidences of a whole pass at once from IncidencesOf, while SingleAnalysis collects its own as
 * it walks the drawings. Nothing is kept between calls.
 */
#include "analysis/TarrowindReports.h"

#include "analysis/DrawingHistory.h"
#include "analysis/GapPasses.h"
#include "analysis/GapStatistics.h"
#include "core/Dates.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace TarrowindReports {

namespace {

const QChar kEol = QLatin1Char('\n');

QString longDate(const QDate &date)
{
    // An invalid date gives an empty text, so a projection without a date shows as empty brackets
    // in SingleAnalysis.
    return date.isValid() ? GlobalModule::LongDate(date) : QString();
}

// A count under "##,###", which writes nothing at all for zero.
QString countText(qint64 value)
{
    return Format(double(value), u"##,##0");
}

} // namespace

CellRows FullReport(const DrawingHistory &history, const QVector<GapPass> &passes, int drawingDays,
                    const std::function<void(const QString &)> &status)
{
    // Drops empty texts and copes with a missing callback: status defaults to an empty function,
    // which would throw if it were called.
    const auto tell = [&status](const QString &text) {
        if (status && !text.isEmpty())
            status(text);
    };
    CellRows rows;
    for (const GapPass &pass : passes) {
        tell(pass.passStatus);
        const auto lists = GapStatistics::IncidencesOf(history, pass.minNumber, pass.maxNumber,
                                                       pass.firstColumn, pass.lastColumn);
        // Entry i of the lists belongs to number minNumber + i: with minNumber 1, entry 4 holds
        // the incidences of number 5.
        for (int i = 0; i < lists.size(); ++i) {
            if (!pass.numberStatus.isEmpty())
                tell(pass.numberStatus.arg(pass.minNumber + i));
            CellRow row;
            row.addText(pass.rowType);
            row.addWhole(pass.minNumber + i);
            row.append(
                GapStatistics::RecordCells(GapStatistics::Compute(history.dates, lists.at(i), drawingDays)));
            rows.append(std::move(row));
        }
    }
    return rows;
}

QVector<QStringList> Predictor(const DrawingHistory &history, const GapPass &pass, int drawingDays, int sigma,
                               const std::function<void(const QString &)> &status)
{
    struct Entry
    {
        int number;
        QString key;
    };
    const auto lists = GapStatistics::IncidencesOf(history, pass.minNumber, pass.maxNumber, pass.firstColumn,
                                                   pass.lastColumn);
    // The last three of the seven record fields, 4 to 6, hold the dates for 1 to 3 deviations. A
    // sigma of 2 picks field 5; a value outside 1 to 3 is pulled to the nearer end.
    const int field = 3 + std::clamp(sigma, 1, 3);
    QVector<Entry> entries;
    entries.reserve(lists.size());
    for (int i = 0; i < lists.size(); ++i) {
        if (status && !pass.predictorStatus.isEmpty())
            status(pass.predictorStatus.arg(pass.minNumber + i));
        const QStringList fields =
            GapStatistics::RecordFields(GapStatistics::Compute(history.dates, lists.at(i), drawingDays));
        entries.append({pass.minNumber + i, fields.value(field)});
    }
    // Two empty keys count as equal, which the sort needs for a consistent order. Keys compare as
    // text, so date order rests on a field whose text sorts by date. The entries start in rising
    // number order, and the stable sort keeps that order among equal keys.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        if (a.key.isEmpty() || b.key.isEmpty())
            return !a.key.isEmpty() && b.key.isEmpty();
        return a.key < b.key;
    });
    QVector<QStringList> rows;
    rows.reserve(entries.size());
    for (int j = 0; j < entries.size(); ++j)
        rows.append({QString::number(j + 1), QString::number(entries.at(j).number), entries.at(j).key});
    return rows;
}

QString SingleAnalysis(const DrawingHistory &history, const GapPass &pass, int number, bool verbose,
                       int drawingDays)
{
    const QString numberText = QString::number(number);
    // The drawing's numbers as text, matched field by field, as the verbose lines show them.
    QVector<int> incidences;
    QString text;
    for (int d = 0; d < history.count(); ++d) {
        const QString set = history.setText(d, pass.firstColumn, pass.lastColumn);
        if (!GapStatistics::IsaMember(set, numberText))
            continue;
        // Incidences count drawings from 1, while the history's lists start at 0.
        const int j = d + 1;
        if (verbose) {
            text += u'"' + numberText + QStringLiteral("\" found in drawing #") + countText(j) +
                    QStringLiteral(" on ") + history.dates.at(d) + QStringLiteral(" (\"") + set +
                    QStringLiteral("\") ");
            // The gap to the previous hit: drawings 5 and 12 give 7. The new place is appended
            // after this, so the last entry is still the earlier hit.
            if (!incidences.isEmpty())
                text += QStringLiteral("; Interval: ") + QString::number(j - incidences.constLast());
            text += kEol;
        }
        incidences.append(j);
    }
    text += kEol;
    text += QStringLiteral("Number of Incidences: ") + countText(incidences.size()) + kEol;
    const GapStatistics::Figures f = GapStatistics::Compute(history.dates, incidences, drawingDays);
    if (f.incidences > 0)
        text += QStringLiteral("Last incident: ") +
                longDate(GlobalModule::SQLDateToDate(f.lastDateText).date()) + kEol;
    if (f.incidences < 7)
        return text + kEol + QStringLiteral("Not enough incidences to analyze.");
    text += QStringLiteral("Interval average: ") + Format(f.average, u"##,##0.000") + kEol;
    text += QStringLiteral("Standard deviation: ") + Format(f.deviation, u"##,##0.00000") + kEol + kEol;
    text += QStringLiteral("Assuming normal (Gaussian) distribution, the number \"") + numberText +
            QStringLiteral("\" has a:") + kEol;
    static const char *const levels[] = {"68%", "95%", "99.7%"};
    // Entry k of levels, drawings and dates belongs to k + 1 standard deviations.
    for (int k = 0; k < 3; ++k) {
        text += u'\t' + QLatin1String(levels[k]) + QStringLiteral(" chance of next appearing by drawing # ") +
                countText(f.drawings[k]) + QStringLiteral(" (") + longDate(f.dates[k]) + QStringLiteral(")") +
                kEol;
    }
    return text;
}

} // namespace TarrowindReports
