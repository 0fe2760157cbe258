/*
 * Runs a guarantee check on a worker while a local event loop keeps the window thread alive. The
 * worker writes its counts into a shared block, a timer copies them to the progress box, and
 * either the worker's finish or Stop ends the loop. The result is read only after the worker has
 * been waited for.
 */
#include "wheels/ui/GuaranteeRun.h"

#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <memory>

GuaranteeRun CheckGuaranteeWithProgress(QWidget *parent, const QStringList &lines, int v, int t, int m)
{
    // The window thread's own flag: the check's event loop is where a second request comes from.
    static bool running = false;
    if (running) {
        Prompt::message(QStringLiteral("A wheel's guarantee is being checked already. Wait until that check "
                                       "has ended, or stop it, and try again."));
        return {GuaranteeRun::End::Busy, {}};
    }
    running = true;
    // Clears the flag on every way out, including the rethrow below; otherwise one failed check
    // would make each later one Busy.
    struct Running
    {
        ~Running() { running = false; }
    } const mark;

    struct Shared
    {
        std::atomic<std::uint64_t> done{0};
        std::atomic<std::uint64_t> total{0};
        // Not atomic, unlike the counts: it may be read only once the worker has ended.
        WheelGuarantee::Result result;
    };
    auto shared = std::make_shared<Shared>();
    Worker worker([shared, lines, v, t, m](StopToken &stop) {
        shared->result =
            WheelGuarantee::CheckLines(lines, v, t, m, &stop, [&](std::uint64_t done, std::uint64_t total) {
                shared->done.store(done, std::memory_order_relaxed);
                shared->total.store(total, std::memory_order_relaxed);
            });
    });

    QProgressDialog progress(QStringLiteral("Checking the wheel's guarantee..."), QStringLiteral("Stop"), 0,
                             1000, parent);
    progress.setWindowTitle(QStringLiteral("Check Guarantee"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(400);
    // Reaching 1000 must neither close nor reset the box; the function itself decides when the
    // check is over.
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    QEventLoop loop;
    // The box goes as Stop is pressed; the check sees the stop within milliseconds, and the
    // window thread waits for that without taking input, so nothing can be started meanwhile.
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        worker.requestStop();
        worker.wait();
        loop.quit();
    });
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
        const std::uint64_t total = shared->total.load(std::memory_order_relaxed);
        // The total is zero until the first report, so this also avoids dividing by zero. 250 of
        // 2000 draws gives 125 on the 0 to 1000 scale.
        if (total > 0)
            progress.setValue(int(shared->done.load(std::memory_order_relaxed) * 1000 / total));
    });
    QObject::connect(&worker, &Worker::finished, &loop, &QEventLoop::quit);
    worker.start();
    poll.start();
    // A worker that is already done may have sent its finish signal, and a loop entered now could
    // wait for it in vain.
    if (!worker.isDone())
        loop.exec();
    poll.stop();
    worker.wait();

    // A failure goes before the other outcomes, so an exception is never returned as a stopped or
    // finished check.
    if (worker.failure())
        std::rethrow_exception(worker.failure());
    if (worker.wasStopped())
        return {GuaranteeRun::End::Stopped, {}};
    return {GuaranteeRun::End::Checked, shared->result};
}
