#pragma once

#include "core/ui/ToolWindow.h"
#include "wheels/CreateWheel.h"

#include <QStringList>

#include <memory>

class BusyWheel;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class Worker;

// "Gyrelda": the user picks k, v, m and t from pop-ups that allow only consistent choices,
// Start runs the covering design generator on a worker, the timer shows its progress, and Save
// stores the finished design as a user wheel with its WHEELS row.
class frmGyrelda : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmGyrelda(QWidget *parent = nullptr);
    ~frmGyrelda() override;
    static void Register();

    // The parameters of the last Start.
    int WheelPoolSize = 7;
    int NumbersDrawn = 6;
    int GuaranteedNumbersMatch = 5;
    int NumbersDrawnFromPool = 5;
    // The finished design: ticket lines ("1-2-3-4-5-7") and their count.
    QStringList Output;
    int NumberOfWheeledNumbers = 0;

    // "k-v-b-t-m.dat" of the finished design.
    QString GenFilename() const;
    // The description the suggestion pop-up lists the wheel under.
    static QString WheelDefinition(const QString &name);

    // The run's thread is working.
    bool isRunning() const;
    // What the current run's thread shows and leaves behind; the timer copies it to the controls.
    CreateWheel::RunState &runState() { return *m_state; }

public Q_SLOTS:
    void popMyLotteryDraws_Change();
    void popNumbersDrawn_Change();
    void btnStart_Action();
    void timerMain_Action();
    void btnSave_Action();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void AbleElements(bool on);
    void SaveWheel();
    void stopRun();

    QLabel *ImageWell1;
    QComboBox *popMyLotteryDraws, *popWheelPoolSize, *popNumbersDrawn, *popMatch;
    QPushButton *btnStart, *btnSave;
    BusyWheel *progWheel;
    QLabel *labPart, *labProgress, *labMatch;
    QProgressBar *progProgress;
    QPlainTextEdit *txtWheel;
    QToolButton *bevHelp;
    QTimer *timerMain;

    std::shared_ptr<CreateWheel::RunState> m_state;
    std::unique_ptr<Worker> threadCreateWheel;
};
