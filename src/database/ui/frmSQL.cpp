/*
 * Runs SQL typed or picked by the user on a worker and lists the rows as they arrive. Choosing a
 * lottery or refreshing goes through ShowTable(), which offers ready-made statements and runs the
 * first; Execute sends the typed one to ProcessQuery() or ProcessSQL(). Both end in start(), whose
 * worker body feeds m_model by way of the window thread until finished() reads the shared Result
 * and settles the buttons and messages. Save and Export take a snapshot through the sort model and
 * write it by startSave(), while Copy builds its text at once. One Stop button serves both
 * statements and file writing.
 */
#include "database/ui/frmSQL.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/LotteryLookup.h"
#include "core/ui/CloseItem.h"
#include "core/ui/ExportRun.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/MainLottery.h"
#include "core/ui/Picture.h"
#include "core/ui/TypedListEntry.h"
#include "core/ui/WindowRegistry.h"
#include "database/SqlQueryJob.h"
#include "database/SqlResultChunk.h"
#include "database/SqlResultModel.h"
#include "database/SqlResultOutput.h"
#include "database/ui/StatementRunner.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"
#include "spreadsheet/ExportWorkbook.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kFirstStatement = QStringLiteral("select * from lotteries");

QPushButton *sqlButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    return button;
}

QLabel *sqlLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

// What the worker hands back once the statement has ended.
struct frmSQL::Result
{
    SqlQueryJob::Outcome outcome;
};

void frmSQL::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmSQL"), [] { return new frmSQL; });
}

