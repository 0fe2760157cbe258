/*
 * Builds the batch page, a table of scripts with a delay for each, and runs its rows one after the
 * other. The table holds the list itself: batchRows reads it out and setBatchRows writes it back.
 * Adding, deleting and loading all end in Renumber, which rebuilds the rows and decides whether
 * Execute can be pressed. A run starts with Pointer at 0 and goes on by timer ticks: a tick that
 * starts a script or loads a batch arms the next one, and a tick that arms nothing ends the run.
 */
#include "scripting/ui/frmScriptLab.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/ui/Picture.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "scripting/BatchRun.h"
#include "scripting/ScriptCipher.h"
#include "scripting/ui/LabControls.h"
#include "scripting/ui/LabFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pauses a row added by hand can take, shortest first.
const char *const kBatchDelays[] = {"5",
                                    "10",
                                    "15",
                                    "20",
                                    "30",
                                    "45",
                                    "60 (1 minute)",
                                    "120 (2 minutes)",
                                    "180 (3 minutes)",
                                    "240 (4 minutes)",
                                    "300 (5 minutes)",
                                    "600 (10 minutes)",
                                    "900 (15 minutes)",
                                    "1200 (20 minutes)",
                                    "1500 (25 minutes)",
                                    "1800 (30 minutes)",
                                    "2100 (35 minutes)",
                                    "2400 (40 minutes)",
                                    "2700 (45 minutes)",
                                    "3000 (50 minutes)",
                                    "3300 (55 minutes)",
                                    "3600 (1 hour)"};

// The button is made without a parent, so the caller has to put it in a layout that ends up on a
// widget. The fixed 25 by 25 size leaves 3 pixels on each side of the 19 pixel icon.
QToolButton *batchIconButton(const char *name, const char *picture, const char *tip)
{
    auto *button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(tip));
    button->setIcon(Picture(QString::fromLatin1(picture)));
    button->setIconSize(QSize(19, 19));
    button->setFixedSize(25, 25);
    return button;
}

} // namespace

