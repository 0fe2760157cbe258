// The check run on its worker thread with its Stop, and the report's Save, Print, Copy and
// automatic save.
#include "tools/ui/frmCheckNumbers.h"

#include "core/ErrorReporting.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ReportFile.h"
#include "core/ReportLineModel.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/ReportLineView.h"
#include "platform/Clock.h"
#include "platform/PageLayer.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"
#include "tools/CheckLines.h"
#include "tools/CheckReport.h"
#include "tools/CheckRun.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

// What the window hands the worker, and what comes back: the drawing the worker is at and
// the report's size so far (read by the progress timer) and, once it has ended, the report in
// its file.
struct frmCheckNumbers::Run
{
    // The rules and the lines are filled in before the worker starts and are not changed
    // afterwards, so the worker reads them without a lock.
    CheckRules rules;
    QStringList drawn;
    QStringList played;
    bool winsOnly = false;
    // These three are written by the worker and read by the progress timer. They only feed the
    // display, so relaxed order is enough, and one poll may combine values from two different
    // moments.
    std::atomic<int> position{0};
    std::atomic<qsizetype> lines{0};
    std::atomic<qint64> bytes{0};
    std::shared_ptr<ReportFile> report; // written by the worker until it ends, read after
};

namespace {

// The comparison is exact and case-sensitive; any other setting means that a save does not append.
bool appendsOnConflict()
{
    return GlobalModule::settings.Conflict == QLatin1String("APPEND");
}

} // namespace

// Builds the whole report as one string in memory, so btnCopy_Action checks the size before
// calling it. Without a report the result is empty.
QString frmCheckNumbers::report() const
{
    return m_results->file() ? m_results->file()->text() : QString();
}

// A report file with no lines still counts as a report; only a null file means there is none.
bool frmCheckNumbers::hasReport() const
{
    return m_results->file() != nullptr;
}

// The one place that changes the shown report, so the list, the size label and the buttons stay in
// agreement.
void frmCheckNumbers::showReport(std::shared_ptr<ReportFile> report)
{
    // The size has to be read before the next line moves the pointer away.
    labReportSize->setText(report ? CheckReport::SizeText(report->lineCount(), report->size()) : QString());
    m_results->setFile(std::move(report));
    for (QWidget *w : std::initializer_list<QWidget *>{txtResults, btnSave, btnPrint, btnCopy})
        w->setEnabled(hasReport());
}

// Both tests are needed: there is no worker before the first check, and a finished one is kept
// until the next check replaces it.
bool frmCheckNumbers::isChecking() const
{
    return m_worker && !m_worker->isDone();
}

// Collects the input and starts the worker. Everything that can refuse the check comes before the
// window is changed, so a refusal leaves the previous report on show.
void frmCheckNumbers::btnCheck_Action()
{
    if (isChecking())
        return;
    GlobalModule::Trap("191", [&] {
        auto run = std::make_shared<Run>();
        run->rules = rules();
        const bool digits = digitGame();
        run->drawn = CheckLines::KeptLines(txtNumbersDrawn->toPlainText(), NumbersDrawn, digits);
        run->played = CheckLines::KeptLines(txtNumbersPlayed->toPlainText(), NumbersPlayed, digits);
        // The two inputs are tested separately so that a user who left both empty hears about both
        // at once.
        if (run->drawn.isEmpty())
            Prompt::message(QStringLiteral("You need to enter previous draws in the 'Numbers Drawn' tab."));
        if (run->played.isEmpty())
            Prompt::message(QStringLiteral("You need to enter previous plays in the 'Your Numbers' tab."));
        if (run->drawn.isEmpty() || run->played.isEmpty())
            return;
        run->winsOnly = chkNoWins->isChecked();
        // The file is created here and not in the worker, so a folder that cannot be used is
        // reported before anything starts.
        run->report = std::make_shared<ReportFile>(CheckReport::Folder(),
                                                   ReportFile::DiskReserveFor(CheckReport::Folder()));
        if (!run->report->isGood()) {
            Prompt::message(run->report->errorString());
            return;
        }

        labProgress->setEnabled(true);
        labProgress->show();
        ProgressBar1->setEnabled(true);
        // One step for each kept drawn line; the worker reports its position on the same scale.
        ProgressBar1->setMaximum(int(run->drawn.size()));
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        showReport(nullptr);
        // Must follow showReport(nullptr), which empties this label.
        labReportSize->setText(CheckReport::SizeText(0, 0));
        // The window stays usable while the worker checks; only a second check and another
        // lottery wait until the report is in.
        for (QWidget *w : std::initializer_list<QWidget *>{btnCheck, popSelectLottery})
            w->setEnabled(false);
        btnStop->setEnabled(true);

        m_run = run;
        // The job holds its own share of the run, so the data outlives a reset of m_run. Assigning
        // here destroys the previous worker, which has ended because isChecking() was false.
        m_worker = std::make_unique<Worker>([run](StopToken &stop) {
            CheckRun::Report(*run->report, run->rules, run->drawn, run->played, run->winsOnly,
                             [&](int position) {
                                 run->position.store(position, std::memory_order_relaxed);
                                 run->lines.store(run->report->lineCount(), std::memory_order_relaxed);
                                 run->bytes.store(run->report->size(), std::memory_order_relaxed);
                                 // The stop request is looked at here, so Stop takes effect no
                                 // sooner than the next progress call.
                                 stop.checkpoint();
                             });
        });
        // Connected before start(), so that even a check that ends at once is not missed.
        connect(m_worker.get(), &Worker::finished, this, &frmCheckNumbers::finishCheck);
        m_worker->start();
        m_progressTimer->start();
    });
}

