#include "support/PdfText.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

QString pdfText(const QString &path)
{
    if (!QFile::exists(path))
        return {};
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    // Which fonts a machine has decides whether "fi" comes out as one ligature glyph; the
    // compatibility form makes the text the same everywhere.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

int pdfPageCount(const QString &path)
{
    // pdftotext ends every page with a form feed.
    return int(pdfText(path).count(u'\f'));
}

QImage pdfPageImage(const QString &path, int dotsPerInch, int page)
{
    if (!QFile::exists(path))
        return {};
    const QString number = QString::number(page);
    const QString picture = path + QStringLiteral(".page") + number;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-f"), number,
                   QStringLiteral("-l"), number, QStringLiteral("-singlefile"), QStringLiteral("-png"), path, picture});
    if (!process.waitForFinished() || process.exitCode() != 0)
        return {};
    return QImage(picture + QStringLiteral(".png"));
}
