#pragma once

#include <QDialog>

class MainWindowHooks;
class QLabel;
class QTimer;

// The splash window: shown modally at every start, it runs the start-up sequence half a
// second after it opens, then waits 2.5 seconds (or for a press on its picture) and hands
// over to the main window. A press before the sequence has finished is ignored, so the main
// window never shows on an unprepared program; after a failed step a press shows it as it is.
// The splash shows before the main window is built: without a main window given, it works on
// the registered one, and its sequence waits another period while none is registered yet.
class frmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit frmSplash(MainWindowHooks *main);

    // Makes the program's start reach the splash by the name "frmSplash": a new splash on the
    // main window registered when its sequence runs, modal to the application, deleted when
    // it closes.
    static void Register();

    // The waits before the set-up steps and before the final step (500 and 2500 ms); tests
    // shorten them. They apply to splash windows built afterwards.
    static void setPeriods(int splashMs, int handOverMs);

    void Status(const QString &text);

    // Copies the playslip and lottery definition files the program ships into the user's
    // "Playslip Files" and "Definition Files" folders, keeping files the user has there
    // already. No step of the start-up runs it.
    void Finalize();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Stage { Waiting, Running, HandedOver, Failed, Done };

    void Event_Open();
    MainWindowHooks *mainWindow() const;
    void timerSplash_Action();
    void Initialize();
    void timer2_Action();
    bool ImageWell1_MouseDown();
    void Process();
    // The window is closed only by the final step: Escape and close requests are ignored.
    void reject() override;

    MainWindowHooks *m_main;
    Stage m_stage = Stage::Waiting;
    bool m_opened = false;
    QLabel *ImageWell1;
    QLabel *labTrademark;
    QLabel *labCopyright;
    QLabel *labStatus;
    QTimer *timerSplash;
    QTimer *timer2;
};
