/*
 * Runs a page-by-page analysis of one lottery's drawings, from choosing the lottery and dates
 * through frequencies, data and summaries to a chart. Choosing a lottery loads its settings into
 * members, and lotteryTableReady then reads its count and date range from TableName. A real
 * lottery gets there at once; a virtual one first has its drawings copied to a scratch table on a
 * worker. The first Next turns the settings into a range of fields and pool numbers, so a lottery
 * must have been chosen afresh before it. The calculated flags are cleared when the lottery or a
 * date limit changes, and the scratch table lives until it is replaced or the window closes.
 */
#include "analysis/ui/frmVistrel.h"

#include "analysis/ui/AnalysisList.h"
#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ScratchTables.h"
#include "core/VirtualLottery.h"
#include "core/ui/CloseItem.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/ReturnKey.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Parts that form no real date give an invalid QDate, which a QDateEdit ignores when it is set, so
// the control would keep its former date.
QDate sqlDate(const QString &text)
{
    const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(text);
    return QDate(parts.year, parts.month, parts.day);
}

} // namespace

frmVistrel::frmVistrel(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmVistrel"));
    setWindowTitle(QStringLiteral("Vistrel\u2122"));
    setMinimumSize(560, 320);
    // The window is still hidden here, so Qt holds back the resize event until it is shown. That
    // matters because resizeEvent draws the chart, and the pages are not built yet.
    resize(560, 320);
    buildPages();
    connectFlow();
    connectOutputs();
    BindCloseItem(this);
    AnswerReturn(this);
    // Comes last because it fills the lottery list and runs its change handler, which touch
    // controls made by buildPages.
    Event_Open();
}

frmVistrel::~frmVistrel() = default;

void frmVistrel::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmVistrel"), [] { return new frmVistrel; });
}

void frmVistrel::connectFlow()
{
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmVistrel::popSelectLottery_Change);
    connect(btnFirst, &QPushButton::clicked, this, &frmVistrel::btnFirst_Action);
    connect(btnLast, &QPushButton::clicked, this, &frmVistrel::btnLast_Action);
    connect(btnNext0, &QPushButton::clicked, this, &frmVistrel::btnNext0_Action);
    connect(btnNext5, &QPushButton::clicked, this, &frmVistrel::btnNext5_Action);
    connect(btnNext1, &QPushButton::clicked, this, &frmVistrel::btnNext1_Action);
    connect(btnNext2, &QPushButton::clicked, this, &frmVistrel::btnNext2_Action);
    connect(btnNext3, &QPushButton::clicked, this, &frmVistrel::btnNext3_Action);
    connect(btnBack1, &QPushButton::clicked, this, &frmVistrel::btnBack1_Action);
    connect(btnBack2, &QPushButton::clicked, this, &frmVistrel::btnBack2_Action);
    connect(btnBack3, &QPushButton::clicked, this, &frmVistrel::btnBack3_Action);
    connect(btnBack4, &QPushButton::clicked, this, &frmVistrel::btnBack4_Action);
    connect(btnBack5, &QPushButton::clicked, this, &frmVistrel::btnBack5_Action);
    connect(btnRestart, &QPushButton::clicked, this, &frmVistrel::btnRestart_Action);
    connect(btnRefresh, &QPushButton::clicked, this, &frmVistrel::btnRefresh_Action);
    // The index is captured by value since the loop variable is gone by the time a button is
    // clicked. The window is the context object, so the connections end with it.
    for (int index = 0; index < 6; ++index)
        connect(bevHelpBtn[size_t(index)], &QToolButton::clicked, this,
                [this, index] { bevHelpBtn_Action(index); });
}

void frmVistrel::Event_Open()
{
    // Scratch tables of a window that never closed (the program ended on the way) go first.
    GlobalModule::Trap("0EC", [&] { ScratchTables::DropLeftovers(GlobalModule::Connection()); });
    // Runs after the leftovers are dropped, at a point where this window has no scratch table of
    // its own yet.
    PopulatePopup();
    ChartBorder = Qt::black;
    ChartBars = QColor(255, 0, 0);
    ChartDatum = Qt::black;
    ChartBackground = QColor(255, 255, 255);
    ChartText = Qt::black;
    ChartOther = QColor(153, 153, 153);
    // Read after the colours above are set, so whatever it assigns to them stands and the rest
    // keep these values.
    ReadVistrelPref();
}

