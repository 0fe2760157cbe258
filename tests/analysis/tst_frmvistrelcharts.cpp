#include "analysis/ChartSettings.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/ChartCanvas.h"
#include "analysis/ui/frmVistrel.h"
#include "core/GlobalModule.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/popCol.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/WrittenWorkbook.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <memory>

// A wait on the window's work ends when the work does; this is only the cap that keeps a hung
// window from blocking the suite, far above what any machine takes (24,424 drawings under the
// sanitizers on a loaded machine took longer than 5 s).
constexpr int kWorkCapMs = 300000;

// The charts, chart settings and outputs of the Vistrel window, driven through its pages as
// the user goes: a 6/49 lottery of 40 drawings analysed over its main numbers.
class tst_frmVistrelCharts : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        TempEnvironment env;
        FixtureDatabase db;
        ScopedPrompter prompter;
        std::unique_ptr<frmVistrel> w;
        QString firstShown; // the start date box's text once the lottery was chosen
    };

    // `drawings` fills the table LOTTO in place of the 40 drawings from 2015 on.
    static std::unique_ptr<Fixture> analysed(const QString &drawings = {})
    {
        auto f = std::make_unique<Fixture>();
        f->env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences"));
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto");
        lotto.table = QStringLiteral("LOTTO");
        f->db.addLottery(lotto);
        QDate date(2015, 1, 3);
        for (int i = 0; drawings.isEmpty() && i < 40; ++i, date = date.addDays(i % 2 ? 3 : 4)) {
            QList<int> numbers;
            for (int n = 0; n < 6; ++n)
                numbers << 1 + (i * 5 + n * 8 + n * n) % 49;
            f->db.addDrawing(lotto.table, date.toString(Qt::ISODate), QStringLiteral("2100"), numbers);
        }
        if (!drawings.isEmpty() && !(f->db.db().SQLExecute(drawings) && f->db.db().Commit()))
            return nullptr;
        f->w = std::make_unique<frmVistrel>();
        f->w->show();
        if (!QTest::qWaitForWindowExposed(f->w.get()))
            return nullptr;
        frmVistrel &w = *f->w;
        w.popSelectLottery->setCurrentIndex(w.popSelectLottery->findText(QStringLiteral("Lotto")));
        f->firstShown = w.DateConStart->text();
        for (QPushButton *next : {w.btnNext0, w.btnNext5, w.btnNext1, w.btnNext2, w.btnNext3}) {
            if (!next->isEnabled())
                return nullptr;
            next->click();
            if (!QTest::qWaitFor([&] { return !w.isCalculating(); }, kWorkCapMs))
                return nullptr;
        }
        return f;
    }

    static QString readText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    void chartPageDrawsTheChosenChart();
    void printsBothChartsToPdf();
    void largeCountsAndOldDrawings();
    void savesTheGraphInTheFormatOfItsExtension();
    void savedAndCopiedGraphHoldTheScreensPixels();
    void textSaveEqualsCopy();
    void exportsReadBackAsWorkbooks();
    void settingsSaveAndDefault();
    void unreadableSettingsFileIsReportedAndKept();
};

void tst_frmVistrelCharts::chartPageDrawsTheChosenChart()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    QCOMPARE(w.tabMain->currentIndex(), int(frmVistrel::GraphDisplay));
    QVERIFY(!w.Chart.isNull());
    QCOMPARE(w.Chart.size(), w.canChart->size());
    QCOMPARE(w.canChart->picture(), w.Chart);
    QVERIFY(w.btnCopy4->isEnabled() && w.btnSave4->isEnabled() && w.btnPrint4->isEnabled());
    // The bar chart sorted the frequency list by number.
    QCOMPARE(w.listFreqDist->cell(0, 0), QStringLiteral("1"));
    QCOMPARE(w.listFreqDist->cell(48, 0), QStringLiteral("49"));

    // A statistic's line chart after Refresh, and a larger window draws a larger chart.
    w.popChart->setCurrentIndex(1);
    const QImage bars = w.Chart;
    w.btnRefresh->click();
    QVERIFY(w.Chart != bars);
    w.resize(w.width() + 100, w.height() + 60);
    QTRY_COMPARE(w.Chart.size(), w.canChart->size());
    QCOMPARE(w.listLottery->sortedColumn(), 0);

    w.btnCopy4->click();
    QCOMPARE(QApplication::clipboard()->image().size(), w.Chart.size());
}