// Only asks. The buttons and the progress row change in finishCheck, once the worker has really
// ended.
void frmCheckNumbers::btnStop_Action()
{
    if (isChecking())
        m_worker->requestStop();
}

// Runs every 50 ms during a check and copies the worker's latest figures to the window. The test
// covers a tick without a run, since finishCheck drops it.
void frmCheckNumbers::pollCheck()
{
    if (!m_run)
        return;
    ProgressBar1->setValue(m_run->position.load(std::memory_order_relaxed));
    labReportSize->setText(CheckReport::SizeText(m_run->lines.load(std::memory_order_relaxed),
                                                 m_run->bytes.load(std::memory_order_relaxed)));
}

// Runs after every check, however it ended. The controls are restored first because each outcome
// below returns on its own path: stopped, failed, disk full or complete.
void frmCheckNumbers::finishCheck()
{
    m_progressTimer->stop();
    for (QWidget *w : std::initializer_list<QWidget *>{btnCheck, popSelectLottery})
        w->setEnabled(true);
    btnStop->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{labProgress, ProgressBar1}) {
        w->setEnabled(false);
        w->hide();
    }
    labReportSize->clear();
    // The report leaves the run, which the worker's job holds on to: a report not shown
    // gives its disk space back at once.
    std::shared_ptr<ReportFile> report = std::move(m_run->report);
    // From here on the window holds only the local report pointer; on the early returns below it
    // is released with this function.
    m_run.reset();
    if (m_worker->wasStopped()) {
        // The empty list is no report of no wins: the user is told it was stopped.
        labReportSize->setText(QStringLiteral("The check was stopped: no report was made."));
        return;
    }
    // An exception from the worker is reported under the same code as one raised while starting
    // the check.
    if (const std::exception_ptr failure = m_worker->failure()) {
        GlobalModule::ErrHandler(QStringLiteral("191"), failure);
        return;
    }
    GlobalModule::Trap("191", [&] {
        // A report the disk had no room for is not shown in part.
        if (!report->isGood()) {
            Prompt::message(report->errorString());
            return;
        }
        // The local pointer is empty after this move, so later steps must take the report from
        // m_results.
        showReport(std::move(report));
        // Has to follow showReport, because the automatic save reads the file from the model.
        if (GlobalModule::settings.AutoSave)
            AutoSaveReport();
        GlobalModule::DisplayMinorMsg(QStringLiteral("Number check is complete."));
    });
}

// Saves under a path made from the lottery's name, without asking. The picker is off during a
// check, so it still names the lottery that was checked.
void frmCheckNumbers::AutoSaveReport()
{
    GlobalModule::Trap("199", [&] {
        const QString failure = CheckReport::Save(CheckReport::AutoSavePath(popSelectLottery->currentText()),
                                                  m_results->file().get(), appendsOnConflict());
        if (!failure.isEmpty())
            Prompt::message(failure);
    });
}

void frmCheckNumbers::btnSave_Action()
{
    if (!hasReport())
        return;
    GlobalModule::Trap("196", [&] {
        FileRequest request;
        request.title = QStringLiteral("Save Winning Number Report");
        request.prompt = QStringLiteral("Save Winning Number Report As");
        request.initialFolder = GlobalModule::DefLoc(QStringLiteral("Reports"));
        request.suggestedName = CheckReport::FileName(popSelectLottery->currentText());
        request.filters = QStringList{
            FileTypes::saveFilter(QStringLiteral("Winning Number Reports"), request.suggestedName)};
        const std::optional<QString> path = Prompt::get().saveFile(request);
        if (!path)
            return;
        // An empty string means success; anything else is the text shown to the user.
        const QString failure = CheckReport::Save(*path, m_results->file().get(), appendsOnConflict());
        if (!failure.isEmpty()) {
            Prompt::message(failure);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("Report saved."));
    });
}

void frmCheckNumbers::btnPrint_Action()
{
    if (!hasReport())
        return;
    GlobalModule::Trap("195", [&] {
        // Taken before the page setup dialog, so time spent in the dialog does not shift the
        // moment given to the printout.
        const QDateTime moment = Clock::now();
        PageLayer page;
        // When begin() returns false nothing is printed, and end() is not called either.
        if (!page.begin(PageLayer::PageSetup::Ask))
            return;
        CheckReport::Print(page, popSelectLottery->currentText(), m_results->file().get(), moment);
        page.end();
    });
}

void frmCheckNumbers::btnCopy_Action()
{
    if (!hasReport())
        return;
    // Tested before report() loads the whole text into memory. A report of exactly CopyLimit bytes
    // is still copied.
    if (const qint64 size = m_results->file()->size(); size > CheckReport::CopyLimit) {
        Prompt::message(CheckReport::TooLargeToCopy(size));
        return;
    }
    QGuiApplication::clipboard()->setText(report());
    GlobalModule::DisplayMinorMsg(QStringLiteral("The results have been copied to the system clipboard."));
}
