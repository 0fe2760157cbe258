#include "analysis/ui/frmVistrel.h"

#include "analysis/ColumnSummary.h"
#include "analysis/DrawingStatistics.h"
#include "analysis/FrequencyDistribution.h"
#include "analysis/ui/AnalysisList.h"
#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowPlacer.h"
#include "platform/Prompt.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <span>
#include <vector>

namespace {

QString sqlDateOf(const QDateEdit *control)
{
    return control->date().toString(QStringLiteral("yyyy-MM-dd"));
}

void enableAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

} // namespace

void frmVistrel::SetupListLottery()
{
    GlobalModule::Trap("23C", [&] {
        NumberOfFields = EndingField - StartingField + 17;
        listSummary->clearRows();
        btnSave1->setEnabled(false);
        btnCopy1->setEnabled(false);
        QStringList headings = {QStringLiteral("Date ")};
        for (int field = StartingField; field <= EndingField; ++field)
            headings << QStringLiteral("N%1").arg(field);
        headings << DrawingStatisticHeadings();
        listLottery->setHeadings(headings);
        listLottery->fitColumns();
        listLottery->setOrders(1, NumberOfFields - 1, CellOrder::LocaleNumber);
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
    const auto outputs = {static_cast<QWidget *>(listLottery), static_cast<QWidget *>(btnExport1),
                          static_cast<QWidget *>(btnNext1),    static_cast<QWidget *>(btnCopy1),
                          static_cast<QWidget *>(btnSave1),    static_cast<QWidget *>(btnBack1)};
    const bool done = GlobalModule::Trap(
        "22A",
        [&] {
            WaitCursor wait;
            enableAll(outputs, false);
            showStatus(labRecordCount, QStringLiteral("Calculating..."));
            listLottery->clearRows();
            VistrelSource::Drawings drawings;
            QString error;
            if (!VistrelSource::ReadDrawings(GlobalModule::Connection(), TableName, StartingField,
                                             EndingField, sqlDateOf(DateConStart), sqlDateOf(DateConEnd),
                                             drawings, error)) {
                Prompt::message(error);
                return false;
            }
            const int fields = drawings.fieldCount();
            const QLocale locale;
            CellRows rows;
            rows.texts.reserve(drawings.size());
            rows.numbers.reserve(drawings.size());
            for (qsizetype i = 0; i < drawings.size(); ++i)
                rows.append(DrawingRow(
                    drawings.dates.at(i),
                    std::span<const int>(drawings.numbers.constData() + i * fields, size_t(fields)), locale));
            listLottery->setRows(std::move(rows.texts), std::move(rows.numbers));
            RecordCount = listLottery->rowCount();
            // Columns as wide as their values, and the window wide enough for all of them.
            listLottery->fitColumns();
            WindowPlacer::growToShow(listLottery);
            return true;
        },
        false);
    labRecordCount->clear();
    if (!done) {
        // The list is incomplete: only the way back stays open.
        btnBack1->setEnabled(true);
        return;
    }
    enableAll({btnExport1, btnSave1, btnCopy1, btnNext1, btnNext2, btnNext3, btnBack1, btnBack2, btnBack3,
               btnBack4},
              true);
    DataCalculated = true;
    listLottery->setEnabled(true);
}

void frmVistrel::CalcSummaries()
{
    if (SummaryCalculated)
        return;
    const auto buttons = {static_cast<QWidget *>(btnExport2), static_cast<QWidget *>(btnNext2),
                          static_cast<QWidget *>(btnBack2), static_cast<QWidget *>(btnCopy2),
                          static_cast<QWidget *>(btnSave2)};
    const bool done = GlobalModule::Trap(
        "10F",
        [&] {
            WaitCursor wait;
            enableAll(buttons, false);
            showStatus(labStatus, QStringLiteral("Calculating..."));
            listSummary->clearRows();
            // The per-drawing list is the source, read as it shows its rows.
            const QList<QStringList> source = listLottery->shownRows();
            const QStringList names = ColumnSummary::RowNames();
            const QLocale locale;
            const CellReader read(locale);
            CellRows rows;
            std::vector<double> values(size_t(source.size()));
            for (int r = 0; r < names.size(); ++r) {
                const int column = NumbersDrawn + 1 + r;
                for (qsizetype i = 0; i < source.size(); ++i)
                    values[size_t(i)] = read(source.at(i).value(column));
                rows.append(ColumnSummary::Row(names.at(r), values, locale));
            }
            listSummary->setRows(std::move(rows.texts), std::move(rows.numbers));
            listSummary->fitColumns();
            WindowPlacer::growToShow(listSummary);
            return true;
        },
        false);
    labStatus->clear();
    if (!done) {
        btnBack2->setEnabled(true);
        return;
    }
    enableAll(buttons, true);
    SummaryCalculated = true;
}

void frmVistrel::CalcFreqDist()
{
    if (FrequencyCalculated)
        return;
    const auto buttons = {static_cast<QWidget *>(btnNext5), static_cast<QWidget *>(btnSave5),
                          static_cast<QWidget *>(btnCopy5), static_cast<QWidget *>(btnBack5)};
    const bool done = GlobalModule::Trap(
        "21F",
        [&] {
            WaitCursor wait;
            // Rows come in number order: a sort the user chose for the earlier rows ends here.
            listFreqDist->sortBy(-1);
            listFreqDist->clearRows();
            for (int column = 0; column < 3; ++column)
                listFreqDist->setAlignment(column, Qt::AlignHCenter);
            listFDSummary->setAlignment(1, Qt::AlignRight);
            enableAll(buttons, false);
            showStatus(labStatus5, QStringLiteral("Calculating..."));

            VistrelSource::Drawings drawings;
            QString error;
            if (!VistrelSource::ReadDrawings(GlobalModule::Connection(), TableName, StartingField,
                                             EndingField, sqlDateOf(DateConStart), sqlDateOf(DateConEnd),
                                             drawings, error)) {
                Prompt::message(error);
                return false;
            }
            const qint64 poolSize = qint64(EndingPoolNumber) - StartingPoolNumber + 1;
            QList<int> counts(qsizetype(std::max<qint64>(poolSize, 0)), 0);
            FrequencyDistribution::Tally(drawings.numbers, StartingPoolNumber, counts);
            listFreqDist->setRows(FrequencyDistribution::Rows(StartingPoolNumber, counts));
            const QStringList summary = FrequencyDistribution::SummaryValues(counts);
            for (int row = 0; row < summary.size(); ++row)
                listFDSummary->setCell(row, 1, summary.at(row));
            const QStringList shares =
                FrequencyDistribution::WeekdayShares(FrequencyDistribution::WeekdayTally(drawings.dates));
            for (int row = 0; row < shares.size(); ++row)
                listDrawDays->setCell(row, 1, shares.at(row));
            return true;
        },
        false);
    labStatus5->clear();
    if (!done) {
        btnBack5->setEnabled(true);
        return;
    }
    enableAll(buttons, true);
    FrequencyCalculated = true;
}
