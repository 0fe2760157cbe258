/*
 * Fills the lists of the analysis pages: the statistics of each drawing, their summary and the
 * frequency distribution. Each computation returns at once when its calculated flag is set;
 * otherwise it turns its page's buttons off, hands a job to calculateOnWorker and fills its lists
 * in the finish step, setting the flag last. The jobs work on values captured on the window thread
 * and leave their results in a shared object, so they touch no widget. CalcSummaries reads the
 * rows of listLottery, so Calculate must have ended well before it. calculateOnWorker keeps one
 * computation at a time.
 */
#include "analysis/ui/frmVistrel.h"

#include "analysis/ColumnSummary.h"
#include "analysis/DrawingStatistics.h"
#include "analysis/FrequencyDistribution.h"
#include "analysis/ui/AnalysisList.h"
#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/ui/WindowPlacer.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <span>
#include <vector>

namespace {

QString sqlDateOf(const QDateEdit *control)
{
    return control->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void enableAll(const QList<QWidget *> &widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

// How many rows a computation makes between two looks at its stop flag.
constexpr qsizetype kRowsPerCheck = 4096;

} // namespace

// Returns false with the reason in error. The finish steps recognise a failed read by that text
// alone, so a failure must not leave it empty.
bool frmVistrel::DrawingsQuery::read(VistrelSource::Drawings &drawings, QString &error) const
{
    Database db;
    if (!db.Connect(databasePath, false)) {
        error = QStringLiteral("The database could not be opened: ") + db.ErrorMessage();
        return false;
    }
    return VistrelSource::ReadDrawings(db, table, firstField, lastField, startDate, endDate, drawings, error);
}

// Called on the window thread before a job starts, because it reads the date controls. The values
// are copies, so a later change of the controls does not reach a running job. Their order must
// follow the fields of DrawingsQuery.
frmVistrel::DrawingsQuery frmVistrel::drawingsQuery() const
{
    return {GlobalModule::Connection().path(), TableName, StartingField, EndingField, sqlDateOf(DateConStart),
            sqlDateOf(DateConEnd)};
}

void frmVistrel::calculateOnWorker(const char *code, std::function<void(StopToken &)> work,
                                   std::function<void(bool)> finish)
{
    // Comes before the flag is set, because stopCalculation clears m_calculating itself.
    stopCalculation();
    m_calculating = true;
    m_calculation = std::make_unique<Worker>(std::move(work));
    // Connected before start(), so that even a very short job cannot finish unheard. With the
    // window as context the handler runs on the window thread, where widgets may be touched.
    connect(m_calculation.get(), &Worker::finished, this, [this, code, finish = std::move(finish)] {
        m_calculating = false;
        const std::exception_ptr failure = m_calculation->failure();
        if (failure)
            GlobalModule::ErrHandler(QString::fromLatin1(code), failure);
        // The finish step runs after a failure too, with false, so that the page can give its Back
        // button back.
        GlobalModule::Trap(code, [&] { finish(!failure); });
    });
    m_calculation->start();
}

void frmVistrel::stopCalculation()
{
    m_calculation.reset(); // stops the job and waits for it
    m_calculating = false;
}

void frmVistrel::SetupListLottery()
{
    GlobalModule::Trap("23C", [&] {
        // One column for the date, one for each field and 15 for the statistics. Fields 1 to 6
        // give 6 - 1 + 17 = 22 columns: the date in 0, N1 to N6 in 1 to 6, the statistics in 7 to
        // 21.
        NumberOfFields = EndingField - StartingField + 17;
        // The summary is worked out from the drawings list, so its rows go when that list gets new
        // columns.
        listSummary->clearRows();
        btnSave1->setEnabled(false);
        btnCopy1->setEnabled(false);
        QStringList headings = {QStringLiteral("Date ")};
        for (int field = StartingField; field <= EndingField; ++field)
            headings << QStringLiteral("N%1").arg(field);
        headings << DrawingStatisticHeadings();
        listLottery->setHeadings(headings);
        listLottery->fitColumns();
        // Column 0 is left out because it holds dates, not numbers.
        listLottery->setOrders(1, NumberOfFields - 1, CellOrder::LocaleNumber);
        // Dates and drawn numbers are centred, statistics right-aligned. With NumberOfDataFields
        // at 6, columns 0 to 6 are centred and the rest go to the right.
        for (int column = 0; column <= NumberOfDataFields; ++column)
            listLottery->setAlignment(column, Qt::AlignHCenter);
        for (int column = NumberOfDataFields + 1; column < NumberOfFields; ++column)
            listLottery->setAlignment(column, Qt::AlignRight);
        listSummary->setOrders(1, 14, CellOrder::LocaleNumber);
        for (int column = 1; column <= 14; ++column)
            listSummary->setAlignment(column, Qt::AlignRight);
    });
}

void frmVistrel::Calculate()
{
    if (DataCalculated)
        return;
    enableAll({listLottery, btnExport1, btnNext1, btnCopy1, btnSave1, btnBack1}, false);
    showStatus(labRecordCount, QStringLiteral("Calculating..."));
    listLottery->clearRows();
    struct Result
    {
        PackedRows rows;
        QString error;
    };
    // Shared by the job, which fills it, and the finish step, which reads it once the job has
    // ended; the two never use it at the same time, so it needs no lock.
    auto result = std::make_shared<Result>();
    const auto work = [query = drawingsQuery(), result](StopToken &stop) {
        VistrelSource::Drawings drawings;
        if (!query.read(drawings, result->error))
            return;
        const int fields = drawings.fieldCount();
        const QLocale locale;
        PackedRows &rows = result->rows;
        for (qsizetype i = 0; i < drawings.size(); ++i) {
            if (i % kRowsPerCheck == 0)
                stop.checkpoint();
            // The numbers of all drawings lie in one flat array, `fields` to a drawing. With 6
            // fields, drawing 2 takes the elements 12 to 17.
            const CellRow row = DrawingRow(
                drawings.dates.at(i), std::span<const int>(drawings.numbers.constData() + i * fields, size_t(fields)),
                locale);
            // The first row serves as the estimate for all: if its texts hold 60 characters, 1000
            // drawings reserve 64000, the 4 extra per row leaving room for longer values.
            if (i == 0) {
                qsizetype characters = 0;
                for (const QString &text : row.texts)
                    characters += text.size();
                rows.reserve(drawings.size(), row.texts.size(), drawings.size() * (characters + 4));
            }
            rows.append(row.texts, row.numbers);
        }
    };
    calculateOnWorker("22A", work, [this, result](bool worked) {
        labRecordCount->clear();
        // A thrown failure has been reported by calculateOnWorker already; a failed read has its
        // message shown here.
        if (!worked || !result->error.isEmpty()) {
            if (!result->error.isEmpty())
                Prompt::message(result->error);
            // The list is incomplete: only the way back stays open.
            btnBack1->setEnabled(true);
            return;
        }
        listLottery->setRows(std::move(result->rows));
        RecordCount = listLottery->rowCount();
        // Columns as wide as their values, and the window wide enough for all of them.
        listLottery->fitColumns();
        WindowPlacer::growToShow(listLottery);
        // The Back and Next buttons of later pages were built disabled and are opened here
        // together with this page's own.
        enableAll({btnExport1, btnSave1, btnCopy1, btnNext1, btnNext2, btnNext3, btnBack1, btnBack2,
                   btnBack3, btnBack4},
                  true);
        // Set after the rows are in place: a failed run leaves it false, and the next call
        // computes again.
        DataCalculated = true;
        listLottery->setEnabled(true);
    });
}

void frmVistrel::CalcSummaries()
{
    if (SummaryCalculated)
        return;
    const QList<QWidget *> buttons = {btnExport2, btnNext2, btnBack2, btnCopy2, btnSave2};
    enableAll(buttons, false);
    showStatus(labStatus, QStringLiteral("Calculating..."));
    listSummary->clearRows();
    auto rows = std::make_shared<CellRows>();
    // The per-drawing list is the source, read as it shows its rows (shared with the worker,
    // not copied, while it is unsorted).
    const auto work = [source = listLottery->table().rows, firstColumn = NumbersDrawn + 1,
                       rows](StopToken &stop) {
        const QStringList names = ColumnSummary::RowNames();
        const QLocale locale;
        const CellReader read(locale);
        // One buffer serves all columns; each pass overwrites all of it.
        std::vector<double> values(size_t(source.size()));
        for (int r = 0; r < names.size(); ++r) {
            // Row r of the summary describes the r-th statistic column, so RowNames must keep the
            // order of those columns. With firstColumn 7, row 3 reads column 10.
            const int column = firstColumn + r;
            for (qsizetype i = 0; i < source.size(); ++i) {
                if (i % kRowsPerCheck == 0)
                    stop.checkpoint();
                values[size_t(i)] = read(source.cell(i, column));
            }
            rows->append(ColumnSummary::Row(names.at(r), values, locale));
        }
    };
    calculateOnWorker("10F", work, [this, rows, buttons](bool worked) {
        labStatus->clear();
        if (!worked) {
            btnBack2->setEnabled(true);
            return;
        }
        listSummary->setRows(std::move(rows->texts), std::move(rows->numbers));
        listSummary->fitColumns();
        WindowPlacer::growToShow(listSummary);
        enableAll(buttons, true);
        SummaryCalculated = true;
    });
}

void frmVistrel::CalcFreqDist()
{
    if (FrequencyCalculated)
        return;
    const QList<QWidget *> buttons = {btnNext5, btnSave5, btnCopy5, btnBack5};
    // Rows come in number order: a sort the user chose for the earlier rows ends here.
    listFreqDist->sortBy(-1);
    listFreqDist->clearRows();
    for (int column = 0; column < 3; ++column)
        listFreqDist->setAlignment(column, Qt::AlignHCenter);
    listFDSummary->setAlignment(1, Qt::AlignRight);
    enableAll(buttons, false);
    showStatus(labStatus5, QStringLiteral("Calculating..."));
    struct Result
    {
        QList<QStringList> rows;
        QStringList summary;
        QStringList shares;
        QString error;
    };
    auto result = std::make_shared<Result>();
    // Worked out in 64 bits so that extreme bounds cannot overflow: 1 to 49 gives 49. An end below
    // the start is cut to an empty pool when the job captures it.
    const qint64 poolSize = qint64(EndingPoolNumber) - StartingPoolNumber + 1;
    const auto work = [query = drawingsQuery(), firstNumber = StartingPoolNumber,
                       pool = qsizetype(std::max<qint64>(poolSize, 0)), result](StopToken &) {
        VistrelSource::Drawings drawings;
        if (!query.read(drawings, result->error))
            return;
        QList<int> counts(pool, 0);
        FrequencyDistribution::Tally(drawings.numbers, firstNumber, counts);
        result->rows = FrequencyDistribution::Rows(firstNumber, counts);
        result->summary = FrequencyDistribution::SummaryValues(counts);
        result->shares = FrequencyDistribution::WeekdayShares(FrequencyDistribution::WeekdayTally(drawings.dates));
    };
    calculateOnWorker("21F", work, [this, result, buttons](bool worked) {
        labStatus5->clear();
        if (!worked || !result->error.isEmpty()) {
            if (!result->error.isEmpty())
                Prompt::message(result->error);
            btnBack5->setEnabled(true);
            return;
        }
        listFreqDist->setRows(std::move(result->rows));
        // The names in column 0 were set when the page was built; the values must come in the same
        // order, as they are matched by row alone.
        for (int row = 0; row < result->summary.size(); ++row)
            listFDSummary->setCell(row, 1, result->summary.at(row));
        // Counts of many drawings are wider than the room the names leave: the window grows to
        // show both columns whole, as far as the screen allows; on a screen too narrow for that
        // the names give way, so that every value shows whole.
        QHeaderView *header = listFDSummary->horizontalHeader();
        // A stretched section ignores widths set by code, so column 0 is made resizable for
        // fitColumns and stretched again once the window has grown.
        header->setSectionResizeMode(0, QHeaderView::Interactive);
        header->setStretchLastSection(false);
        listFDSummary->fitColumns();
        WindowPlacer::growToShow(listFDSummary);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int row = 0; row < result->shares.size(); ++row)
            listDrawDays->setCell(row, 1, result->shares.at(row));
        enableAll(buttons, true);
        FrequencyCalculated = true;
    });
}
