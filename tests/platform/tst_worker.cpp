/*
 * Exercises Worker, which runs a job on a thread of its own and hands it a StopToken. The job ends
 * by returning, by throwing, or at a checkpoint() after requestStop(), and wasStopped() and
 * failure() tell these apart once wait() or the finished signal has come. Jobs can also send a
 * call to the window thread through onGuiThread(). The tests use atomics, semaphores and a held
 * commit to fix the moment of a stop, so that the outcome does not hang on timing.
 */
#include "platform/FileWrites.h"
#include "platform/Worker.h"
#include "support/HeldCommit.h"
#include "support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

class tst_Worker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOnItsOwnThreadAndEnds();
    void stopEndsALoopAtOnce();
    void failingJobStillEnds();
    void canRunAgainAfterItsEnd();
    void guiRequestRunsOnTheWindowThread();
    void stopReleasesAJobWaitingForTheWindow();
    void destroyingAWorkerStopsItsJob();
    void aJobThatReturnedWasNotStopped();
    void stopAroundTheCommitOfAFile_data();
    void stopAroundTheCommitOfAFile();
};

void tst_Worker::runsOnItsOwnThreadAndEnds()
{
    QThread *jobThread = nullptr;
    Worker worker([&](StopToken &) { jobThread = QThread::currentThread(); });
    QSignalSpy finished(&worker, &Worker::finished);
    QVERIFY(!worker.isDone());
    QVERIFY(worker.start(QThread::LowPriority));
    // The macro runs the event loop while it waits, which a signal sent from another thread needs
    // in order to arrive.
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(worker.isDone());
    QVERIFY(!worker.wasStopped());
    QVERIFY(!worker.failure());
    // Read after the job has finished, so the plain pointer written on the other thread has its
    // final value.
    QVERIFY(jobThread && jobThread != QThread::currentThread());
}

void tst_Worker::stopEndsALoopAtOnce()
{
    std::atomic<bool> looping{false};
    Worker worker([&](StopToken &token) {
        for (;;) {
            looping = true;
            // The loop has no other way out, so the test comes to an end only if checkpoint()
            // leaves the job once a stop is asked.
            token.checkpoint();
        }
    });
    QVERIFY(worker.start());
    QVERIFY(!worker.start()); // already running
    // Waits until the job is inside its loop, so that the stop hits running work and not a thread
    // still starting.
    while (!looping)
        QThread::yieldCurrentThread();
    worker.requestStop();
    worker.wait();
    QVERIFY(worker.isDone());
    QVERIFY(worker.wasStopped());
    QVERIFY(!worker.failure());
}

void tst_Worker::failingJobStillEnds()
{
    Worker worker([](StopToken &) { throw std::runtime_error("broken"); });
    QSignalSpy finished(&worker, &Worker::finished);
    worker.start();
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(worker.isDone());
    QVERIFY(!worker.wasStopped());
    // The exception is caught on the job's thread and kept; rethrown here, it still has its own
    // type.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, std::rethrow_exception(worker.failure()));
}

void tst_Worker::canRunAgainAfterItsEnd()
{
    std::atomic<int> runs{0};
    Worker worker([&](StopToken &token) {
        ++runs;
        // The first run loops until it is stopped; the second raises runs to 2 and falls straight
        // through, so it ends by itself.
        while (runs == 1)
            token.checkpoint();
    });
    worker.start();
    worker.requestStop();
    worker.wait();
    QVERIFY(worker.wasStopped());
    QVERIFY(worker.start());
    worker.wait();
    // Both runs entered the job, although the first was asked to stop right after start(). The
    // stopped state of the first does not carry over to the second.
    QCOMPARE(runs.load(), 2);
    QVERIFY(!worker.wasStopped());
}

void tst_Worker::guiRequestRunsOnTheWindowThread()
{
    QThread *requestThread = nullptr;
    bool answered = false;
    Worker worker([&](StopToken &) {
        answered = Worker::onGuiThread([&] { requestThread = QThread::currentThread(); });
    });
    worker.start();
    // The window thread waits for the job while the job waits for it: wait() serves the
    // request instead of deadlocking.
    worker.wait();
    QVERIFY(answered);
    QCOMPARE(requestThread, QThread::currentThread());

    // Outside a job the request runs at once.
    requestThread = nullptr;
    QVERIFY(Worker::onGuiThread([&] { requestThread = QThread::currentThread(); }));
    QCOMPARE(requestThread, QThread::currentThread());
}