QWidget *frmScriptLab::buildBatchPage()
{
    // The column order step, script, delay is relied on by batchRows and appendBatchRow, which
    // address the cells by number; a change here has to be made there too.
    listBatch = new QTableWidget(0, 3);
    listBatch->setObjectName(QStringLiteral("listBatch"));
    listBatch->setHorizontalHeaderLabels(
        {QStringLiteral("STEP"), QStringLiteral("SCRIPT"), QStringLiteral("DELAY (SECONDS)")});
    listBatch->verticalHeader()->hide();
    listBatch->setSelectionMode(QAbstractItemView::SingleSelection);
    listBatch->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Cells can't be typed into, so the user changes the list through the buttons and the step
    // numbers stay those Renumber gave.
    listBatch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listBatch->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QHeaderView *header = listBatch->horizontalHeader();
    // The outer columns keep 50 and 150 pixels and the script column takes the rest: a view with
    // 600 pixels for its columns gives 400 to the script name.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(0, 50);
    header->resizeSection(2, 150);

    bevAdd = batchIconButton("bevAdd", "AddBas", "Add script to list");
    bevAddBatch = batchIconButton("bevAddBatch", "AddB", "Add batch to list");
    bevDel = batchIconButton("bevDel", "Delete", "Delete script or batch from list");
    bevDel->setEnabled(false);
    btnLoadBatch = LabControls::button("btnLoadBatch", "Load", "Load batch file into list");
    btnSaveBatch = LabControls::button("btnSaveBatch", "Save", "Save list as batch file");
    btnClearBatch = LabControls::button("btnClearBatch", "Clear", "Clear batch list");
    labBatchStatus = new QLabel;
    labBatchStatus->setObjectName(QStringLiteral("labBatchStatus"));
    // A status longer than the room beside the buttons ("Running #12 with delay of 7.5
    // seconds.") goes on over a second line rather than being cut.
    labBatchStatus->setWordWrap(true);
    QFont italic = labBatchStatus->font();
    italic.setItalic(true);
    italic.setPointSize(9);
    labBatchStatus->setFont(italic);
    btnExecute = LabControls::button("btnExecute", "Execute", "Execute batch file");
    // A new list is empty, so there is nothing to run. Renumber enables the button once the table
    // has a row.
    btnExecute->setEnabled(false);

    // The signal comes from a click on an existing cell, so Delete becomes available once a row
    // has been picked.
    connect(listBatch, &QTableWidget::cellClicked, this, [this] { bevDel->setEnabled(true); });
    connect(bevAdd, &QToolButton::clicked, this, [this] {
        GlobalModule::Trap(
            "45A",
            [&] {
                addBatchRow(LabFiles::scriptsFolder(), QStringLiteral(".bas"),
                            QStringLiteral("There are no scripts available in the Scripts folder."),
                            QStringLiteral("Select Script"), QStringLiteral("Select Script to Add"));
            },
            false);
    });
    connect(bevAddBatch, &QToolButton::clicked, this, [this] {
        GlobalModule::Trap(
            "471",
            [&] {
                addBatchRow(LabFiles::batchFolder(), QStringLiteral(".bat"),
                            QStringLiteral("There are no batch files available in the Batch Files folder."),
                            QStringLiteral("Select Batch File"), QStringLiteral("Select Batch File to Add"));
            },
            false);
    });
    connect(bevDel, &QToolButton::clicked, this, &frmScriptLab::bevDel_Action);
    connect(btnLoadBatch, &QPushButton::clicked, this, &frmScriptLab::btnLoadBatch_Action);
    connect(btnSaveBatch, &QPushButton::clicked, this, &frmScriptLab::btnSaveBatch_Action);
    connect(btnClearBatch, &QPushButton::clicked, this, &frmScriptLab::btnClearBatch_Action);
    connect(btnExecute, &QPushButton::clicked, this, &frmScriptLab::btnExecute_Action);

    auto *row = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{bevAdd, bevAddBatch, bevDel, btnLoadBatch,
                                                       btnSaveBatch, btnClearBatch})
        row->addWidget(w);
    // The stretch of 1 gives the status the spare width of the row, which also pushes Execute to
    // the far end.
    row->addWidget(labBatchStatus, 1);
    row->addWidget(btnExecute);

    return LabControls::page(listBatch, row);
}

QList<scriptfiles::BatchRow> frmScriptLab::batchRows() const
{
    QList<scriptfiles::BatchRow> rows;
    for (int r = 0; r < listBatch->rowCount(); ++r) {
        // A cell that was never given an item yields a null pointer; it is read as empty text.
        const auto cell = [&](int c) {
            const QTableWidgetItem *item = listBatch->item(r, c);
            return item ? item->text() : QString();
        };
        rows.append({cell(0), cell(1), cell(2)});
    }
    return rows;
}

int frmScriptLab::batchRowCount() const
{
    return listBatch->rowCount();
}

void frmScriptLab::setBatchRows(const QList<scriptfiles::BatchRow> &rows)
{
    // Dropping all rows deletes their items and the selection with them. The rows passed in hold
    // their own text, so a list taken from batchRows outlives this.
    listBatch->setRowCount(0);
    for (const scriptfiles::BatchRow &row : rows)
        appendBatchRow(row);
}

void frmScriptLab::appendBatchRow(const scriptfiles::BatchRow &row)
{
    // The count before the insertion is the index of the new row: with three rows present it is 3,
    // the fourth place. This method leaves the step text as given and doesn't touch Execute;
    // callers that need both call Renumber afterwards.
    const int at = listBatch->rowCount();
    listBatch->insertRow(at);
    int c = 0;
    // The order of this list fills columns 0, 1 and 2. The table takes ownership of each item.
    for (const QString &text : {row.step, row.script, row.delay})
        listBatch->setItem(at, c++, new QTableWidgetItem(text));
}

