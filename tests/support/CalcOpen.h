#pragma once

// A workbook opened by LibreOffice Calc, headless, as a user's spreadsheet program opens it:
// each worksheet is written out as CSV, so a test learns that the file loads whole and what
// each worksheet holds. The project does not install LibreOffice (it is too heavy for CI): a
// test asks calcProgram() first and skips where it is missing.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

inline QString calcProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// What Calc made of one worksheet: its first line and its count of lines.
struct CalcWorksheet
{
    QString firstLine;
    qint64 lines = 0;
};

// Opens `workbook` with Calc and writes every worksheet as CSV into `folder` (with Calc's own
// profile there, so that no other run's settings count). The worksheets by name; none, with
// Calc's output in `log`, when Calc could not load the file.
inline QMap<QString, CalcWorksheet> openWithCalc(const QString &workbook, const QString &folder, QString *log)
{
    QProcess calc;
    calc.setProcessChannelMode(QProcess::MergedChannels);
    // The last field of the filter options (-1) writes every worksheet, each to
    // "<name of the file>-<name of the worksheet>.csv".
    calc.start(
        calcProgram(),
        {QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/profile"),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"),
         QStringLiteral("--outdir"), folder, workbook});
    calc.waitForFinished(280000);
    *log = QString::fromUtf8(calc.readAll());
    QMap<QString, CalcWorksheet> sheets;
    const QString prefix = QFileInfo(workbook).completeBaseName() + u'-';
    for (const QFileInfo &csv : QDir(folder).entryInfoList({QStringLiteral("*.csv")}, QDir::Files)) {
        QFile file(csv.filePath());
        if (!csv.completeBaseName().startsWith(prefix) || !file.open(QIODevice::ReadOnly))
            continue;
        CalcWorksheet &sheet = sheets[csv.completeBaseName().mid(prefix.size())];
        sheet.firstLine = QString::fromUtf8(file.readLine()).trimmed();
        file.seek(0);
        while (!file.atEnd()) {
            const QByteArray block = file.read(1 << 20);
            sheet.lines += block.count('\n');
        }
    }
    return sheets;
}