frmSQL::frmSQL(QWidget *parent)
    : ToolWindow(parent), m_model(new SqlResultModel(this)), m_sorted(new SqlResultSortModel(this)),
      m_runner(std::make_unique<StatementRunner>()), m_export(new ExportRun(this))
{
    setObjectName(QStringLiteral("frmSQL"));
    setWindowTitle(QStringLiteral("SQL Interface"));
    setWindowFlags(Qt::Window);
    resize(640, 440);
    setMinimumSize(640, 200);

    StaticText1 = sqlLabel(this, "StaticText1", QStringLiteral("Select Lottery:"));
    popSelectLottery = new popSelAllLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->setMinimumWidth(240);
    labTableName = sqlLabel(this, "labTableName", QStringLiteral("Table:"));
    labTableName->hide();
    btnRefresh =
        sqlButton(this, "btnRefresh", QStringLiteral("Refresh"), QStringLiteral("Refresh table view"));

    listTable = new QTableView(this);
    listTable->setObjectName(QStringLiteral("listTable"));
    // Headings to show before any query; GetSchema() or a result's own columns replace them.
    m_model->reset({QStringLiteral("DRAWDATE"), QStringLiteral("DRAWTIME"), QStringLiteral("N1"),
                    QStringLiteral("N2"), QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("N5"),
                    QStringLiteral("N6"), QStringLiteral("N7")});
    m_sorted->setSourceModel(m_model);
    listTable->setModel(m_sorted);
    listTable->setSortingEnabled(true);
    // Has to follow setSortingEnabled(true), which itself sorts by the header's current section.
    listTable->sortByColumn(-1, Qt::AscendingOrder); // the query's own order until a heading is clicked
    listTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listTable->verticalHeader()->hide();
    listTable->verticalHeader()->setDefaultSectionSize(20);
    listTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    listTable->horizontalHeader()->setDefaultSectionSize(64);
    // The columns start as wide as their headings, the first list's and each new result's,
    // and take the width of their values once the first rows of the result are in.
    fitColumns();
    connect(m_model, &QAbstractItemModel::modelReset, listTable, [this] {
        if (m_model->rowCount() == 0)
            fitColumns();
    });
    // Rows come in chunks, and only the one placed at row 0 triggers a fit: a chunk starting at
    // row 500 leaves the widths, and the user's own resizing, alone.
    connect(m_model, &QAbstractItemModel::rowsInserted, listTable, [this](const QModelIndex &, int first) {
        if (first == 0)
            fitColumns();
    });

    labRecCount = sqlLabel(this, "labRecCount", QStringLiteral("0 records shown."));
    QFont italic = labRecCount->font();
    italic.setItalic(true);
    italic.setPointSize(11);
    labRecCount->setFont(italic);
    btnExport =
        sqlButton(this, "btnExport", QStringLiteral("Export"), QStringLiteral("Export to Excel spreadsheet"));
    btnCopy = sqlButton(this, "btnCopy", QStringLiteral("Copy"),
                        QStringLiteral("Copy recordset to system clipboard"));
    btnSave =
        sqlButton(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save recordset to text file"));

    labSQLCommand = sqlLabel(this, "labSQLCommand", QStringLiteral("SQL Command:"));
    comSQLStatement = new QComboBox(this);
    comSQLStatement->setObjectName(QStringLiteral("comSQLStatement"));
    // Has to come before setEditText() and lineEdit() below, since a combo box that is not
    // editable ignores the first and returns null for the second.
    TypedListEntry::makeEditable(comSQLStatement);
    comSQLStatement->setDuplicatesEnabled(true);
    comSQLStatement->setToolTip(QStringLiteral("Select or enter SQL statement"));
    comSQLStatement->addItem(kFirstStatement);
    comSQLStatement->setEditText(kFirstStatement);
    comSQLStatement->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnExecute = sqlButton(this, "btnExecute", QStringLiteral("Execute"),
                           QStringLiteral("Click to execute SQL statement"));
    btnExecute->setDefault(true);
    btnStop =
        sqlButton(this, "btnStop", QStringLiteral("Stop"), QStringLiteral("Stop the running SQL statement"));
    btnStop->setEnabled(false);
    btnPaste = sqlButton(this, "btnPaste", QStringLiteral("Paste"),
                         QStringLiteral("Paste from clipboard to SQL Command"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setFixedSize(26, 26);
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));

    auto *top = new QHBoxLayout;
    top->addWidget(StaticText1);
    top->addWidget(popSelectLottery);
    top->addWidget(labTableName);
    top->addStretch(1);
    top->addWidget(btnRefresh);
    auto *output = new QHBoxLayout;
    output->addWidget(labRecCount, 1);
    output->addWidget(btnExport);
    output->addWidget(btnCopy);
    output->addWidget(btnSave);
    auto *command = new QHBoxLayout;
    command->addWidget(labSQLCommand);
    command->addWidget(comSQLStatement, 1);
    command->addWidget(btnExecute);
    command->addWidget(btnStop);
    command->addWidget(btnPaste);
    command->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listTable, 1);
    layout->addLayout(output);
    layout->addLayout(command);
    // The loop inside uses the three output buttons, so this waits until they exist; there is no
    // result to write yet.
    setOutputEnabled(false);

    // Connected after the widgets are set up, so that filling them does not start a query.
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmSQL::popSelectLottery_Change);
    connect(btnRefresh, &QPushButton::clicked, this, &frmSQL::btnRefresh_Action);
    connect(btnExecute, &QPushButton::clicked, this, &frmSQL::btnExecute_Action);
    connect(btnStop, &QPushButton::clicked, this, &frmSQL::btnStop_Action);
    connect(btnPaste, &QPushButton::clicked, this, &frmSQL::btnPaste_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmSQL::btnSave_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmSQL::btnCopy_Action);
    connect(btnExport, &QPushButton::clicked, this, &frmSQL::btnExport_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmSQL::bevHelp_Action);
    // Return in the statement box presses Execute.
    connect(comSQLStatement->lineEdit(), &QLineEdit::returnPressed, btnExecute, [this] {
        // Return during a run or a save does nothing, since Execute is disabled for both.
        if (btnExecute->isEnabled())
            btnExecute->click();
    });
    BindCloseItem(this);
}

// Defaulted here, where StatementRunner is a complete type, as destroying m_runner needs.
frmSQL::~frmSQL() = default;

// Gives the placeholder for an empty picker too, so callers have one value to test for no lottery.
QString frmSQL::lotteryText() const
{
    return popSelectLottery->currentText().isEmpty() ? GlobalModule::LotteryPlaceholder()
                                                     : popSelectLottery->currentText();
}