void frmVistrel::closeEvent(QCloseEvent *event)
{
    // A computation may still read the scratch table.
    stopCalculation();
    GlobalModule::Trap(
        "0ED", [&] { dropScratchTable(); }, false);
    ToolWindow::closeEvent(event);
}

void frmVistrel::resizeEvent(QResizeEvent *event)
{
    ToolWindow::resizeEvent(event);
    // Qt also sends a resize event before the first showing, so DrawChart is called here before
    // any lottery has been chosen or anything calculated.
    DrawChart();
}

void frmVistrel::PopulatePopup()
{
    GlobalModule::Trap("217", [&] {
        popSelectLottery->fill();
        popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
        // Filling raises no change, but the prompt row it chooses must switch the page off.
        popSelectLottery_Change();
    });
}

// The first page's Next button is in the list, so passing false also bars the way to the analysis
// until a lottery has been read successfully.
void frmVistrel::enableDateControls(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{labStartDate, labEndDay, btnFirst, btnLast,
                                                       DateConStart, DateConEnd, btnNext0})
        w->setEnabled(enabled);
}

void frmVistrel::CalculationsMade(bool calculated)
{
    DataCalculated = calculated;
    SummaryCalculated = calculated;
    FrequencyCalculated = calculated;
}

void frmVistrel::popSelectLottery_Change()
{
    GlobalModule::Trap("29E", [&] {
        // A gathering or computation under way belongs to the lottery chosen before.
        stopCalculation();
        // Row 0 is the prompt and -1 means no row at all; neither names a lottery.
        if (popSelectLottery->currentIndex() <= 0) {
            enableDateControls(false);
            return;
        }
        CalculationsMade(false);
        // Emptied before the settings are read, because GetTableName fills it for a real lottery
        // only. For a virtual one it stays empty until the scratch table is ready, so the previous
        // lottery's table is not taken for this one's.
        TableName.clear();
        const std::optional<VistrelSource::Lottery> lottery = GetTableName();
        if (!lottery) {
            enableDateControls(false);
            return;
        }
        if (IsVirtual)
            CreateVTable(*lottery);
        else
            lotteryTableReady();
    });
}

// Second half of choosing a lottery; TableName must already name a readable table. It is called
// directly for a real lottery and from the worker's completion step for a virtual one. The
// controls are switched on only after the count and both dates have been read.
void frmVistrel::lotteryTableReady()
{
    GlobalModule::Trap("29E", [&] {
        QString error;
        Database &db = GlobalModule::Connection();
        // A negative count means the query failed and error holds the reason; zero is a readable
        // table without drawings, which gets its own message below.
        const qint64 records = VistrelSource::RecordCount(db, TableName, error);
        if (records < 0) {
            enableDateControls(false);
            Prompt::message(error);
            return;
        }
        NumberOfRecords = records;
        if (NumberOfRecords <= 0) {
            // The dates and choices of an earlier lottery do not fit this one: Next waits for
            // a lottery that has drawings.
            enableDateControls(false);
            Prompt::beep();
            Prompt::message(QStringLiteral("This lottery has no records."));
            return;
        }
        const QString first = VistrelSource::FirstDate(db, TableName, error);
        // The last date is not asked for when the first is missing, so error still tells of the
        // first failure.
        const QString last = first.isEmpty() ? QString() : VistrelSource::LastDate(db, TableName, error);
        if (first.isEmpty() || last.isEmpty()) {
            enableDateControls(false);
            Prompt::message(error.isEmpty() ? QStringLiteral("The drawing dates could not be read.") : error);
            return;
        }
        enableDateControls(true);
        MinDate = sqlDate(first);
        MaxDate = sqlDate(last);
        DateConStart->setDate(MinDate);
        DateConEnd->setDate(MaxDate);
        SetupAnalysis();
    });
}