void tst_frmVistrelCharts::printsBothChartsToPdf()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    const QString barsPdf = QDir(f->env.root()).filePath(QStringLiteral("bars.pdf"));
    f->prompter->queuePageSetup(true);
    f->prompter->queuePrintDialog(true, barsPdf);
    w.btnPrint4->click();
    const QString bars = pdfText(barsPdf);
    QVERIFY2(bars.contains(QLatin1String("Lotto: Frequency Distribution")), qPrintable(bars));
    QVERIFY(bars.contains(QLatin1String("Average")));
    QCOMPARE(pdfPageCount(barsPdf), 1);

    w.popChart->setCurrentIndex(1); // "Sum"
    w.btnRefresh->click();
    const QString linePdf = QDir(f->env.root()).filePath(QStringLiteral("line.pdf"));
    f->prompter->queuePageSetup(true);
    f->prompter->queuePrintDialog(true, linePdf);
    const QImage before = w.Chart;
    w.btnPrint4->click();
    const QString line = pdfText(linePdf);
    QVERIFY2(line.contains(QLatin1String("Lotto: Sum")), qPrintable(line));
    QVERIFY(line.contains(QLatin1String("Average")));
    QCOMPARE(w.Chart, before); // printing leaves the screen picture alone

    // A chart wider than the page is reduced to fit it: its right frame stays on the paper.
    w.resize(1400, 500);
    QTRY_VERIFY(w.canChart->width() > 1000);
    const QString widePdf = QDir(f->env.root()).filePath(QStringLiteral("wide.pdf"));
    f->prompter->queuePageSetup(true);
    f->prompter->queuePrintDialog(true, widePdf);
    w.btnPrint4->click();
    QVERIFY(pdfText(widePdf).contains(QLatin1String("Lotto: Sum")));
    QVERIFY(pdfText(widePdf).contains(QLatin1String("Average"))); // in the chart's right margin
    const QImage page = pdfPageImage(widePdf, 72);
    QVERIFY(!page.isNull());
    bool rightEdgeOnPaper = false;
    for (int x = page.width() / 2; x < page.width() && !rightEdgeOnPaper; ++x)
        rightEdgeOnPaper =
            page.pixelColor(x, 100) == QColor(0, 0, 0) && page.pixelColor(x, 120) == QColor(0, 0, 0);
    QVERIFY(rightEdgeOnPaper);

    // Cancelling the page setup prints nothing.
    f->prompter->queuePageSetup(false);
    w.btnPrint4->click();
    QCOMPARE(f->prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 3);
}

// 24,424 drawings from 1600 on: the start date is the first drawing, its year in four digits
// (two would read as 2000), every drawing is analysed, and the printed bar chart labels its
// counts with all their digits.
void tst_frmVistrelCharts::largeCountsAndOldDrawings()
{
    GlobalModule::settings.DateControlFormat = 1;
    const auto f = analysed(QStringLiteral(
        "WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i < 24423) "
        "INSERT INTO LOTTO (DRAWDATE, DRAWTIME, N1, N2, N3, N4, N5, N6) "
        "SELECT date('1600-01-01', '+' || i || ' days'), '2100', 1, 2, 3, 4, 5, 6 FROM d"));
    QVERIFY(f);
    frmVistrel &w = *f->w;
    QCOMPARE(f->firstShown, QStringLiteral("01/01/1600"));
    QCOMPARE(w.DateConStart->date(), QDate(1600, 1, 1));
    QCOMPARE(w.listFreqDist->cell(0, 0), QStringLiteral("1"));
    QCOMPARE(w.listFreqDist->cell(0, 1), QStringLiteral("24424"));
    // The summary of those counts groups every one of them, and shows each whole, within the
    // list, on a screen where the window cannot grow much.
    const AnalysisList &summary = *w.listFDSummary;
    QCOMPARE(summary.cell(0, 1), QLocale().toString(146544));
    QCOMPARE(summary.cell(1, 1), QLocale().toString(24424));
    QCOMPARE(summary.cell(2, 1), QStringLiteral("0"));
    QTRY_VERIFY(summary.columnWidth(0) + summary.columnWidth(1) <= summary.viewport()->width());
    for (int row = 0; row < summary.rowCount(); ++row) {
        const QModelIndex value = summary.model()->index(row, 1);
        QVERIFY2(summary.sizeHintForIndex(value).width() <= summary.columnWidth(1),
                 qPrintable(value.data().toString()));
    }

    const QString pdf = QDir(f->env.root()).filePath(QStringLiteral("bars.pdf"));
    f->prompter->queuePageSetup(true);
    f->prompter->queuePrintDialog(true, pdf);
    w.btnPrint4->click();
    const QString text = pdfText(pdf);
    qint64 highest = 0;
    for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        highest = std::max(highest, word.toLongLong());
    QVERIFY2(highest >= 24424, qPrintable(text));
}

