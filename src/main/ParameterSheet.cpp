/*
 * Builds the printed parameter record as plain lines of text and then draws them. ReadFilters
 * comes first, as it alone queries the database; its result goes into Build, which makes a Sheet
 * without touching database or page, and Print draws that Sheet. The lines carry their own indent
 * and heading mark, so page breaks are decided only while drawing.
 */
#include "main/ParameterSheet.h"

#include "core/Dates.h"
#include "core/RuntimeErrors.h"
#include "engine/RunParameters.h"
#include "main/AssertionRanges.h"
#include "main/ProjectionCaptions.h"
#include "main/SuggestionContext.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/PageLayer.h"

#include <cmath>

namespace ParameterSheet {

namespace {

const QString kFont = QStringLiteral("Helvetica");
constexpr int kEntry = 20;
constexpr int kRange = 40;

Line heading(const char *text)
{
    return {QString::fromLatin1(text), 0, true};
}

Line entry(const QString &text, int indent = kEntry)
{
    return {text, indent, false};
}

// The captions of the switches that are on, one entry each; true when any was.
template <std::size_t N>
bool addTicked(QList<Line> &lines, const std::array<bool, N> &on, const QStringList &captions,
               std::size_t count = N)
{
    // `count` lets a caller stop before the last switches and write those itself, as Build does
    // for "User Defined".
    bool any = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!on[i])
            continue;
        // value() gives an empty text for an index without caption, where at() would be out of
        // range.
        lines << entry(captions.value(int(i)));
        any = true;
    }
    return any;
}

void setBold(PageLayer &page, bool bold)
{
    // Only the weight changes; family and size stay those of the current font.
    QFont font = page.painter().font();
    font.setBold(bold);
    page.painter().setFont(font);
}

void drawSheet(PageLayer &page, const Sheet &sheet)
{
    QPainter &painter = page.painter();
    page.setFont(kFont, 18);
    // drawText takes the baseline, so the first line starts one ascent down to keep its top on the
    // page.
    double y = page.fontMetrics().ascent();
    painter.drawText(QPointF(0, y), sheet.title);
    y += 2 * page.lineHeight();
    page.setFont(kFont, 14);
    painter.drawText(QPointF(0, y), sheet.subtitle);
    y += 2 * page.lineHeight();
    page.setFont(kFont, 11);
    painter.drawText(QPointF(0, y), sheet.scope);
    for (const Line &line : sheet.lines) {
        // The step to a line is measured in the font of the line before it (bold after a
        // heading).
        y = std::floor(y + 1.2 * page.lineHeight());
        setBold(page, line.heading);
        // Measured after setBold, so that the page check uses the font this line is drawn in.
        const QFontMetricsF metrics = page.fontMetrics();
        // The descent counts too, or the tails of letters could fall below the page. A line that
        // does not fit moves whole to the top of the next page.
        if (y + metrics.descent() > page.height()) {
            page.newPage();
            y = std::floor(metrics.ascent());
        }
        painter.drawText(QPointF(line.indent, y), line.text);
    }
}

} // namespace

LotteryFilters ReadFilters(Database &db, const QString &lotteryId, const RunParameters &parameters)
{
    LotteryFilters filters;
    // Switch 6 is "Calculations" and switch 13 "User Defined"; with both off the row is not needed
    // and no query runs.
    if (!parameters.chkAssertion[6] && !parameters.chkFilters[13])
        return filters;
    const auto rs =
        db.SQLSelect(QStringLiteral("SELECT ASSERTCALC, REJ FROM LOTTERIES WHERE LOTID = ?"), {lotteryId});
    // No record set means that the query failed, unlike a record set without rows, which is an
    // ordinary result.
    if (!rs)
        throw NilObjectException(db.ErrorMessage().toStdString());
    if (rs->atEnd())
        return filters;
    if (parameters.chkAssertion[6])
        filters.assertCalc = rs->Text(QStringLiteral("ASSERTCALC"));
    if (parameters.chkFilters[13])
        filters.rejectors = rs->Text(QStringLiteral("REJ"));
    return filters;
}

