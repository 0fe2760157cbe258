#pragma once

#include "core/ui/ExportRun.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class Database;
class QLabel;
class QPushButton;

// The export of a tool window, written by an ExportRun so the window keeps answering: while
// it runs the controls that shape it are disabled, the status label shows the part done and
// the window's Cancel button reads "Stop" and ends the export, the file left as it was; at the
// end the controls come back as they were and a message tells the outcome.
class WindowExport final : public QObject
{
public:
    // `errorCode` names the window's handler in error reports.
    WindowExport(QPushButton *cancel, QLabel *status, QString errorCode, QObject *parent);

    // A job that works on a connection of its own to the program's database file (a worker
    // never uses the window's), made on the window thread; the job says why when the file
    // cannot be opened. Throws the nil-object error when the program has no database.
    using DatabaseWork = std::function<QString(Database &db, const std::function<void(int percent)> &progress)>;
    static ExportRun::Job OnOwnConnection(DatabaseWork work);

    bool isRunning() const { return m_run.isRunning(); }
    // Starts writing `path` with `job`, disabling `controls` meanwhile; `success` is the
    // message of a whole file, or gives it once the job has ended (what the job found, such as
    // the worksheets it wrote).
    void start(ExportRun::Job job, const QString &path, const QString &success, const QList<QWidget *> &controls);
    void start(ExportRun::Job job, const QString &path, std::function<QString()> success,
               const QList<QWidget *> &controls);
    // For the Cancel button: stops the export under way (true), or does nothing (false) so
    // that the button closes the window.
    bool stopIfRunning();

private:
    void ended(const QString &path, const QString &success, bool stopped, const QString &failure,
               std::exception_ptr error);
    void showRunning(bool running);

    ExportRun m_run;
    QPointer<QPushButton> m_cancel;
    QPointer<QLabel> m_status;
    QString m_errorCode;
    QString m_cancelCaption;
    QString m_cancelTip;
    QList<QPointer<QWidget>> m_disabled; // the controls this export disabled
};
