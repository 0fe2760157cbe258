#pragma once

#include "core/ui/ExportRun.h"
#include "core/ui/ToolWindow.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class SqlResultModel;
class SqlResultSortModel;
class StatementRunner;

// "SQL Interface": runs any statement the user types against the lottery database and lists
// what a query returns. Choosing a lottery offers ready-made statements over its drawing table
// and runs the first. A statement runs on a connection of its own off the window thread, so
// the window stays responsive and Stop ends a long one; the rows appear as they come, kept as
// packed text up to a stated amount of memory. Save and Export write the rows shown on a
// worker too, Stop ending them with the file left as it was.
class frmSQL : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmSQL(QWidget *parent = nullptr);
    ~frmSQL() override;

    static void Register();

    // True from Execute until the window has taken the statement's end.
    bool isRunning() const { return m_busy; }
    // True from Save or Export until its outcome has been told.
    bool isSaving() const;

private:
    void popSelectLottery_Change();
    void btnRefresh_Action();
    void btnExecute_Action();
    void btnStop_Action();
    void btnPaste_Action();
    void btnSave_Action();
    void btnCopy_Action();
    void btnExport_Action();
    void bevHelp_Action();

    void ShowTable();
    void ProcessQuery(const QString &statement);
    void ProcessSQL(const QString &statement);
    void AddToComList(const QString &statement);
    void GetSchema(const QString &table);
    void UpdateRecordCount();
    void setOutputEnabled(bool enabled);
    // Sizes the list's columns to their headings and the rows in so far.
    void fitColumns();
    // Runs `statement` on the worker; `query` lists its rows.
    void start(const QString &statement, bool query);
    void finished();
    // Writes a file with `job` on a worker, the status shown after `doing`; `done` tells the
    // outcome on the window thread.
    void startSave(ExportRun::Job job, const QString &doing,
                   std::function<void(bool stopped, const QString &failure)> done);
    void showSqlError(int code, const QString &message);
    QString lotteryText() const;
    // The chosen lottery's name as the start of a file name; none while no lottery is chosen,
    // when a suggested name says only what the file holds.
    std::optional<QString> lotteryFileName() const;

    QString TableName;
    QString m_statement; // the box's text, as typed, of the running statement
    bool m_query = false;
    QStringList m_lotteriesBefore; // the lotteries' names before the running statement

    QLabel *StaticText1;
    QComboBox *popSelectLottery;
    QLabel *labTableName;
    QPushButton *btnRefresh;
    QTableView *listTable;
    QLabel *labRecCount;
    QPushButton *btnExport;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    QLabel *labSQLCommand;
    QComboBox *comSQLStatement;
    QPushButton *btnExecute;
    QPushButton *btnStop;
    QPushButton *btnPaste;
    QToolButton *bevHelp;

    SqlResultModel *m_model;
    SqlResultSortModel *m_sorted;
    std::unique_ptr<StatementRunner> m_runner;
    ExportRun *m_export;
    bool m_busy = false;
    struct Result;
    std::shared_ptr<Result> m_result;
};