// The names are offered as they stand, so a name with a comma in it is chosen whole.
void frmScriptLab::addBatchRow(const QString &folder, const QString &extension, const QString &none,
                               const QString &title, const QString &caption)
{
    // Only the last four characters are compared, lowered first, so "Draw.BAS" matches ".bas". The
    // extension passed in must therefore be lower case and four characters long, dot included.
    QStringList names;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (name.right(4).toLower() == extension)
            names << name;
    if (names.isEmpty()) {
        Prompt::message(none);
        return;
    }
    // Sorting has to come before the names are handed to the prompt, because the answer is an
    // index that is looked up in this same list.
    names.sort();
    ChoiceInput choice;
    choice.title = title;
    choice.prompt = caption;
    choice.choices = names;
    const std::optional<int> chosen = Prompt::get().choose(choice);
    // No answer, or an index outside the list, leaves the table as it was. The delay is checked
    // the same way below, so a row is added only when both choices were made.
    if (!chosen || *chosen < 0 || *chosen >= names.size())
        return;

    ChoiceInput delays;
    delays.title = QStringLiteral("Select Delay");
    delays.prompt = QStringLiteral("Select Delay (in Seconds)");
    for (const char *delay : kBatchDelays)
        delays.choices << QString::fromLatin1(delay);
    const std::optional<int> delay = Prompt::get().choose(delays);
    if (!delay || *delay < 0 || *delay >= delays.choices.size())
        return;
    // The delay cell gets the whole label, for example "60 (1 minute)", not just the number. With
    // three rows present the new one is step 4.
    appendBatchRow(
        {QString::number(listBatch->rowCount() + 1), names.at(*chosen), delays.choices.at(*delay)});
    Renumber();
}

void frmScriptLab::bevDel_Action()
{
    GlobalModule::Trap(
        "45E",
        [&] {
            // Rows are selected whole, so the selected items are the cells of one row and the
            // first is enough to find it. The selection can be empty even with the button enabled,
            // since each rebuild of the table clears it.
            const QList<QTableWidgetItem *> selected = listBatch->selectedItems();
            if (!selected.isEmpty())
                listBatch->removeRow(selected.first()->row());
            Renumber();
        },
        false);
}

void frmScriptLab::Renumber()
{
    GlobalModule::Trap(
        "46F",
        [&] {
            // The rows are copied out, numbered and written back. The qualified name picks the
            // free function; without it the call would look to this method itself.
            QList<scriptfiles::BatchRow> rows = batchRows();
            scriptfiles::Renumber(rows);
            setBatchRows(rows);
            btnExecute->setEnabled(!rows.isEmpty());
        },
        false);
}

void frmScriptLab::btnClearBatch_Action()
{
    listBatch->setRowCount(0);
    btnExecute->setEnabled(false);
}

void frmScriptLab::btnLoadBatch_Action()
{
    GlobalModule::Trap(
        "45C",
        [&] {
            const std::optional<QString> path =
                LabFiles::openTextFile(QStringLiteral("Load Batch File"),
                                       QStringLiteral("Select batch file to load"), LabFiles::batchFolder());
            if (path)
                LoadBatch(*path);
        },
        false);
}

bool frmScriptLab::LoadBatch(const QString &path)
{
    const std::unique_ptr<QFile> file = OpenUserFileOrTell(path);
    if (!file)
        return false;
    // The file is read into a local list first, so a failed read leaves the table untouched. The
    // false result also tells a batch run not to go on.
    QList<scriptfiles::BatchRow> rows;
    if (!scriptfiles::ReadBatchFile(*file, rows)) {
        LabFiles::tellNotRead(*file);
        return false;
    }
    setBatchRows(rows);
    Renumber();
    return true;
}

void frmScriptLab::btnSaveBatch_Action()
{
    GlobalModule::Trap(
        "45B",
        [&] {
            const QList<scriptfiles::BatchRow> rows = batchRows();
            if (rows.isEmpty()) {
                Prompt::message(QStringLiteral("There is nothing to save."));
                return;
            }
            const std::optional<QString> path =
                LabFiles::saveTextFile(QStringLiteral("Save Batch"), QString(), LabFiles::batchFolder(),
                                       QStringLiteral("untitled.bat"), QStringLiteral("Batches"));
            if (!path)
                return;
            // A save that didn't succeed returns here, so the message below appears only for a
            // file that was written.
            if (!LabFiles::save(*path, QStringLiteral("batch"),
                                [&](QIODevice &device) { return scriptfiles::WriteBatchFile(device, rows); }))
                return;
            Prompt::message(
                QStringLiteral("Batch has been saved as \"%1\"").arg(QFileInfo(*path).fileName()));
        },
        false);
}

