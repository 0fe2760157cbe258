#include "tools/CheckReport.h"

#include "core/Dates.h"
#include "core/Folders.h"
#include "core/ReportFile.h"
#include "platform/FileWrites.h"
#include "platform/Locations.h"
#include "platform/PageLayer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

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

// Empty when `bytes` more fit on the disk that holds `path`, else why not.
QString roomFor(const QString &path, qint64 bytes)
{
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (!disk.isValid() || disk.bytesAvailable() >= bytes)
        return {};
    return QStringLiteral(
               "\"%1\" was not written: the report needs %2 MB and the disk that holds it has %3 MB free.")
        .arg(QDir::toNativeSeparators(path), ReportFile::Megabytes(bytes),
             ReportFile::FreeMegabytes(disk.bytesAvailable()));
}

} // namespace

namespace CheckReport {

QString FileName(const QString &lotteryName)
{
    return GlobalModule::SafeFileName(lotteryName) + QStringLiteral(" Winning Number Report.txt");
}

QString Folder()
{
    return QDir(Locations::dataFolder()).filePath(QStringLiteral("Reports"));
}

QString AutoSavePath(const QString &lotteryName)
{
    return QDir(Folder()).filePath(FileName(lotteryName));
}

QString Save(const QString &path, const ReportFile *report, bool append)
{
    const qint64 size = report ? report->size() : 0;
    // An append writes the file anew through a temporary copy, beside the file it replaces.
    const qint64 present = append ? QFileInfo(path).size() : 0;
    if (QString full = roomFor(path, present + size + 1); !full.isEmpty())
        return full;
    const auto write = [report](QIODevice &device) {
        const QString reason = report ? report->copyTo(device) : QString();
        return reason.isEmpty() ? WriteAll(device, "\n") : reason;
    };
    const QString reason = append ? AppendWholeFrom(path, write) : SaveWholeFrom(path, write);
    if (reason.isEmpty())
        return {};
    return QStringLiteral("\"%1\" could not be written (%2).").arg(QDir::toNativeSeparators(path), reason);
}

QString SizeText(qsizetype lines, qint64 bytes)
{
    const QLocale locale;
    return QStringLiteral("Report: %1 %2, %3")
        .arg(locale.toString(qint64(lines)), lines == 1 ? QStringLiteral("line") : QStringLiteral("lines"),
             locale.formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat));
}

QString TooLargeToCopy(qint64 bytes)
{
    return QStringLiteral(
               "The report is %1 MB, more than the clipboard takes (%2 MB): save it to a file instead.")
        .arg(ReportFile::Megabytes(bytes), ReportFile::Megabytes(CopyLimit));
}

void Print(PageLayer &page, const QString &lotteryName, const ReportFile *report, const QDateTime &moment)
{
    const QString stamp = QStringLiteral("Winning Number Report, ") + GlobalModule::LongDate(moment.date()) +
                          QStringLiteral(", ") + GlobalModule::LongTime(moment.time());
    // Read a line at a time, so that even a report of millions of lines prints whole.
    const qsizetype lineCount = report ? report->lineCount() + (report->endsWithLineEnd() ? 1 : 0) : 0;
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
            painter.drawText(QPointF(kLineIndent, y), report->line(k));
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