QList<Line> CalculationLines(const QString &assertCalc)
{
    QList<Line> lines;
    if (assertCalc.isEmpty())
        return lines;
    const QStringList fields = assertCalc.split(u',');
    // The first field is a bit mask; the lower bound of bit j is field j + 1 and its upper bound
    // field j + 12. A mask of 5 sets bits 0 and 2, giving a line from fields 1 and 12 and one from
    // fields 3 and 14. A bound missing from the text prints as empty.
    const qint64 mask = SaturatedInt64(Val(fields.at(0)));
    const QStringList &names = AssertionRanges::Captions();
    for (int j = 0; j < names.size(); ++j)
        if (mask & (qint64(1) << j))
            lines << entry(names.at(j) + QStringLiteral(": from ") + fields.value(j + 1) +
                               QStringLiteral(" to ") + fields.value(j + 12),
                           kRange);
    return lines;
}

Sheet Build(const SuggestionContext &context, const RunParameters &parameters, const LotteryFilters &filters)
{
    Sheet sheet;
    sheet.title = context.game.GameName;
    sheet.subtitle =
        QStringLiteral("Projection Parameters for the drawing on ") + context.nextDrawingDate + u':';
    sheet.scope = QStringLiteral("Scope: Begin at ") + GlobalModule::LongDate(parameters.ScopeStart) +
                  QStringLiteral(" (") + context.scopeCount + u')';

    QList<Line> &lines = sheet.lines;
    // The slider counts from 0 and the sheet from 1: position 0 prints as 1.
    lines << entry(QStringLiteral("Neural/Analysis Depth: ") + QString::number(parameters.SliderDepth + 1),
                   0);
    lines << heading("Analysis Engine");
    lines << entry(QStringLiteral("Analysis Mode: ") +
                   ProjectionCaptions::Engines().value(parameters.Engine));
    lines << entry(QStringLiteral("Sectors: ") + QString::number(parameters.Sectors));
    lines << entry(QStringLiteral("Sampling Size: ") + QString::number(parameters.ThermalSize));
    lines << entry(QStringLiteral("Analysis Engine: ") +
                   ProjectionCaptions::AnalysisTypes().value(parameters.AnalysisType));

    lines << heading("Filters: Assertion");
    // "Calculations" is the group's last switch, so its ranges follow right under it.
    if (addTicked(lines, parameters.chkAssertion, ProjectionCaptions::Assertions()))
        lines << (parameters.chkAssertion[6] ? CalculationLines(filters.assertCalc) : QList<Line>());
    else
        lines << entry(QStringLiteral("No assertation filters are set."));

    lines << heading("Filters: Rejection");
    // The last rejection switch is held back from addTicked because its entry also carries the
    // lottery's list.
    const std::size_t userDefined = parameters.chkFilters.size() - 1;
    bool anyRejection =
        addTicked(lines, parameters.chkFilters, ProjectionCaptions::Rejections(), userDefined);
    if (parameters.chkFilters[userDefined]) {
        // replace() works in place, so it gets a copy and `filters` stays unchanged: "3,7" prints
        // as "3, 7".
        lines << entry(ProjectionCaptions::Rejections().value(int(userDefined)) + QStringLiteral(": ") +
                       QString(filters.rejectors).replace(u',', QStringLiteral(", ")));
        anyRejection = true;
    }
    if (!anyRejection)
        lines << entry(QStringLiteral("No rejection filters are set."));

    lines << heading("Filters: Limitation");
    // The deviation is printed whether or not a limiter is on; the "No limitation filters" line
    // depends on chkLimiters alone.
    for (std::size_t i = 0; i < parameters.radNLD.size(); ++i)
        if (parameters.radNLD[i])
            lines << entry(QStringLiteral("Limitation Deviation: ") +
                           ProjectionCaptions::Deviations().value(int(i)));
    if (!addTicked(lines, parameters.chkLimiters, ProjectionCaptions::Limitations()))
        lines << entry(QStringLiteral("No limitation filters are set."));
    return sheet;
}

void Print(PageLayer &page, const Sheet &sheet)
{
    for (int copy = 1; copy <= page.copies(); ++copy) {
        // The new page comes before each further copy rather than after each one, so no blank page
        // follows the last.
        if (copy > 1)
            page.newPage();
        drawSheet(page, sheet);
    }
}

} // namespace ParameterSheet