// No value means that no lottery is chosen, and the save and export names then fall back to a
// general one. The name goes through SafeFileName() because it becomes part of a file name.
std::optional<QString> frmSQL::lotteryFileName() const
{
    const QString lottery = lotteryText();
    if (lottery == GlobalModule::LotteryPlaceholder())
        return std::nullopt;
    return GlobalModule::SafeFileName(lottery);
}

void frmSQL::fitColumns()
{
    // The headings and the first rows set the widths (a long result's later rows would cost a
    // pass over all of them); a column of long texts stays within the list's width.
    listTable->resizeColumnsToContents();
    // The floor of 100 keeps columns readable when the viewport is very narrow. With a viewport of
    // 600, a column of 900 shrinks to 600 and one of 200 keeps its width.
    const int widest = std::max(listTable->viewport()->width(), 100);
    QHeaderView *header = listTable->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        if (header->sectionSize(c) > widest)
            header->resizeSection(c, widest);
}

void frmSQL::setOutputEnabled(bool enabled)
{
    for (QPushButton *button : {btnExport, btnCopy, btnSave})
        button->setEnabled(enabled);
}

void frmSQL::popSelectLottery_Change()
{
    ShowTable();
}

// Choosing the same lottery again sends no index change, so this is the way to read its table
// anew.
void frmSQL::btnRefresh_Action()
{
    ShowTable();
}

// Looks the chosen lottery up, offers statements for its table, shows the table's headings and
// starts the first statement. It does nothing for the placeholder, during a run, or for a lottery
// whose row is missing. The worker reads the rows, so this does not wait for them.
void frmSQL::ShowTable()
{
    GlobalModule::Trap("300", [&] {
        const QString name = popSelectLottery->currentText();
        if (name.isEmpty() || name == GlobalModule::LotteryPlaceholder() || isRunning())
            return;
        // The statements offered name every number column: a damaged row's count is not
        // walked (the window stays open, so that the user may mend the row here).
        const LotteryRow::Found found = GlobalModule::FindLottery(name);
        if (found.outcome == LotteryRow::Found::Missing)
            return;
        if (!found) {
            Prompt::message(found.message(name));
            return;
        }
        TableName = found.row.table;
        const int k = found.row.numbersDrawn;
        labTableName->setText(QStringLiteral("Table: \"") + TableName + u'"');
        labTableName->show();
        QStringList statements = {QStringLiteral("SELECT * FROM ") + TableName +
                                      QStringLiteral(" ORDER BY drawdate DESC"),
                                  QStringLiteral("SELECT COUNT(*) FROM ") + TableName,
                                  QStringLiteral("SELECT MIN(drawdate) FROM ") + TableName,
                                  QStringLiteral("SELECT MAX(drawdate) FROM ") + TableName};
        // Two statements for each number column. With k = 6 the loop adds 12 to the 4 above, from
        // MIN(N1) to MAX(N6), and with k = 0 it adds none.
        for (int i = 1; i <= k; ++i)
            statements << QStringLiteral("SELECT MIN(N%1) FROM ").arg(i) + TableName
                       << QStringLiteral("SELECT MAX(N%1) FROM ").arg(i) + TableName;
        comSQLStatement->addItems(statements);
        // The box has to hold the statement before the run, because start() remembers the box's
        // text for AddToComList().
        comSQLStatement->setEditText(statements.constFirst());
        GetSchema(TableName);
        ProcessQuery(statements.constFirst());
    });
}

// LIMIT 0 gives the columns without reading a row. It runs on the calling thread, not on the
// worker, and a null record set leaves the headings as they were.
void frmSQL::GetSchema(const QString &table)
{
    GlobalModule::Trap("2FD", [&] {
        const auto rs = GlobalModule::Connection().SQLSelect(
            QStringLiteral("select * from ") + Database::QuoteTable(table) + QStringLiteral(" limit 0"));
        if (rs)
            m_model->reset(rs->columns());
    });
}