std::optional<VistrelSource::Lottery> frmVistrel::GetTableName()
{
    return GlobalModule::Trap(
        "21A",
        [&]() -> std::optional<VistrelSource::Lottery> {
            QString error;
            const std::optional<VistrelSource::Lottery> lottery = VistrelSource::ReadLottery(
                GlobalModule::Connection(), popSelectLottery->currentText(), error);
            if (!lottery) {
                Prompt::message(error);
                return std::nullopt;
            }
            LotteryName = lottery->name;
            TableType = lottery->tableType;
            LotteryType = lottery->lotteryType;
            MinPoolNumber = lottery->minPool;
            MaxPoolNumber = lottery->maxPool;
            MinBonusPoolNumber1 = lottery->minBonus1;
            MaxBonusPoolNumber1 = lottery->maxBonus1;
            MinBonusPoolNumber2 = lottery->minBonus2;
            MaxBonusPoolNumber2 = lottery->maxBonus2;
            // Still counts the bonus numbers here; btnNext0_Action takes them off.
            NumbersDrawn = lottery->numbersDrawn;
            IsVirtual = lottery->isVirtual();
            if (!IsVirtual)
                TableName = lottery->table;
            return lottery;
        },
        std::optional<VistrelSource::Lottery>());
}

// Finds or makes the table of a virtual lottery's drawings without blocking the window. The worker
// gets copies of the values it needs and opens its own Database on the same path, so it touches no
// member of the window. Results come back through the shared Made, which lives as long as either
// side holds it.
void frmVistrel::CreateVTable(const VistrelSource::Lottery &lottery)
{
    enableDateControls(false);
    struct Made
    {
        QString scratch; // the table to analyse; empty when none could be made
        QByteArray digest;
        QString error;
    };
    auto made = std::make_shared<Made>();
    const QString path = GlobalModule::Connection().path();
    const QString old = VLTableName;
    // Only a table made from this same lottery may be reused. Choose virtual A, then a real
    // lottery, then A again: VLTableName still names A's table and it is a candidate. Choose
    // virtual C instead: kept is empty and A's table is dropped below.
    const QString kept = m_scratchOf == lottery.table ? old : QString();
    const QByteArray keptDigest = m_scratchDigest;
    const QString fresh = ScratchTables::Name(GlobalModule::GenSerialNumber());
    const auto work = [=](StopToken &stop) {
        Database db;
        if (!db.Connect(path, false)) {
            made->error = db.ErrorMessage();
            return;
        }
        // Taken before the copy: a member changed meanwhile makes the next choice copy again.
        made->digest = GlobalModule::MembersDigest(db, lottery.table);
        // Reuse needs three things: a candidate, a digest that could be taken and equals the one
        // stored with the table, and a count that shows the table can still be read. An empty
        // digest proves nothing, so it leads to a new copy.
        if (!kept.isEmpty() && !made->digest.isEmpty() && made->digest == keptDigest &&
            VistrelSource::RecordCount(db, kept, made->error) >= 0) {
            made->scratch = kept; // the members are as they were when it was made
            return;
        }
        if (!old.isEmpty())
            ScratchTables::Drop(db, old);
        if (!VistrelSource::CreateScratchTable(db, lottery.table, lottery.numbersDrawn, fresh, made->error))
            return;
        if (stop.stopRequested()) // another lottery was chosen: nobody reads it
            ScratchTables::Drop(db, fresh);
        else
            made->scratch = fresh;
    };
    calculateOnWorker("230", work, [this, made, lottery](bool worked) {
        // The window's record of its scratch table is updated before the worked test, so name,
        // source and digest change together even if the run did not succeed.
        VLTableName = made->scratch;
        m_scratchOf = made->scratch.isEmpty() ? QString() : lottery.table;
        m_scratchDigest = made->digest;
        if (!worked)
            return;
        if (made->scratch.isEmpty()) {
            Prompt::message(QStringLiteral("The virtual lottery \"%1\" cannot be analysed.\n\n%2")
                                .arg(lottery.name, made->error));
            return;
        }
        TableName = made->scratch;
        lotteryTableReady();
    });
}

// Does nothing without a scratch table, so it may be called repeatedly. The connection is asked
// for as a pointer and tested, since it may be absent; the names are forgotten either way.
// Clearing m_scratchOf also makes the stored digest harmless, as no table can then be a candidate
// for reuse.
void frmVistrel::dropScratchTable()
{
    if (VLTableName.isEmpty())
        return;
    if (Database *db = GlobalModule::db())
        ScratchTables::Drop(*db, VLTableName);
    if (TableName == VLTableName)
        TableName.clear();
    VLTableName.clear();
    m_scratchOf.clear();
}

