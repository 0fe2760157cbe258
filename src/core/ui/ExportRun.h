#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>

class QLabel;
class StopToken;
class Worker;

// A file written on a worker thread, so that the window stays responsive however long the
// export: a status label shows the part done ("Exporting... 40%"), and stop() or the end of
// the owner ends the export, the file keeping what it held (a job writes through a QSaveFile
// and commits only a whole file). The job never touches a widget; one that reads the
// database opens its own connection on the file.
class ExportRun final : public QObject
{
public:
    // Writes the file, reporting the percent done through `progress` (which also ends the job
    // at once after a stop); gives why the file could not be written, or nothing.
    using Job = std::function<QString(StopToken &stop, const std::function<void(int percent)> &progress)>;
    // On the window thread when the export has ended: `stopped` after a stop that came before
    // the file's commit (the file then holds what it held before, byte for byte); a stop that
    // came once the commit had begun is no stop: the file is written. Else `failure` says why
    // the file could not be written (empty when it was) and `error` holds what the job threw,
    // if anything.
    using Done = std::function<void(bool stopped, const QString &failure, std::exception_ptr error)>;

    explicit ExportRun(QObject *parent = nullptr);
    ~ExportRun() override;

    // Starts `job`, showing its progress in `status` after `doing` ("Exporting... 40%"). False
    // while an export runs.
    bool start(Job job, QLabel *status, Done done, const QString &doing = QStringLiteral("Exporting"));
    // From now on the status tells `doing`, from 0% (a work of two stages: a check, then the
    // change it was asked for).
    void setDoing(const QString &doing);
    // Ends the export under way; `done` follows with `stopped` set.
    void stop();
    bool isRunning() const;

private:
    struct Run;

    void showProgress();
    void finish();

    std::shared_ptr<Run> m_run;
    std::unique_ptr<Worker> m_worker;
    QTimer m_poll;
    QPointer<QLabel> m_status;
    QString m_doing;
    Done m_done;
    bool m_running = false; // from start until finish has run
};
