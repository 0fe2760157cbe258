#include "wheels/ui/GuaranteeRun.h"

#include "platform/Worker.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <memory>

std::optional<WheelGuarantee::Result> CheckGuaranteeWithProgress(QWidget *parent, const QStringList &lines,
                                                                 int v, int t, int m)
{
    struct Shared
    {
        std::atomic<std::uint64_t> done{0};
        std::atomic<std::uint64_t> total{0};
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
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, &worker, &Worker::requestStop);

    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
        const std::uint64_t total = shared->total.load(std::memory_order_relaxed);
        if (total > 0)
            progress.setValue(int(shared->done.load(std::memory_order_relaxed) * 1000 / total));
    });
    QEventLoop loop;
    QObject::connect(&worker, &Worker::finished, &loop, &QEventLoop::quit);
    worker.start();
    poll.start();
    if (!worker.isDone())
        loop.exec();
    poll.stop();

    if (worker.failure())
        std::rethrow_exception(worker.failure());
    if (worker.wasStopped())
        return std::nullopt;
    return shared->result;
}
