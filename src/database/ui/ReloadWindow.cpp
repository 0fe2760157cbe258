/*
 * Runs a long piece of database work on a worker with its own connection while an
 * application-modal window shows the progress, or directly on the window thread when the program's
 * connection is inside a transaction. The worker leaves its result in two shared values, the
 * outcome and the halted mark, and the closing callback reads them once the work has ended. g_open
 * points to the window from its creation until that callback, and confirmed() and isRunning() go
 * by it.
 */
#include "database/ui/ReloadWindow.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/ui/ExportRun.h"
#include "core/ui/WaitCursor.h"
#include "platform/Worker.h"

#include <QCloseEvent>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace ReloadWindow {

namespace {

class ReloadProgressWindow final : public QDialog
{
public:
    ReloadProgressWindow(const QString &title, const QString &doing, const QString &checking) : doing(doing)
    {
        setObjectName(QStringLiteral("frmReloadProgress"));
        setWindowTitle(title);
        setWindowModality(Qt::ApplicationModal);
        labStatus = new QLabel(this);
        labStatus->setObjectName(QStringLiteral("labStatus"));
        const QFontMetrics metrics = labStatus->fontMetrics();
        // Wide enough for the longer of the two texts with a full percent, so the window keeps its
        // size when the number grows or confirmed() changes the text.
        labStatus->setMinimumWidth(
            std::max(metrics.horizontalAdvance(doing), metrics.horizontalAdvance(checking)) +
            metrics.horizontalAdvance(QStringLiteral("... 100%00")));
        btnStop = new QPushButton(QStringLiteral("Stop"), this);
        btnStop->setObjectName(QStringLiteral("btnStop"));
        btnStop->setToolTip(QStringLiteral("Stop: the database stays as it was"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(btnStop);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(labStatus);
        layout->addLayout(buttons);
        connect(btnStop, &QPushButton::clicked, this, &ReloadProgressWindow::stop);
    }

    const QString doing;
    ExportRun run;
    QLabel *labStatus;
    QPushButton *btnStop;

    void stop()
    {
        btnStop->setEnabled(false);
        run.stop();
    }

protected:
    // Escape and the close box stop the work; the window goes once it has ended.
    void reject() override { stop(); }
    void closeEvent(QCloseEvent *event) override
    {
        // The close is refused because the window must outlive the work: the run and the status
        // label it writes to belong to it. The callback in run() hides and deletes it.
        event->ignore();
        stop();
    }
};

QPointer<ReloadProgressWindow> g_open;

} // namespace

void run(const QString &title, const QString &doing, Work work, Done done, const QString &checking)
{
    Database &program = GlobalModule::Connection();
    if (program.InTransaction()) {
        DatabaseReload::Outcome outcome;
        {
            const WaitCursor wait;
            // The empty progress function means nothing is shown and nothing can be stopped here,
            // hence the false given to done.
            outcome = work(program, {});
        }
        done(outcome, false);
        return;
    }
    auto *window = new ReloadProgressWindow(title, doing, checking);
    g_open = window;
    auto outcome = std::make_shared<DatabaseReload::Outcome>();
    // Whether the work ended because it was told to stop: a Stop pressed once the work has
    // finished changes nothing, and the message says what happened.
    auto halted = std::make_shared<bool>(false);
    const auto job = [path = program.path(), work = std::move(work), outcome, halted](
                         StopToken &stop, const std::function<void(int)> &percent) {
        Database db;
        if (!db.Connect(path, false)) {
            outcome->error = db.ErrorMessage() + QStringLiteral(" The database was left as it was.");
            return QString();
        }
        *outcome = work(db, [&](int, int done) {
            if (stop.stopRequested()) {
                *halted = true;
                return false;
            }
            percent(done);
            return true;
        });
        return QString();
    };
    const auto ended = [window, outcome, halted, done = std::move(done)](bool, const QString &,
                                                                         std::exception_ptr error) {
        window->hide();
        // Not a plain delete, since this callback is called by window->run, a member of the
        // window. g_open is cleared before done, so isRunning() already answers false there.
        window->deleteLater();
        g_open.clear();
        // After an exception done is not called. Otherwise a stop counts only if the work also
        // failed: one that saw the request and still ended well is reported as finished.
        if (error)
            GlobalModule::ErrHandler(QStringLiteral("24C"), error);
        else
            done(*outcome, *halted && !outcome->ok);
    };
    window->show();
    window->run.start(job, window->labStatus, ended, checking.isEmpty() ? doing : checking);
}

void confirmed()
{
    // Without a window, as when the work joined an open transaction, there is no text to change.
    if (g_open)
        g_open->run.setDoing(g_open->doing);
}

bool isRunning()
{
    return !g_open.isNull();
}

} // namespace ReloadWindow
