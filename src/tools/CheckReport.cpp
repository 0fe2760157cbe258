#include "tools/CheckReport.h"

#include "core/Dates.h"
#include "core/Folders.h"
#include "core/ReportLines.h"
#include "info/TextFiles.h"
#include "platform/Locations.h"
#include "platform/PageLayer.h"

#include <QDir>

namespace {

const QString kReportFont = QStringLiteral("Helvetica");
constexpr double kStartSize = 12; // the size a printout starts in (PageLayer)
constexpr double kLineSize = 11;
constexpr double kLineIndent = 72;
constexpr double kBottomGap = 72;       // a new page starts once a line ends this close to the foot
constexpr double kContinuationTop = 36; // where the lines go on on a later page

void drawFooter(PageLayer &page, const QString &stamp, int pageNumber)
{
    QPainter &painter = page.painter();
    const QFontMetricsF metrics = page.fontMetrics();
    const double baseline = page.height() - (page.lineHeight() - metrics.ascent());
    painter.drawText(QPointF(0, baseline), stamp);
    const QString number = QStringLiteral("Page ") + QString::number(pageNumber);
    painter.drawText(QPointF(page.width() - int(metrics.horizontalAdvance(number)), baseline), number);
}

} // namespace

namespace CheckReport {

QString FileName(const QString &lotteryName)
{
    return GlobalModule::SafeFileName(lotteryName) + QStringLiteral(" Winning Number Report.txt");
}

QString AutoSavePath(const QString &lotteryName)
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Reports/") + FileName(lotteryName));
}

QString Save(const QString &path, const ReportLines &report, bool append)
{
    return TextFiles::WriteUtf8(path, report.utf8(), append);
}

void Print(PageLayer &page, const QString &lotteryName, const ReportLines &report, const QDateTime &moment)
{
    const QString stamp = QStringLiteral("Winning Number Report, ") + GlobalModule::LongDate(moment.date()) +
                          QStringLiteral(", ") + GlobalModule::LongTime(moment.time());
    // Read a line at a time, so that even a report of millions of lines prints whole.
    const qsizetype lineCount = report.lineCount() + (report.endsWithLineEnd() ? 1 : 0);
    QPainter &painter = page.painter();
    painter.setPen(Qt::black);
    // The first footer stands in the printout's starting size; every later one in the lines'.
    page.setFont(kReportFont, kStartSize);
    for (int copy = 1; copy <= page.copies(); ++copy) {
        int pageNumber = 1;
        drawFooter(page, stamp, pageNumber);
        page.setFont(kReportFont, 20);
        double y = page.fontMetrics().ascent();
        painter.drawText(QPointF(0, y), lotteryName);
        y += 2 * page.lineHeight();
        page.setFont(kReportFont, 16);
        painter.drawText(QPointF(0, y), QStringLiteral("Winning Number Report"));
        y += 2 * page.lineHeight();
        page.setFont(kReportFont, kLineSize);
        for (qsizetype k = 0; k < lineCount; ++k) {
            painter.drawText(QPointF(kLineIndent, y), report.line(k));
            y += page.lineHeight();
            // A page is begun only for a line still to come, so none holds its footer alone.
            if (y > page.height() - kBottomGap && k + 1 < lineCount) {
                page.newPage();
                drawFooter(page, stamp, ++pageNumber);
                y = kContinuationTop;
            }
        }
        if (copy < page.copies())
            page.newPage();
    }
}

} // namespace CheckReport