// Offers the choice between main and bonus numbers that fits the lottery type. btnNext0_Action
// recognises the rows by their text, so a wording changed here must be changed there too. Types
// without a choice hide the label, and that hidden state is what btnNext0_Action tests.
void frmVistrel::SetupAnalysis()
{
    GlobalModule::Trap("058", [&] {
        QStringList rows;
        switch (LotteryType) {
        case 1:
            rows = {QStringLiteral("Main numbers only"), QStringLiteral("Bonus number only")};
            break;
        case 5:
            rows = {QStringLiteral("Main numbers only"), QStringLiteral("Bonus numbers only")};
            break;
        case 2:
            rows = {QStringLiteral("Main numbers only"), QStringLiteral("First bonus number only"),
                    QStringLiteral("Second bonus number only")};
            break;
        default:
            labAnalyze->hide();
            popAnalyze->hide();
            return;
        }
        popAnalyze->clear();
        popAnalyze->addItems(rows);
        popAnalyze->setCurrentIndex(0);
        labAnalyze->show();
        popAnalyze->show();
    });
}

void frmVistrel::btnFirst_Action()
{
    // A new limit makes earlier results stale, so all three flags are cleared with it.
    CalculationsMade(false);
    DateConStart->setDate(MinDate);
}

void frmVistrel::btnLast_Action()
{
    CalculationsMade(false);
    DateConEnd->setDate(MaxDate);
}

// With repaint set, the new page is painted at once instead of when control returns to the event
// loop, so the user sees it before the work that follows.
void frmVistrel::showPage(Page page, bool repaint)
{
    tabMain->setCurrentIndex(page);
    if (repaint)
        tabMain->repaint();
}

void frmVistrel::showStatus(QLabel *label, const QString &text)
{
    label->setText(text);
    label->repaint();
}

void frmVistrel::btnNext0_Action()
{
    GlobalModule::Trap(
        "296",
        [&] {
            // The bonus numbers follow the main numbers in a drawing's columns.
            const int bonusColumns = LotteryType == 1 ? 1 : (LotteryType == 2 || LotteryType == 5) ? 2 : 0;
            // With seven numbers drawn and type 2, main is 5: the main numbers are fields 1 to 5,
            // the first bonus is field 6 and the second field 7.
            const int main = NumbersDrawn - bonusColumns;
            // Lowers the member in place, so a second pass without rereading the lottery would
            // subtract the bonus numbers again. The ways back to the first page go through
            // PopulatePopup, which forces a new choice and thereby a fresh value.
            NumbersDrawn = main;
            StartingPoolNumber = MinPoolNumber;
            EndingPoolNumber = MaxPoolNumber;
            StartingField = 1;
            EndingField = main;
            NumberOfDataFields = main;
            AnalyzeBonus = false;
            // isVisibleTo also answers false when a parent between the label and the window is
            // hidden, so the question is put before showPage switches pages.
            if (labAnalyze->isVisibleTo(this)) {
                const QString chosen = popAnalyze->currentText();
                const auto is = [&](const char *text) {
                    return chosen.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
                };
                if (is("Bonus number only") || is("First bonus number only") || is("Bonus numbers only")) {
                    AnalyzeBonus = true;
                    StartingField = main + 1;
                    // Type 5 takes both bonus fields together, for example 6 to 7 with five main
                    // numbers, which makes NumberOfDataFields 2. Both are measured against the
                    // first bonus pool's range.
                    EndingField = is("Bonus numbers only") ? main + 2 : main + 1;
                    NumberOfDataFields = EndingField - StartingField + 1;
                    StartingPoolNumber = MinBonusPoolNumber1;
                    EndingPoolNumber = MaxBonusPoolNumber1;
                } else if (is("Second bonus number only")) {
                    AnalyzeBonus = true;
                    StartingField = main + 2;
                    EndingField = main + 2;
                    NumberOfDataFields = 1;
                    StartingPoolNumber = MinBonusPoolNumber2;
                    EndingPoolNumber = MaxBonusPoolNumber2;
                }
            }
            showPage(Frequency, true);
            FrequencyCalculated = false;
            SetupListLottery();
            CalcFreqDist();
        },
        false);
}

