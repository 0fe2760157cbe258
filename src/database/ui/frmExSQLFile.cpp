/*
 * Lets the user pick a text file of SQL statements, review it, run the statements on a worker and
 * keep a log of the results. Selecting a file fills SQLCommands and its count noc, and Execute
 * hands a copy of that list to the StatementRunner. Each statement's result comes back to the
 * window thread through logStatement(), and finished() closes the run with a summary. m_busy stays
 * true until finished(), and keeps a second run or a new file from changing the list that the
 * summary counts against.
 */
#include "database/ui/frmExSQLFile.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "database/SqlFileReader.h"
#include "database/SqlQueryJob.h"
#include "database/ui/StatementRunner.h"
#include "core/TextReportSave.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/UserFile.h"
#include "platform/Worker.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *runnerButton(QWidget *parent, const char *name, const QString &caption, const QString &tip = {})
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        button->setToolTip(tip);
    return button;
}

QPlainTextEdit *textArea(QWidget *parent, const char *name)
{
    auto *area = new QPlainTextEdit(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setReadOnly(true);
    // Without wrapping, a statement stays on one line of the panel however long it is.
    area->setLineWrapMode(QPlainTextEdit::NoWrap);
    return area;
}

QLabel *boldLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// Groups the thousands for the summary, so 12345 reads 12,345; the final 0 in the pattern keeps a
// zero count visible as 0.
QString count(int n)
{
    return Format(n, u"##,##0");
}

} // namespace

// Held by a shared_ptr in both the window and the worker's closure, so the outcome stays alive for
// as long as either needs it.
struct frmExSQLFile::Result
{
    SqlQueryJob::FileOutcome outcome;
};

void frmExSQLFile::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmExSQLFile"), [] { return new frmExSQLFile; });
}

frmExSQLFile::frmExSQLFile(QWidget *parent)
    : ToolWindow(parent), m_runner(std::make_unique<StatementRunner>())
{
    setObjectName(QStringLiteral("frmExSQLFile"));
    setWindowTitle(QStringLiteral("Execute SQL File"));
    setWindowFlags(Qt::Window);
    resize(600, 400);
    setMinimumSize(600, 400);

    btnSelect = runnerButton(this, "btnSelect", QStringLiteral("Select"), QStringLiteral("Select SQL File"));
    Label1 = boldLabel(this, "Label1", QStringLiteral("Review"));
    txtReview = textArea(this, "txtReview");
    btnExecute = runnerButton(this, "btnExecute", QStringLiteral("Execute"));
    // Stays off until a file has given at least one statement.
    btnExecute->setEnabled(false);
    btnStop = runnerButton(this, "btnStop", QStringLiteral("Stop"),
                           QStringLiteral("Stop the run after the statement now running"));
    btnStop->setEnabled(false);
    Label2 = boldLabel(this, "Label2", QStringLiteral("Process Log"));
    chkErrors = new QCheckBox(QStringLiteral("Log Errors Only"), this);
    chkErrors->setObjectName(QStringLiteral("chkErrors"));
    txtLog = textArea(this, "txtLog");
    btnCopy = runnerButton(this, "btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy log to clipboard"));
    btnSave = runnerButton(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save log as file"));
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setFixedSize(26, 26);
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addStretch(1);
    top->addWidget(btnSelect);
    auto *run = new QHBoxLayout;
    run->addStretch(1);
    run->addWidget(btnStop);
    run->addWidget(btnExecute);
    auto *logHead = new QHBoxLayout;
    logHead->addWidget(Label2);
    logHead->addWidget(chkErrors);
    logHead->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnCopy);
    bottom->addWidget(btnSave);
    bottom->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Height is shared by stretch 1 to 2, so of 300 pixels for the two panels the log gets about
    // 200.
    layout->addWidget(txtReview, 1);
    layout->addLayout(run);
    layout->addLayout(logHead);
    layout->addWidget(txtLog, 2);
    layout->addLayout(bottom);

    connect(btnSelect, &QPushButton::clicked, this, &frmExSQLFile::btnSelect_Action);
    connect(btnExecute, &QPushButton::clicked, this, &frmExSQLFile::btnExecute_Action);
    connect(btnStop, &QPushButton::clicked, this, &frmExSQLFile::btnStop_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmExSQLFile::btnSave_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmExSQLFile::btnCopy_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmExSQLFile::bevHelp_Action);
    BindCloseItem(this);
}

// Defaulted here because the header only forward-declares StatementRunner, and the unique_ptr
// needs the full type to destroy it.
frmExSQLFile::~frmExSQLFile() = default;

