#pragma once

#include "core/ui/ToolWindow.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class StatementRunner;

// "Execute SQL File": reads a text file of SQL statements, one a line, shows them for review,
// runs them all (each committed by itself, on a connection of its own off the window thread,
// so Stop can end a long one) and keeps a log of what each did.
class frmExSQLFile : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmExSQLFile(QWidget *parent = nullptr);
    ~frmExSQLFile() override;

    static void Register();

    // True from Execute until the window has taken the run's end.
    bool isRunning() const { return m_busy; }

private:
    void btnSelect_Action();
    void btnExecute_Action();
    void btnStop_Action();
    void btnSave_Action();
    void btnCopy_Action();
    void bevHelp_Action();
    void finished();
    void logStatement(const QString &statement, bool ok, const QString &error);

    QStringList SQLCommands;
    int noc = 0;

    QPushButton *btnSelect;
    QLabel *Label1;
    QPlainTextEdit *txtReview;
    QPushButton *btnExecute;
    QPushButton *btnStop;
    QLabel *Label2;
    QCheckBox *chkErrors;
    QPlainTextEdit *txtLog;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    QToolButton *bevHelp;

    std::unique_ptr<StatementRunner> m_runner;
    bool m_busy = false;
    struct Result;
    std::shared_ptr<Result> m_result;
};