void frmVistrel::btnNext5_Action()
{
    GlobalModule::Trap(
        "297",
        [&] {
            showPage(DataDisplay, true);
            if (!AnalyzeBonus) {
                // The chart pages follow a complete list, also one made on an earlier pass.
                // (Calculate enables it when the list is made.)
                btnNext3->setEnabled(DataCalculated);
                Calculate();
                return;
            }
            // Only the frequency chart shows bonus numbers: straight on to the chart set-up.
            showPage(GraphSetup, true);
            // Calculate is not run for bonus numbers, so nothing else on this path would enable
            // the button.
            btnNext3->setEnabled(true);
            btnBack3->setEnabled(true);
            btnBack4->setEnabled(true);
            popChart->setCurrentIndex(0);
        },
        false);
}

void frmVistrel::btnNext1_Action()
{
    showPage(SummaryDisplay, true);
    CalcSummaries();
}

void frmVistrel::btnNext2_Action()
{
    showPage(GraphSetup, false);
}

void frmVistrel::btnNext3_Action()
{
    showPage(GraphDisplay, true);
    DrawChart();
}

void frmVistrel::btnBack1_Action()
{
    showPage(Frequency, false);
}

void frmVistrel::btnBack2_Action()
{
    showPage(DataDisplay, false);
}

void frmVistrel::btnBack3_Action()
{
    // A bonus analysis skipped the data and summary pages on the way here, so Back skips them as
    // well.
    showPage(AnalyzeBonus ? Frequency : SummaryDisplay, false);
}

void frmVistrel::btnBack4_Action()
{
    showPage(GraphSetup, false);
}

void frmVistrel::btnBack5_Action()
{
    // Puts the list back on its prompt row, which stops a running calculation and switches Next
    // off. The lottery must be picked again, and that restores the NumbersDrawn altered by
    // btnNext0_Action.
    PopulatePopup();
    showPage(DataParameters, false);
}

void frmVistrel::btnRestart_Action()
{
    PopulatePopup();
    showPage(DataParameters, false);
}

void frmVistrel::btnRefresh_Action()
{
    DrawChart();
}

// The button's index is not used: the six help buttons open the same page.
void frmVistrel::bevHelpBtn_Action(int)
{
    GlobalModule::InvokeHelp(QStringLiteral("05-Tools/03-Vistrel.html"));
}

// Cuts the parts out by position, so the date must be in the form YYYY-MM-DD with nothing after
// the day. For example, 2024-03-09 with DD/MM/YY gives 09/03/24. The format is matched without
// regard to case, and one that is not listed gives an empty string.
QString frmVistrel::FixDate(const QString &date, const QString &dateFormat)
{
    const QString mm = date.mid(5, 2);
    const QString dd = date.right(2);
    const QString yy = date.mid(2, 2);
    const QString slash = QStringLiteral("/");
    const auto is = [&](const char *order) {
        return dateFormat.compare(QLatin1String(order), Qt::CaseInsensitive) == 0;
    };
    if (is("MM/DD/YY"))
        return mm + slash + dd + slash + yy;
    if (is("DD/MM/YY"))
        return dd + slash + mm + slash + yy;
    if (is("YY/MM/DD"))
        return yy + slash + mm + slash + dd;
    if (is("MM/YY/DD"))
        return mm + slash + yy + slash + dd;
    if (is("DD/YY/MM"))
        return dd + slash + yy + slash + mm;
    if (is("YY/DD/MM"))
        return yy + slash + dd + slash + mm;
    return {};
}

// Reads the setting at the time of the call, so a changed format applies from the next date
// converted.
QString frmVistrel::FixDate(const QString &date) const
{
    return FixDate(date, GlobalModule::settings.DateFormat);
}

void frmVistrel::SortByNumber()
{
    // Column 0 in ascending order; the rows already in the list are rearranged and CalcFreqDist is
    // not called again.
    GlobalModule::Trap("23E", [&] { listFreqDist->sortBy(0, Qt::AscendingOrder); });
}