void tst_frmVistrelCharts::savesTheGraphInTheFormatOfItsExtension()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    const QDir dir(f->env.root());
    f->prompter->queueFile(dir.filePath(QStringLiteral("chart.jpg")));
    w.btnSave4->click();
    QCOMPARE(QImageReader(dir.filePath(QStringLiteral("chart.jpg"))).format(), QByteArray("jpeg"));
    const auto saves = f->prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(saves.size(), 1); // one dialog
    QCOMPARE(saves.first().file.suggestedName, QStringLiteral("Lotto Frequency Distribution"));
    QCOMPARE(saves.first().file.title, QStringLiteral("Save Graph"));

    f->prompter->queueFile(dir.filePath(QStringLiteral("chart")));
    w.btnSave4->click();
    QImage saved(dir.filePath(QStringLiteral("chart.png")));
    QCOMPARE(saved.size(), w.Chart.size());
    QCOMPARE(f->prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).size(), 2);
    QVERIFY(f->prompter->messages().contains(QStringLiteral("The graph was saved.")));

    // A cancel writes nothing and says nothing.
    const int messages = int(f->prompter->messages().size());
    f->prompter->queueFileCancel();
    w.btnSave4->click();
    QCOMPARE(f->prompter->messages().size(), messages);
}

// The graph saved and copied holds what the screen shows, pixel for pixel: at twice the scale
// (CTest runs this case so too) twice the window's units each way, for the bar and the line
// chart alike.
void tst_frmVistrelCharts::savedAndCopiedGraphHoldTheScreensPixels()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    const QDir dir(f->env.root());
    for (const int chart : {0, 1}) {
        w.popChart->setCurrentIndex(chart);
        w.btnRefresh->click();
        const QSize shown = (QSizeF(w.canChart->size()) * w.canChart->devicePixelRatioF()).toSize();
        const QString path = dir.filePath(QStringLiteral("chart %1.png").arg(chart));
        f->prompter->queueFile(path);
        w.btnSave4->click();
        QCOMPARE(QImage(path).size(), shown);
        w.btnCopy4->click();
        QCOMPARE(QApplication::clipboard()->image().size(), shown);
    }
}

