#pragma once

#include "core/ui/ToolWindow.h"
#include "lottery/WheelTableCheck.h"
#include "platform/Guarded.h"

#include <QMutex>
#include <QStringList>

#include <atomic>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;
class Worker;

// "Verify Wheel Table": checks every WHEELS row against its wheel file on a worker thread
// (WheelTableCheck), lists what it finds in the results area and counts it, and can be
// stopped. With "Repair if Necessary" the rows of the wheels found wanting are deleted. The
// results of earlier scans stay above those of later ones while the window is open.
class frmVerifyWheelDB : public ToolWindow
{
public:
    explicit frmVerifyWheelDB(QWidget *parent = nullptr);
    ~frmVerifyWheelDB() override;
    static void Register();

    bool isRunning() const;

    QLabel *labStatus;
    QProgressBar *progMain;
    QTextEdit *txtResults;
    QLabel *labErrors;
    QCheckBox *chkRepair;
    QPushButton *btnStart;
    QPushButton *btnCancel;
    QToolButton *bevHelp;

protected:

private:
    // What the worker hands the window thread, read by the timer.
    struct Shared
    {
        std::atomic<int> position{0};
        std::atomic<int> total{0};
        Guarded<QString> wheel;
        QMutex mutex;
        QStringList findings; // not yet shown; under `mutex`
        WheelTableCheck::Summary summary;
    };

    void btnStart_Action();
    void poll();
    void finish();
    void ErrorReport(const QString &finding);

    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<Shared> m_shared;
    QTimer *m_timer;
    bool m_repair = false;
    int NumberOfErrors = 0;
    QString Errors;
};
