#pragma once

#include "analysis/AnalysisOutput.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>

class QLabel;
class Worker;

// A list of a window exported as a workbook on a worker thread, so that the window stays
// responsive however long the list: a status label shows the part done ("Exporting... 40%"),
// and closing the window ends the export, the file keeping what it held.
class WorkbookExport final : public QObject
{
public:
    // On the window thread when the export has ended, unless it was stopped: `failure` says
    // why the file could not be written (empty when it was), `error` holds what the export
    // threw, if anything.
    using Done = std::function<void(const QString &failure, std::exception_ptr error)>;

    explicit WorkbookExport(QObject *parent = nullptr);
    ~WorkbookExport() override;

    // Starts writing `table` to `path`, showing the progress in `status`. False while an
    // export runs.
    bool start(AnalysisTable table, ExportOptions options, QString path, QLabel *status, Done done);
    bool isRunning() const;

private:
    struct Run;

    void showProgress();
    void finish();

    std::shared_ptr<Run> m_run;
    std::unique_ptr<Worker> m_worker;
    QTimer m_poll;
    QPointer<QLabel> m_status;
    Done m_done;
    bool m_running = false; // from start until finish has run
};