// The first six letters are compared in upper case, so "select * from t" goes to ProcessQuery(),
// while a statement that begins with WITH goes to ProcessSQL() and still lists its rows if it
// gives any.
void frmSQL::btnExecute_Action()
{
    GlobalModule::Trap("27C", [&] {
        if (isRunning())
            return;
        const QString statement = comSQLStatement->currentText().trimmed();
        if (statement.isEmpty()) {
            setOutputEnabled(false);
            Prompt::message(QStringLiteral("You must enter a valid SQL statement in the SQL Command box."));
            return;
        }
        // A SELECT empties the list before it runs; any statement that gives rows lists them.
        if (statement.left(6).toUpper() == QLatin1String("SELECT"))
            ProcessQuery(statement);
        else
            ProcessSQL(statement);
    });
}

// Clears the old rows first, so the list does not pass them off as the new query's while it runs.
// This has to come before start(), after which new rows may arrive.
void frmSQL::ProcessQuery(const QString &statement)
{
    GlobalModule::Trap("2FE", [&] {
        m_model->clearRows();
        start(statement, true);
    });
}

// Leaves the listed rows in place, since a statement such as an UPDATE may give none to replace
// them with.
void frmSQL::ProcessSQL(const QString &statement)
{
    GlobalModule::Trap("2FF", [&] { start(statement, false); });
}

// Common start of both kinds of statement. It keeps what finished() will need, then builds a
// worker body that holds copies of the path and statement and plain pointers to the job and the
// model, which therefore have to outlive the run. Columns and rows reach the model on the window
// thread. Without a connection it throws before any button changes.
void frmSQL::start(const QString &statement, bool query)
{
    Database *db = GlobalModule::db();
    if (!db || !db->IsConnected())
        throw NilObjectException("no database connection");
    m_statement = comSQLStatement->currentText();
    m_query = query;
    // Compared again in finished(), to see whether the statement changed the stored lotteries.
    m_lotteriesBefore = GlobalModule::StoredLotteryNames(db);
    // A new Result each time, so an earlier run's outcome cannot be read as this one's.
    m_result = std::make_shared<Result>();
    // The worker is given the path and not db, which stays with the window thread.
    const QString path = db->path();
    SqlQueryJob *job = &m_runner->job();
    std::shared_ptr<Result> result = m_result;
    SqlResultModel *model = m_model;
    const auto body = [=](StopToken &stop) {
        result->outcome = job->Run(
            path, statement, stop,
            [&](const QStringList &names) { Worker::onGuiThread([&] { model->reset(names); }); },
            [&](std::shared_ptr<const SqlResultChunk> rows) {
                // The chunk is handed on by its shared_ptr, so its rows are not copied here. The
                // capture is by reference, so the call has to finish before this callback returns.
                Worker::onGuiThread([&] { model->appendRows(std::move(rows)); });
            });
    };
    btnExecute->setEnabled(false);
    btnStop->setEnabled(true);
    labRecCount->setText(QStringLiteral("Running..."));
    m_busy = true;
    m_runner->start(body, this, [this] { finished(); });
}

// Stop is enabled for a file being written as well as for a statement, so the export is asked
// first and the runner gets the request otherwise.
void frmSQL::btnStop_Action()
{
    if (m_export->isRunning())
        m_export->stop();
    else
        m_runner->stop();
}

bool frmSQL::isSaving() const
{
    return m_export->isRunning();
}

// Shared by Save and Export, which differ in the job and in what done says at the end. The buttons
// are given back first, then either the error goes to ErrHandler() or done is called, not both.
// The output buttons can be enabled again without a check, because a save starts from one of them.
void frmSQL::startSave(ExportRun::Job job, const QString &doing, std::function<void(bool stopped, const QString &failure)> done)
{
    btnExecute->setEnabled(false);
    setOutputEnabled(false);
    btnStop->setEnabled(true);
    m_export->start(
        std::move(job), labRecCount,
        [this, done = std::move(done)](bool stopped, const QString &failure, std::exception_ptr error) {
            btnExecute->setEnabled(true);
            btnStop->setEnabled(false);
            setOutputEnabled(true);
            // An exception from the job arrives as a value and skips done. The label was handed to
            // m_export, so its record count is put back here.
            if (error) {
                UpdateRecordCount();
                GlobalModule::ErrHandler(QStringLiteral("29B"), error);
                return;
            }
            done(stopped, failure);
        },
        doing);
}

