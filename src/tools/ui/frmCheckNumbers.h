#pragma once

#include "core/ui/ToolWindow.h"
#include "tools/CheckMatchers.h"

#include <QStringList>

#include <array>
#include <atomic>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class ReportFile;
class ReportLineModel;
class ReportLineView;
class Worker;
class popSelAllLottery;

// "Check Numbers": compares the lines the user played with drawn lines of one lottery and
// reports the wins. The drawn lines come from the lottery's drawings between two dates, a
// text file, the clipboard or the keyboard; the played lines from a file (also dropped), the
// clipboard or the keyboard. What counts as a win (the least count of matching numbers, or
// the digit games' bet kinds) and whether drawings without a win are reported are kept for
// each lottery and stored when the window closes. The check runs on a worker thread, so a
// long one never holds the window, and Stop ends it; the report goes to a file as it is made
// (ReportFile), which keeps a reserve free on its disk, and the window says how large it has
// grown. Once the check is done the report shows as a list of its lines read from there, at
// once however long it is; it can then be saved, printed and copied whole, and is saved by
// itself after each check when the user has asked for that. Save, Print and Copy are off
// while there is no report.
class frmCheckNumbers : public ToolWindow
{
public:
    explicit frmCheckNumbers(QWidget *parent = nullptr);
    ~frmCheckNumbers() override;
    static void Register();

    // True while a check runs.
    bool isChecking() const;
    // The last report whole, as Copy takes it.
    QString report() const;

    QLabel *labLottery;
    QTabWidget *TabPanel1;
    // Numbers Drawn
    popSelAllLottery *popSelectLottery;
    QDateEdit *dateStart;
    QDateEdit *dateEnd;
    QPushButton *btnPopulate;
    QPlainTextEdit *txtNumbersDrawn;
    QPushButton *btnLoad2;
    QPushButton *btnClear2;
    QPushButton *btnPaste2;
    // Your Numbers
    QLabel *labNumbersPlayed;
    QPlainTextEdit *txtNumbersPlayed;
    QPushButton *btnLoad1;
    QPushButton *btnClear1;
    QPushButton *btnPaste1;
    // Settings
    QGroupBox *groupLotto;
    QLabel *labLotto;
    QComboBox *popMatch;
    QLabel *labLotto2;
    QGroupBox *group34;
    std::array<QCheckBox *, 10> chk34{};
    QCheckBox *chkNoWins;
    // Results
    QPushButton *btnCheck;
    QLabel *labCheck;
    QPushButton *btnStop; // on during a check only
    QLabel *labProgress;
    QProgressBar *ProgressBar1;
    QLabel *labReportSize; // the report's lines and bytes, during a check and while it shows
    // The report a line to a row: a report of millions of lines shows at once.
    ReportLineView *txtResults;
    QPushButton *btnSave;
    QPushButton *btnPrint;
    QPushButton *btnCopy;
    std::array<QToolButton *, 4> bevHelp{};

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Run;

    QWidget *buildDrawnPage();
    QWidget *buildPlayedPage();
    QWidget *buildSettingsPage();
    QWidget *buildResultsPage();
    QToolButton *helpButton(int index);

    // Lottery selection and settings
    void popSelectLottery_Change();
    void enableInputs(bool enabled);
    void showPickSettings();
    void showLottoSettings();
    void Event_Close();
    bool lotteryChosen() const;
    bool digitGame() const;
    CheckRules rules() const;

    // Inputs
    void btnPopulate_Action();
    void btnLoad2_Action();
    void btnLoad1_Action();
    void loadInto(QPlainTextEdit *target, const char *code, const QString &title, const QString &prompt);
    void txtNumbersPlayed_DropObject(const QString &path);

    // Check run and report
    void btnCheck_Action();
    void btnStop_Action();
    void pollCheck();
    void finishCheck();
    // Shows `report` (none: no report) and the commands that need one.
    void showReport(std::shared_ptr<ReportFile> report);
    bool hasReport() const;
    void AutoSaveReport();
    void btnSave_Action();
    void btnPrint_Action();
    void btnCopy_Action();

    QString Tablename;
    int NumbersDrawn = 0;
    int LotteryType = 0;
    qint64 LotterySettings = 0;
    int NumbersPlayed = 0;

    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<Run> m_run;
    ReportLineModel *m_results; // the report txtResults shows
    QTimer *m_progressTimer;
};