void tst_Worker::stopReleasesAJobWaitingForTheWindow()
{
    std::atomic<bool> asking{false};
    bool ran = false;
    // Starts as the opposite of what is expected, so the job itself must have set it to false.
    bool answered = true;
    Worker worker([&](StopToken &) {
        asking = true;
        answered = Worker::onGuiThread([&] { ran = true; });
    });
    worker.start();
    // Yielding does not run the event loop, so the request cannot be served before the stop is
    // asked.
    while (!asking)
        QThread::yieldCurrentThread();
    worker.requestStop();
    worker.wait();
    QCoreApplication::processEvents(); // a request queued before the stop must not run now
    QVERIFY(!answered);
    QVERIFY(!ran);
}

void tst_Worker::destroyingAWorkerStopsItsJob()
{
    // Lives outside the block because the job writes to it until the worker is gone.
    std::atomic<bool> looping{false};
    {
        Worker worker([&](StopToken &token) {
            for (;;) {
                looping = true;
                token.checkpoint();
            }
        });
        worker.start();
        while (!looping)
            QThread::yieldCurrentThread();
    }
    QVERIFY(looping);
}

// A job that has done its work is done, however late the stop: it came after the end.
void tst_Worker::aJobThatReturnedWasNotStopped()
{
    QSemaphore stopAsked;
    // The job is held here until the stop has been asked, then returns without a checkpoint. The
    // stop is therefore on record before the job ends, yet nothing acted on it.
    Worker worker([&](StopToken &) { stopAsked.acquire(); });
    worker.start();
    worker.requestStop();
    stopAsked.release();
    worker.wait();
    QVERIFY(!worker.wasStopped());
}

// A stop asked before a job's file is committed ends the job with the old file as it was, byte
// for byte; one asked once the commit has begun leaves the file written, and the job says so.
void tst_Worker::stopAroundTheCommitOfAFile_data()
{
    QTest::addColumn<bool>("afterCommit");
    QTest::newRow("stop before the commit") << false;
    QTest::newRow("stop after the commit") << true;
}

void tst_Worker::stopAroundTheCommitOfAFile()
{
    QFETCH(bool, afterCommit);
    TempEnvironment env;
    const QString path = QDir(env.root()).filePath(QStringLiteral("report.txt"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the file before\n") > 0);
    old.close();

    HeldCommit commit(afterCommit);
    // A marker that is still there afterwards shows that CommitSaveFile() did not return; on
    // success it is replaced by an empty reason.
    QString reason = QStringLiteral("not returned");
    Worker worker([&](StopToken &stop) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("the new file\n") < 0)
            return;
        stop.checkpoint(); // the last look before the commit: no stop yet
        reason = CommitSaveFile(file);
        stop.checkpoint(); // what a job does after its commit
    });
    worker.start();
    // Waits for the job to get to the held point of the commit. The stop must be asked before
    // release(), or the job could run past that point unstopped.
    QVERIFY(commit.reached());
    worker.requestStop();
    commit.release();
    worker.wait();

    QVERIFY(!worker.failure());
    QVERIFY(worker.wasStopped());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (afterCommit) {
        QVERIFY(worker.hasCommitted());
        QCOMPARE(reason, QString());
        QCOMPARE(file.readAll(), QByteArray("the new file\n"));
    } else {
        QVERIFY(!worker.hasCommitted());
        QCOMPARE(reason, QStringLiteral("not returned"));
        QCOMPARE(file.readAll(), QByteArray("the file before\n"));
    }
    // QSaveFile writes to a temporary file beside the target until the commit, so an abandoned one
    // would show up here as a second name.
    QCOMPARE(QDir(env.root()).entryList(QDir::Files), QStringList{QStringLiteral("report.txt")});
}

QTEST_GUILESS_MAIN(tst_Worker)
#include "tst_worker.moc"