// Gives the buttons back, then tells apart a stop, a failure and a success. Stopped is tested
// before ok, so the user's own stop is not reported as an error in the SQL.
void frmSQL::finished()
{
    m_busy = false;
    btnExecute->setEnabled(true);
    btnStop->setEnabled(false);
    const SqlQueryJob::Outcome outcome = m_result ? m_result->outcome : SqlQueryJob::Outcome();
    if (outcome.stopped) {
        setOutputEnabled(false);
        // UpdateRecordCount() overwrites the label, so the prefix is added after it, giving for
        // instance "Stopped: 250 records shown."
        UpdateRecordCount();
        labRecCount->setText(QStringLiteral("Stopped: ") + labRecCount->text());
        return;
    }
    if (!outcome.ok) {
        setOutputEnabled(false);
        // A failed statement of any kind shows nothing, headings included, rather than the last
        // result's, which Save, Copy and Export no longer offer.
        m_model->reset({});
        UpdateRecordCount();
        showSqlError(outcome.errorCode, outcome.errorMessage);
        return;
    }
    AddToComList(m_statement);
    UpdateRecordCount();
    // A lottery the statement added, removed or renamed shows in the main window's list at once.
    if (GlobalModule::StoredLotteryNames(GlobalModule::db()) != m_lotteriesBefore)
        MainLottery::rebuildList();
    if (outcome.cut) {
        labRecCount->setText(labRecCount->text() + QStringLiteral(" The query has more."));
        // The shift by 20 turns bytes into MB of 1,048,576 bytes, so a limit of 67,108,864 would
        // read as 64.
        Prompt::message(QStringLiteral("Only the first %1 records of the query are shown: the rest would take more "
                                       "than %2 MB of memory. A WHERE clause or a LIMIT narrows the query to the "
                                       "records you need.")
                            .arg(Format(outcome.rows, u"###,###,##0"))
                            .arg(SqlQueryJob::HeldBytesLimit >> 20));
    }
    // A statement that lists nothing gets a message instead, as the list gives no sign of it; the
    // output buttons are left as they were.
    if (outcome.listed)
        setOutputEnabled(true);
    else
        Prompt::message(QStringLiteral("SQL statement was successful."));
}

void frmSQL::showSqlError(int code, const QString &message)
{
    Prompt::beep();
    Prompt::message(QStringLiteral("There is an error in your SQL statement (Error code ") +
                    QString::number(code) + QStringLiteral(", ") + message + QStringLiteral(")."));
}

// Case is ignored, so "SELECT * FROM t" is not added beside "select * from t"; the entry already
// there keeps its text and place.
void frmSQL::AddToComList(const QString &statement)
{
    GlobalModule::Trap("2FC", [&] {
        for (int i = 0; i < comSQLStatement->count(); ++i) {
            if (comSQLStatement->itemText(i).compare(statement, Qt::CaseInsensitive) == 0)
                return;
        }
        comSQLStatement->addItem(statement);
    });
}

// Counts the rows held in m_model, whatever statement brought them. Only 1 takes the singular, so
// an empty list reads "0 records shown."
void frmSQL::UpdateRecordCount()
{
    GlobalModule::Trap("0F1", [&] {
        const int rows = m_model->rowCount();
        if (rows == 1)
            labRecCount->setText(QStringLiteral("1 record shown."));
        else
            labRecCount->setText(Format(rows, u"###,###,##0") +
                                 QStringLiteral(" records shown."));
    });
}

void frmSQL::btnPaste_Action()
{
    comSQLStatement->setEditText(QApplication::clipboard()->text());
}

