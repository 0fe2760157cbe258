#pragma once

#include "core/ui/MainWindowHooks.h"

#include <QMainWindow>

class MonthCalendar;
class QCalendarWidget;
class QComboBox;
class QLabel;
class QTabWidget;
class QTimer;
class QToolButton;

// The application's home window. At its first showing it hides itself and, a moment later,
// opens the splash window, whose start-up sequence titles it, shows it and fills its lottery
// list. Closing it writes the preferences, closes the database and ends the application.
class frmMain : public QMainWindow, public MainWindowHooks
{
    Q_OBJECT

public:
    // Built on the first request; the one main window of the run.
    static frmMain *instance();

    QCalendarWidget *calMain() const;

    // Rebuilds the lottery chooser from LOTTERIES: the placeholder, the lotteries by name
    // (at most 64 built-in ones), then the entry that adds a lottery; the one entry
    // "Click here to setup your first lottery" when there is none.
    void PopulatePopUp() override;

    void setMainTitle(const QString &title) override;
    void applyCalendarSettings() override;
    void showMain() override;
    void startUpdateAlert() override;
    QWidget *widget() override { return this; }

    QComboBox *popSelectLottery;
    QTabWidget *tabMain;
    QToolButton *bevAlert;
    QTimer *TimerMain;
    QTimer *timer2;

public Q_SLOTS:
    // The window's Close command: closes it, and so ends the application.
    bool _mnuClose_Action();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmMain();
    QWidget *buildDrawingHistoryPage();

    void Event_Open();
    void TimerMain_Action();
    void timer2_Action();
    void bevAlert_MouseEnter();

    bool m_opened = false;
    QLabel *labStep1;
    QLabel *labLottery;
    MonthCalendar *m_calMain;
};
