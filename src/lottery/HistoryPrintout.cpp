/*
 * Turns a date range of a drawing table into text lines and paints them page by page. Read does
 * the database work and formats each row into a Line through FormatDate; Print knows nothing of
 * the table and takes those lines with the x position of the numbers, which has to come from
 * NumberColumn for the same DateForm the lines were formatted with. The only state shared between
 * them is what the caller passes on.
 */
#include "lottery/HistoryPrintout.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/Schema.h"
#include "platform/PageLayer.h"

#include <QStringList>

namespace HistoryPrintout {

namespace {

const QString kHeadingFont = QStringLiteral("Arial");
const QString kLineFont = QStringLiteral("Courier");
constexpr double kLineSize = 11;
constexpr double kStampSize = 9;
constexpr double kLaterPageTop = 36;

} // namespace

QString FormatDate(const QDate &date, DateForm form)
{
    switch (form) {
    case DateForm::Long:
        return GlobalModule::LongDate(date);
    case DateForm::Short:
        return GlobalModule::ShortDate(date);
    case DateForm::Abbreviated:
        return GlobalModule::AbbreviatedDate(date);
    case DateForm::Sql:
        break;
    }
    // Sql leaves the switch to arrive here, and so would a value outside the enum. The pattern is
    // fixed, so this form does not change with the locale.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

double NumberColumn(DateForm form)
{
    switch (form) {
    case DateForm::Long:
        return 230;
    case DateForm::Abbreviated:
        return 175;
    case DateForm::Short:
    case DateForm::Sql:
        break;
    }
    return 100;
}

std::optional<QList<Line>> Read(const Request &request, QString *error)
{
    Database &db = GlobalModule::Connection();
    QString problem;
    const QString quoted = Schema::QuotedToRead(db, request.table, &problem);
    if (quoted.isEmpty()) {
        *error =
            Database::IsValidTableName(request.table)
                ? QStringLiteral("The drawing table %1 is not one the program made (%2): it is not read.")
                      .arg(request.table, problem)
                : problem;
        return std::nullopt;
    }
    // A table name cannot be a bound parameter, so the checked and quoted name goes into the text
    // while both dates are bound. Cutting DRAWDATE to ten characters keeps the last day in:
    // "1999-08-02 22:00" as a whole sorts after "1999-08-02" and would be lost. ISO dates compare
    // as text in calendar order.
    const auto rs = db.SQLSelect(QStringLiteral("select * from ") + quoted +
                                     QStringLiteral(" where substr(DRAWDATE, 1, 10) >= ? and "
                                                    "substr(DRAWDATE, 1, 10) <= ? order by DRAWDATE") +
                                     (request.descending ? QStringLiteral(" desc") : QString()),
                                 {request.start.toString(Qt::ISODate), request.end.toString(Qt::ISODate)});
    if (!rs) {
        *error = db.ErrorMessage();
        return std::nullopt;
    }
    // The first two columns are not numbers, so a lottery drawing 6 needs at least 8 columns.
    // Without this test row.at(c + 2) below could run past the end of a row.
    if (rs->FieldCount() < request.numbersDrawn + 2) {
        *error = QStringLiteral("The drawing table %1 holds fewer numbers per drawing than the lottery draws.")
                     .arg(request.table);
        return std::nullopt;
    }
    QList<Line> lines;
    lines.reserve(rs->RecordCount());
    for (const auto &row : rs->rows()) {
        const GlobalModule::SQLDateParts day = GlobalModule::ReadSQLDate(row.at(0).toString());
        QStringList numbers;
        for (int c = 0; c < request.numbersDrawn; ++c)
            numbers << row.at(c + 2).toString();
        lines << Line{FormatDate(QDate(day.year, day.month, day.day), request.form),
                      numbers.join(QLatin1Char('-'))};
    }
    // A range without drawings gives an empty list, which is a success and differs from the
    // nullopt of a failure.
    return lines;
}

void Print(PageLayer &page, const QString &lottery, const QList<Line> &lines, double numberColumn,
           const QDateTime &stamp, int copies)
{
    const QString stampText =
        GlobalModule::LongDate(stamp.date()) + QStringLiteral(", ") + GlobalModule::LongTime(stamp.time());
    QPainter &painter = page.painter();
    painter.setPen(Qt::black);

    // lineHeight and fontMetrics answer for the font set last, so the stamp is measured before the
    // switch to the line font.
    page.setFont(kHeadingFont, kStampSize);
    const double stampHeight = page.lineHeight();
    const double stampBaseline = page.height() - (stampHeight - page.fontMetrics().ascent());
    // A line's foot must stay above the stamp's line.
    page.setFont(kLineFont, kLineSize);
    const double lineHeight = page.lineHeight();
    // With a page height of 700, a stamp height of 12 and a descent of 3, the last usable baseline
    // is 685: a line at 685 is still drawn, one at 686 goes to the next page.
    const double lastBaseline = page.height() - stampHeight - page.fontMetrics().descent();

    for (int copy = 1; copy <= copies; ++copy) {
        if (copy > 1)
            page.newPage();
        int pageNumber = 1;
        page.setFont(kHeadingFont, 20);
        // drawText takes the baseline, so starting at the ascent puts the top of the heading at
        // the top edge.
        double y = page.fontMetrics().ascent();
        painter.drawText(QPointF(0, y), lottery);
        // The step uses the height of the font just drawn, so it must come before the next
        // setFont.
        y += 2 * page.lineHeight();
        page.setFont(kHeadingFont, 14);
        painter.drawText(QPointF(0, y), QStringLiteral("Drawing History for ") + lottery);
        y += 2 * page.lineHeight();
        page.setFont(kLineFont, kLineSize);

        for (const Line &line : lines) {
            // Tested before drawing, so a page is begun only when a line is waiting for it. The
            // stamp is drawn in this branch alone, which leaves the first page of each copy
            // without one.
            if (y > lastBaseline) {
                page.setFont(kHeadingFont, kStampSize);
                page.newPage();
                y = kLaterPageTop;
                ++pageNumber;
                const QString pageText = QStringLiteral("Page %1").arg(pageNumber);
                painter.drawText(QPointF(0, stampBaseline), stampText);
                painter.drawText(QPointF(page.width() - page.fontMetrics().horizontalAdvance(pageText), stampBaseline),
                                 pageText);
                // Back to the line font, or the rest of the page would be drawn in the stamp's.
                page.setFont(kLineFont, kLineSize);
            }
            painter.drawText(QPointF(18, y), line.date);
            painter.drawText(QPointF(numberColumn, y), line.numbers);
            y += lineHeight;
        }
    }
}

} // namespace HistoryPrintout
