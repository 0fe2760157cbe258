#pragma once

#include "core/ui/ToolWindow.h"

#include <QTimer>

#include <memory>

class DateCheckRun;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// "Check Dates": lists every drawing date in the database that is too short, lies after the
// day the window was opened, or has a month or day outside the calendar. The check runs in
// short slices on the window thread, so the window keeps drawing its progress; the report
// can then be printed, copied or saved. Nothing in the database is changed.
class frmCheckDatabase : public ToolWindow
{
public:
    explicit frmCheckDatabase(QWidget *parent = nullptr);
    ~frmCheckDatabase() override;
    static void Register();

    // True from Start until the check has ended.
    bool isChecking() const { return m_run != nullptr; }

    QLabel *StaticText1;
    QProgressBar *ProgTable;
    QLabel *StaticText2;
    QProgressBar *ProgDatabase;
    QLabel *labResults;
    QPlainTextEdit *txtResults;
    QPushButton *btnStart;
    QPushButton *btnPrint;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    QPushButton *btnCancel;
    QToolButton *bevHelp;
    QLabel *labErrorCount;
    QLabel *labStatus;

private:
    void btnStart_Action();
    void btnPrint_Action();
    void btnCopy_Action();
    void btnSave_Action();
    void bevHelp_Action();
    // One slice of the check, then the progress shown; the end when nothing is left.
    void checkSlice();
    void finishCheck();
    // Ends a check without its closing steps (after a failure, or when the window closes).
    void dropCheck();
    void UpdateErrorCount();

    QString CurrentDate; // the day the window opened, "YYYY-MM-DD"
    int NumberOfErrors = 0;
    std::unique_ptr<DateCheckRun> m_run;
    QTimer m_slices;
};