void frmExSQLFile::btnSelect_Action()
{
    GlobalModule::Trap("32B", [&] {
        // A new list during a run would put noc out of step with the counts that finished()
        // subtracts from it.
        if (isRunning())
            return;
        FileRequest request;
        request.title = QStringLiteral("Select SQL File");
        request.prompt = QStringLiteral("Select the SQL file to execute");
        request.actionCaption = QStringLiteral("Select");
        request.initialFolder = GlobalModule::GetDefFileLoc(QStringLiteral("SQL Files"));
        request.filters = {FileTypes::filter(QStringLiteral("text/plain"))};
        const std::optional<QString> path = Prompt::get().openFile(request);
        if (!path || path->isEmpty())
            return;
        WaitCursor wait;
        // The old review, log and statements go before the file is opened, so one that cannot be
        // read leaves none of them behind.
        txtReview->clear();
        txtLog->clear();
        SQLCommands.clear();
        noc = 0;
        QString whyNot;
        const std::unique_ptr<QFile> file = OpenUserFile(*path, &whyNot);
        if (!file) {
            Prompt::message(QStringLiteral("The SQL file \"%1\" cannot be read: %2.")
                                .arg(QDir::toNativeSeparators(*path), whyNot));
            return;
        }
        SQLCommands = SqlFileReader::Read(*file);
        noc = int(SQLCommands.size());
        QString review;
        for (const QString &statement : std::as_const(SQLCommands))
            review += statement + u'\n';
        txtReview->setPlainText(review);
        if (noc > 0)
            btnExecute->setEnabled(true);
    });
}

void frmExSQLFile::btnExecute_Action()
{
    GlobalModule::Trap("32C", [&] {
        if (isRunning())
            return;
        Database *db = GlobalModule::db();
        // Checked before any button or cursor changes, so a missing connection leaves the window
        // ready for another try.
        if (!db || !db->IsConnected())
            throw NilObjectException("no database connection");
        const QString path = db->path();
        // The worker gets its own copy of the path and the list, and reads neither SQLCommands nor
        // db itself.
        const QStringList statements = SQLCommands;
        SqlQueryJob *job = &m_runner->job();
        m_result = std::make_shared<Result>();
        std::shared_ptr<Result> result = m_result;
        const auto body = [=, this](StopToken &stop) {
            result->outcome = job->RunEach(
                path, statements, stop, [&](const QString &statement, bool ok, const QString &error) {
                    // The log may only be touched on the window thread. The lambda captures by
                    // reference, so it has to have run before this callback returns and its
                    // arguments go.
                    Worker::onGuiThread([&] { logStatement(statement, ok, error); });
                });
        };
        // Qt keeps override cursors on a stack, so this one needs the single
        // restoreOverrideCursor() in finished().
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        btnExecute->setEnabled(false);
        btnSelect->setEnabled(false);
        btnStop->setEnabled(true);
        m_busy = true;
        m_runner->start(body, this, [this] { finished(); });
    });
}

// Called on the window thread as the run reports each statement. The check box is read every time,
// so ticking it midway drops the OK lines from then on and leaves those already logged. A failed
// statement is logged with its error, ticked or not.
void frmExSQLFile::logStatement(const QString &statement, bool ok, const QString &error)
{
    if (!ok)
        txtLog->appendPlainText(statement + QStringLiteral(" : ") + error);
    else if (!chkErrors->isChecked())
        txtLog->appendPlainText(statement + QStringLiteral(" : OK"));
}

// Only passes the request on; the buttons change back in finished(), when the run has really
// ended.
void frmExSQLFile::btnStop_Action()
{
    m_runner->stop();
}

// Undoes what btnExecute_Action() set before it looks at the outcome, so the cursor and buttons
// come back whether the database failed to open, the run was stopped or it reached the end.
void frmExSQLFile::finished()
{
    m_busy = false;
    QGuiApplication::restoreOverrideCursor();
    btnExecute->setEnabled(true);
    btnSelect->setEnabled(true);
    btnStop->setEnabled(false);
    const SqlQueryJob::FileOutcome outcome = m_result ? m_result->outcome : SqlQueryJob::FileOutcome();
    // Without an open database no statement ran, so the counts are not reported.
    if (!outcome.openError.isEmpty()) {
        Prompt::message(QStringLiteral("The database could not be opened to run the statements: ") +
                        outcome.openError);
        return;
    }
    QString summary =
        QStringLiteral("SQL execution is complete. Number of SQL lines successfully executed: ") +
        count(outcome.successes) + QStringLiteral(" ; ") + QStringLiteral("number of errors: ") +
        count(outcome.errors);
    // What is left of noc after both counts did not run: of 10 statements with 6 done and 1
    // failed, 3 are reported.
    if (outcome.stopped)
        summary += QStringLiteral(" (stopped before the end: %1 statements did not run)")
                       .arg(noc - outcome.successes - outcome.errors);
    Prompt::message(summary);
}

void frmExSQLFile::btnSave_Action()
{
    GlobalModule::Trap("32A", [&] {
        // The log goes out as the panel holds it, so lines left out by the check box are not in
        // the file either.
        SaveTextReport({QStringLiteral("Save Log"), QStringLiteral("Save Log As"),
                        QStringLiteral("Execute SQL File log.txt"), QStringLiteral("log"),
                        QStringLiteral("Log saved."), QString()},
                       txtLog->toPlainText());
    });
}

void frmExSQLFile::btnCopy_Action()
{
    GlobalModule::Trap("329", [&] {
        QApplication::clipboard()->setText(txtLog->toPlainText());
        GlobalModule::DisplayMinorMsg(QStringLiteral("The log has been copied to the System Clipboard."));
    });
}

void frmExSQLFile::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/05-Database Utilities/13-Execute SQL File.html"));
}