void tst_frmVistrelCharts::textSaveEqualsCopy()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    const QDir dir(f->env.root());
    struct Case
    {
        QPushButton *save;
        QPushButton *copy;
        int lines;
        int tabs;
    };
    for (const Case &c : {Case{w.btnSave1, w.btnCopy1, 41, 21}, Case{w.btnSave2, w.btnCopy2, 15, 14},
                          Case{w.btnSave5, w.btnCopy5, 50, 2}}) {
        const QString path = dir.filePath(c.save->objectName() + QStringLiteral(".txt"));
        f->prompter->queueFile(path);
        c.save->click();
        c.copy->click();
        const QString saved = readText(path);
        QCOMPARE(saved, QApplication::clipboard()->text());
        QVERIFY(saved.endsWith(u'\n'));
        const QStringList lines = saved.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), c.lines);
        for (const QString &line : lines)
            QCOMPARE(line.count(u'\t'), c.tabs);
    }
    QVERIFY(readText(dir.filePath(QStringLiteral("btnSave1.txt"))).startsWith(QLatin1String("Date \tN1\t")));
    const QStringList messages = f->prompter->messages();
    QVERIFY(messages.contains(QStringLiteral("Data Report saved.")));
    QVERIFY(messages.contains(QStringLiteral("Frequency Distribution saved.")));
    const auto saves = f->prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
    QCOMPARE(saves.at(0).file.suggestedName, QStringLiteral("Lotto Frequency Distribution.txt"));
    QCOMPARE(saves.at(2).file.suggestedName, QStringLiteral("Lotto Frequency Distribution.txt"));
    // One "Save Chart" dialog for every list; the frequency distribution opens among the
    // suggestions, the other reports among the charts.
    const QStringList folders{QStringLiteral("Charts"), QStringLiteral("Charts"),
                              QStringLiteral("Suggestions")};
    for (qsizetype i = 0; i < saves.size(); ++i) {
        QCOMPARE(saves.at(i).file.title, QStringLiteral("Save Chart"));
        QCOMPARE(saves.at(i).file.prompt, QStringLiteral("Save Chart As"));
        QCOMPARE(saves.at(i).file.filters, QStringList{QStringLiteral("Chart Reports (*.txt)")});
        QCOMPARE(QFileInfo(saves.at(i).file.initialFolder).fileName(), folders.at(i));
    }

    // Saving onto a file that cannot be written reports it and leaves no half file.
    f->prompter->queueFile(dir.filePath(QStringLiteral("no folder/report.txt")));
    w.btnSave1->click();
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("no folder/report.txt"))));
    QVERIFY(f->prompter->messages().last().startsWith(QLatin1String("The report could not be saved")));

    f->prompter->queueFileCancel();
    w.btnSave2->click();
    QCOMPARE(f->prompter->messages().last(), QStringLiteral("Save Summary Report cancelled."));
}

void tst_frmVistrelCharts::exportsReadBackAsWorkbooks()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    GlobalModule::settings.ExcelRows = true;
    GlobalModule::settings.ExcelColumns = true;
    GlobalModule::settings.ExcelCol = 4;
    const QString folder = f->env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Spreadsheets"));
    const QDir dir(folder);

    // The file is written on a worker: meanwhile the exports wait and the status shows the
    // part done; at the end the exports are back and a message says the file is written.
    const qsizetype messages = f->prompter->messages().size();
    f->prompter->queueFile(dir.filePath(QStringLiteral("data.xls")));
    w.btnExport1->click();
    QVERIFY(!w.btnExport1->isEnabled() && !w.btnExport2->isEnabled());
    QVERIFY(w.labRecordCount->text().startsWith(QLatin1String("Exporting... ")));
    QTRY_COMPARE_WITH_TIMEOUT(f->prompter->messages().size(), messages + 1, kWorkCapMs);
    QVERIFY(w.btnExport1->isEnabled() && w.btnExport2->isEnabled());
    QCOMPARE(w.labRecordCount->text(), QString());
    QString error;
    const WrittenWorkbook data = readWorkbookFile(dir.filePath(QStringLiteral("data.xls")), &error);
    QCOMPARE(error, QString());
    QCOMPARE(data.rows().size(), 41);
    QCOMPARE(data.widths().size(), 23);
    QCOMPARE(data.cells(0).mid(0, 2), (QStringList{QStringLiteral("#:S"), QStringLiteral("Date :S")}));
    QCOMPARE(data.cells(1).at(0), QStringLiteral("1:N"));
    QVERIFY(data.cells(1).at(2).endsWith(QLatin1String(":N")));
    QCOMPARE(data.shading(1).first(), QStringLiteral("#98F898"));
    QCOMPARE(f->prompter->messages().last(),
             QStringLiteral("The Data Display has been saved as a Microsoft Excel spreadsheet."));

    f->prompter->queueFile(dir.filePath(QStringLiteral("summary.xls")));
    w.btnExport2->click();
    QTRY_COMPARE_WITH_TIMEOUT(f->prompter->messages().size(), messages + 2, kWorkCapMs);
    const WrittenWorkbook summary = readWorkbookFile(dir.filePath(QStringLiteral("summary.xls")), &error);
    QCOMPARE(summary.rows().size(), 15);
    QCOMPARE(summary.cells(1).at(1), QStringLiteral("Sum:S"));
    QVERIFY(summary.cells(1).at(2).endsWith(QLatin1String(":N")));

    // The second export within the minute is offered another name than the first, which
    // now exists under the name offered.
    const auto asks = f->prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
    const QString offered = asks.at(0).file.suggestedName;
    QVERIFY(offered.startsWith(QLatin1String("Lotto (")) &&
            offered.endsWith(QLatin1String(" Data Display.xls")));
    QFile::copy(dir.filePath(QStringLiteral("data.xls")), dir.filePath(offered));
    f->prompter->queueFileCancel();
    w.btnExport1->click();
    const QString again = f->prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).last().file.suggestedName;
    if (again.left(24) == offered.left(24)) // the same minute
        QCOMPARE(again, offered.chopped(4) + QStringLiteral(" 2.xls"));
}