void frmSQL::btnSave_Action()
{
    GlobalModule::Trap("29B", [&] {
        FileRequest request;
        request.title = QStringLiteral("Save SQL Recordset As");
        request.prompt = request.title;
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Reports"));
        const std::optional<QString> lottery = lotteryFileName();
        // With a lottery named Lotto the offered name is "Lotto Recordset.txt", and without one it
        // is "SQL Recordset.txt".
        request.suggestedName =
            lottery ? *lottery + QStringLiteral(" Recordset.txt") : QStringLiteral("SQL Recordset.txt");
        request.filters = {FileTypes::saveFilter(QStringLiteral("SQL Recordsets"), request.suggestedName)};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (!path || path->isEmpty()) {
            GlobalModule::DisplayMinorMsg(QStringLiteral("Save SQL recordset cancelled."));
            return;
        }
        // Written on a worker from a snapshot of the rows shown, so the window keeps answering.
        const SqlResultSnapshot rows = m_model->snapshot(*m_sorted);
        const QString target = *path;
        // The job captures only the snapshot and the path, no window or model, so the worker does
        // not depend on what the list shows meanwhile.
        startSave(
            [rows, target](StopToken &, const std::function<void(int)> &progress) {
                return SqlResultOutput::SaveText(rows, target, progress);
            },
            QStringLiteral("Saving"),
            [this, target](bool stopped, const QString &failure) {
                // The count goes back into the label before any message. Stopped is tested ahead
                // of failure, so a stop is not told as an error.
                UpdateRecordCount();
                if (stopped)
                    Prompt::message(QStringLiteral("The save was stopped: \"%1\" was not written.").arg(target));
                else if (!failure.isEmpty())
                    Prompt::message(
                        QStringLiteral("The SQL recordset could not be saved to \"%1\": %2").arg(target, failure));
                else
                    GlobalModule::DisplayMinorMsg(QStringLiteral("SQL recordset saved."));
            });
    });
}

// Builds the text on the window thread, with no worker and so no Stop, from the same kind of
// snapshot that Save uses.
void frmSQL::btnCopy_Action()
{
    GlobalModule::Trap("38D", [&] {
        QApplication::clipboard()->setText(SqlResultOutput::RecordsetText(m_model->snapshot(*m_sorted)));
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("SQL recordset has been copied to the system clipboard."));
    });
}

void frmSQL::btnExport_Action()
{
    GlobalModule::Trap("3D1", [&] {
        // Taken before the file dialog, so the options carry the moment Export was pressed and not
        // the time spent choosing a name.
        const QDateTime moment = QDateTime::currentDateTime();
        const std::optional<QString> lottery = lotteryFileName();
        const QString stamp = GlobalModule::GenDateStamp();
        const std::optional<QString> path =
            AskExportFile(lottery ? *lottery + stamp + QStringLiteral(" SQL Results.xls")
                                  : QStringLiteral("SQL Results") + stamp + QStringLiteral(".xls"));
        if (!path || path->isEmpty())
            return;
        // Held by a shared_ptr to const, so the job's closure copies a pointer and not the
        // snapshot.
        const auto rows = std::make_shared<const SqlResultSnapshot>(m_model->snapshot(*m_sorted));
        const ExportOptions options = ExportOptionsFromSettings(lotteryText(), moment);
        const QString target = *path;
        // Written by the job, read once it has ended.
        const auto worksheets = std::make_shared<int>(0);
        startSave(
            [rows, options, target, worksheets](StopToken &, const std::function<void(int)> &progress) {
                // The plain pointer to the count stays valid because this closure also holds its
                // shared_ptr.
                return SqlResultOutput::SaveWorkbook(rows, options, target, progress, worksheets.get());
            },
            QStringLiteral("Exporting"),
            [this, target, worksheets](bool stopped, const QString &failure) {
                if (stopped) {
                    UpdateRecordCount();
                    Prompt::message(QStringLiteral("The export was stopped: \"%1\" was not written.").arg(target));
                } else if (!failure.isEmpty()) {
                    UpdateRecordCount();
                    Prompt::message(ExportSaveFailure(target, failure));
                } else {
                    Prompt::message(WithWorksheetCount(
                        QStringLiteral("The SQL results have been saved as a Microsoft Excel spreadsheet."),
                        *worksheets));
                }
            });
    });
}

void frmSQL::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/05-Database Utilities/15-SQL Interface.html"));
}