void frmScriptLab::btnExecute_Action()
{
    // The rows of a run put their text in the source area, so the user is asked first; a refusal
    // leaves Pointer and the timer alone.
    if (!askToKeepChanges(SourceLoss::Replacing))
        return;
    GlobalModule::Trap(
        "45F",
        [&] {
            Pointer = 0;
            BatchStatus(QStringLiteral("Initializing..."));
            armBatchTimer(1000);
        },
        false);
}

void frmScriptLab::BatchStatus(const QString &text)
{
    labBatchStatus->setText(text);
    // Setting the text only schedules a paint. Painting at once shows the status before the script
    // or load that follows keeps the thread busy.
    labBatchStatus->repaint();
}

void frmScriptLab::armBatchTimer(int milliseconds)
{
    // The interval is in milliseconds, so a step's delay must be too, although the table lists
    // seconds.
    timerBatch->setInterval(milliseconds);
    timerBatch->start();
}

// One row of a batch run. The timer is armed for the next row before this row's script runs,
// so a script that fails still lets the run go on; a tick that comes while a script runs
// waits for it to end.
void frmScriptLab::timerBatch_Action()
{
    // Stopping first makes each arming good for one tick; the next comes only if a branch below
    // arms the timer again.
    timerBatch->stop();
    // A running script lets the event loop turn, so a tick can arrive in the middle of it. It is
    // only noted, and Pointer stays where it was, so no second script starts inside the first.
    if (m_running) {
        m_tickAfterRun = true;
        return;
    }
    GlobalModule::Trap(
        "462",
        [&] {
            using Action = scriptfiles::BatchStep::Action;
            // The rows are read from the table at each tick, so rows added or deleted during a
            // pause count from the next tick.
            const scriptfiles::BatchStep step = scriptfiles::NextBatchStep(
                Pointer, batchRows(), LabFiles::scriptsFolder(), LabFiles::batchFolder());
            switch (step.action) {
            case Action::Finished:
                BatchStatus(QStringLiteral("Finished."));
                return;
            case Action::Missing:
                Prompt::beep();
                Prompt::message(scriptfiles::MissingBatchFileMessage(step.name));
                return;
            case Action::Other:
                return;
            case Action::LoadBatch:
                BatchStatus(step.status);
                // Loading replaces the whole table, so Pointer goes back to its start. If row 3 of
                // 5 loads a batch of two rows, the run goes on with the first of those two, and
                // the old rows 4 and 5 are gone. A failed load arms nothing and ends the run.
                if (LoadBatch(step.path)) {
                    Pointer = 0;
                    armBatchTimer(step.delay);
                }
                return;
            case Action::RunScript:
            case Action::RunEnciphered: {
                // A file that can't be read returns before the timer is armed, so the run ends
                // here, unlike after a script that fails while running.
                const std::optional<QByteArray> bytes = LabFiles::readWhole(step.path);
                if (!bytes)
                    return;
                QString source;
                if (step.action == Action::RunScript) {
                    source = QString::fromUtf8(*bytes);
                    setSourceText(source);
                } else {
                    // An enciphered script runs without showing its text.
                    source =
                        QString::fromUtf8(scriptfiles::ScriptCipher(*bytes, scriptfiles::UnkeyedScriptKey()));
                    // The source area gets just this label with the file's name; the deciphered
                    // text goes straight to runScript.
                    setSourceText(QStringLiteral("{ENCRYPTED SOURCE} : ") + step.name);
                }
                BatchStatus(step.status);
                // The delay counts from the start of the script, not its end. With 5 seconds, a
                // script that takes 2 is followed by a pause of 3, while one that takes 8 has its
                // tick held back until it ends.
                armBatchTimer(step.delay);
                runScript(source);
                return;
            }
            }
        },
        false);
}