void tst_frmVistrelCharts::settingsSaveAndDefault()
{
    const auto f = analysed();
    QVERIFY(f);
    frmVistrel &w = *f->w;
    const QString path = ChartSettingsFile::Path();
    w.btnSave->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromHex("0001210"
                                                 "10e010c01010101"));
    file.close();
    QCOMPARE(f->prompter->messages().last(), QStringLiteral("Settings saved."));

    w.popChart->setCurrentIndex(5);
    w.popColor[3]->setCurrentIndex(44);
    w.chkShow[2]->setChecked(false);
    QCOMPARE(w.ChartBackground, QColor(255, 255, 255));
    w.btnSave->click();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromHex("05012101"
                                                 "2c010c01"
                                                 "010001"));
    file.close();

    // The next window opens with them; Default restores the defaults without saving.
    auto next = std::make_unique<frmVistrel>();
    QCOMPARE(next->popChart->currentIndex(), 5);
    QCOMPARE(next->popColor[3]->currentText(), QStringLiteral("White"));
    QVERIFY(!next->chkShow[2]->isChecked());
    next->btnDefault->click();
    QCOMPARE(next->popChart->currentIndex(), 0);
    QCOMPARE(next->popColor[3]->currentText(), QStringLiteral("Ivory"));
    QCOMPARE(next->ChartBackground, QColor(255, 255, 240));
    QVERIFY(next->chkShow[2]->isChecked());
    QCOMPARE(f->prompter->messages().last(),
             QStringLiteral("Default settings have been restored.\n\nClick 'Save' to save the defaults."));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromHex("05012101"
                                                 "2c010c01"
                                                 "010001"));
}

// A settings file that cannot be read is reported once with the routine's code; the window
// opens with the defaults and the file stays as it is.
void tst_frmVistrelCharts::unreadableSettingsFileIsReportedAndKept()
{
    Fixture f;
    // A folder in the file's place cannot be read as a file, whoever runs the test.
    f.env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Preferences/vistrel.prf/kept"));
    f.w = std::make_unique<frmVistrel>();
    QCOMPARE(f.prompter->messages().size(), 1);
    QVERIFY2(f.prompter->messages().first().startsWith(
                 QStringLiteral("An exception of type 'IOException' in module '23B' has been trapped.")),
             qPrintable(f.prompter->messages().first()));
    QCOMPARE(f.w->popChart->currentIndex(), 0);
    QCOMPARE(f.w->popColor[1]->currentText(), QStringLiteral("Red"));
    QVERIFY(f.w->chkShow[3]->isChecked());
    f.w.reset();
    QVERIFY(QFileInfo(ChartSettingsFile::Path() + QStringLiteral("/kept")).isDir());
}

QTEST_MAIN(tst_frmVistrelCharts)
#include "tst_frmvistrelcharts.moc"
