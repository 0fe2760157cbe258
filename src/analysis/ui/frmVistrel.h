#pragma once

#include "analysis/ChartSettings.h"
#include "analysis/VistrelCharts.h"
#include "analysis/VistrelSource.h"
#include "core/ui/ToolWindow.h"

#include <QColor>
#include <QDate>
#include <QImage>

#include <array>
#include <functional>
#include <memory>

class AnalysisList;
class ChartCanvas;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class ExportRun;
class StopToken;
class Worker;
class popCol;
class popSelAllLottery;

// "Vistrel": the drawing analysis. The user chooses a lottery (a virtual one too) and a range
// of drawing dates, then pages through the frequency of every number with the weekday shares,
// the statistics of every drawing, their summary and charts of them. Pages of tabMain:
// 0 Data Parameters, 5 Frequency Distribution, 1 Data Display, 2 Summary Display,
// 3 Graph Display Setup, 4 Graph Display; the user goes 0, 5, 1, 2, 3, 4 (0, 5, 3, 4 when
// only bonus numbers are analysed). Each list is computed once per analysis, kept by its
// calculated flag, and is the store the later pages, charts and saves read.
class frmVistrel : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmVistrel(QWidget *parent = nullptr);
    ~frmVistrel() override;

    static void Register();

    enum Page {
        DataParameters = 0,
        DataDisplay = 1,
        SummaryDisplay = 2,
        GraphSetup = 3,
        GraphDisplay = 4,
        Frequency = 5
    };

    // The short date label of a chart's x axis: "YYYY-MM-DD" as two-digit parts joined by "/" in
    // the order `dateFormat` names ("MM/DD/YY" and its five other orders); empty for any other.
    static QString FixDate(const QString &date, const QString &dateFormat);
    QString FixDate(const QString &date) const;
    // Puts the frequency list back into number order (the bar chart reads it in row order).
    void SortByNumber();

    // The analysis state, read by the chart and output routines.
    QString TableName;
    QDate MinDate;
    QDate MaxDate;
    qint64 NumberOfRecords = 0;
    int NumberOfFields = 0;
    int LotteryType = 0;
    int NumbersDrawn = 0;
    QColor ChartBorder, ChartBars, ChartDatum, ChartBackground, ChartText, ChartOther;
    QImage Chart;
    int RecordCount = 0;
    int MinPoolNumber = 0, MaxPoolNumber = 0;
    float ChartYFactor = 0, ChartYMin = 0;
    bool DataCalculated = false, SummaryCalculated = false, FrequencyCalculated = false;
    int StartingField = 0, EndingField = 0;
    int MinBonusPoolNumber1 = 0, MinBonusPoolNumber2 = 0, MaxBonusPoolNumber1 = 0, MaxBonusPoolNumber2 = 0;
    int StartingPoolNumber = 0, EndingPoolNumber = 0;
    int NumberOfDataFields = 0;
    bool AnalyzeBonus = false;
    QString TableType;
    bool IsVirtual = false;
    QString VLTableName;
    QString m_scratchOf;        // the virtual lottery's table VLTableName was made of
    QByteArray m_scratchDigest; // its members' digest when it was made
    QString LotteryName; // the lottery chosen last, for file names and titles

    // Controls, by page.
    QStackedWidget *tabMain;
    // Page 0
    QLabel *ImageWell1;
    popSelAllLottery *popSelectLottery;
    QLabel *labStartDate, *labEndDay, *labAnalyze;
    QDateEdit *DateConStart, *DateConEnd;
    QPushButton *btnFirst, *btnLast, *btnNext0;
    QComboBox *popAnalyze;
    // Page 1
    QLabel *labRecordCount;
    AnalysisList *listLottery;
    QPushButton *btnExport1, *btnCopy1, *btnSave1, *btnBack1, *btnNext1;
    // Page 2
    QLabel *labStatus;
    AnalysisList *listSummary;
    QPushButton *btnExport2, *btnCopy2, *btnSave2, *btnBack2, *btnNext2;
    // Page 3
    QComboBox *popChart;
    QGroupBox *GroupBox1, *GroupBox2;
    std::array<popCol *, 6> popColor{};
    std::array<QLabel *, 6> canColor{};
    std::array<QCheckBox *, 4> chkShow{};
    QPushButton *btnDefault, *btnSave, *btnBack3, *btnNext3;
    // Page 4
    QPushButton *btnRefresh, *btnRestart;
    ChartCanvas *canChart;
    QPushButton *btnCopy4, *btnSave4, *btnPrint4, *btnBack4;
    // Page 5
    AnalysisList *listFreqDist, *listFDSummary, *listDrawDays;
    QLabel *labStatus5;
    QPushButton *btnCopy5, *btnSave5, *btnBack5, *btnNext5;
    std::array<QToolButton *, 6> bevHelpBtn{};

    // The computations, each once per analysis (see the calculated flags).
    void SetupListLottery();
    void Calculate();
    void CalcSummaries();
    void CalcFreqDist();
    // A computation runs on a worker, the window answering meanwhile with its page's buttons
    // off; its results reach the lists when it has ended.
    bool isCalculating() const { return m_calculating; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ExportRun *m_export = nullptr; // writes the lists' workbooks
    std::unique_ptr<Worker> m_calculation; // the computation under way, or the last one
    bool m_calculating = false;
    // Runs `work` on a worker, then `finish` on the window thread: true when the work ended
    // without throwing (what it threw is reported under `code` first). Nothing follows a
    // computation that the window's close ended.
    void calculateOnWorker(const char *code, std::function<void(StopToken &)> work,
                           std::function<void(bool)> finish);
    // Ends the computation under way, if any, and waits for it.
    void stopCalculation();
    // The chosen drawings, read on a connection of its own (a worker's).
    struct DrawingsQuery
    {
        QString databasePath;
        QString table;
        int firstField = 0;
        int lastField = 0;
        QString startDate;
        QString endDate;
        bool read(VistrelSource::Drawings &drawings, QString &error) const;
    };
    DrawingsQuery drawingsQuery() const;
    void buildPages();
    QWidget *buildDataParameters();
    QWidget *buildDataDisplay();
    QWidget *buildSummaryDisplay();
    QWidget *buildGraphSetup();
    QWidget *buildGraphDisplay();
    QWidget *buildFrequency();
    void connectFlow();

    // Page flow and source.
    void Event_Open();
    void PopulatePopup();
    void popSelectLottery_Change();
    void SetupAnalysis();
    void CalculationsMade(bool calculated);
    void btnFirst_Action();
    void btnLast_Action();
    void btnNext0_Action();
    void btnNext5_Action();
    void btnNext1_Action();
    void btnNext2_Action();
    void btnNext3_Action();
    void btnBack1_Action();
    void btnBack2_Action();
    void btnBack3_Action();
    void btnBack4_Action();
    void btnBack5_Action();
    void btnRestart_Action();
    void btnRefresh_Action();
    void bevHelpBtn_Action(int index);
    // Reads the chosen lottery into the properties; a virtual lottery gets a fresh scratch
    // table. False, after a message, when the lottery cannot be analysed.
    // Reads the chosen lottery's row; a lottery that is not virtual names its table at once.
    std::optional<VistrelSource::Lottery> GetTableName();
    // A virtual lottery is analysed in a scratch table of its members' drawings, made on a
    // worker, the window answering meanwhile; the one made before is kept while its members
    // have not changed (GlobalModule::MembersDigest), so choosing the lottery again copies
    // nothing. Then lotteryTableReady.
    void CreateVTable(const VistrelSource::Lottery &lottery);
    // The chosen lottery's table is there: its count and dates shape the first page.
    void lotteryTableReady();
    // Drops this window's scratch table, if it made one.
    void dropScratchTable();
    void enableDateControls(bool enabled);
    // Shows `page` and paints it at once, so that it shows while a computation runs.
    void showPage(Page page, bool repaint);
    // A computation's status text, painted at once.
    void showStatus(QLabel *label, const QString &text);

    // Charts, chart settings and the output commands of the pages (frmVistrelOutput.cpp).
    void connectOutputs();
    void ReadVistrelPref();
    void WriteVistrelPref();
    void DrawChart();
    void DrawLineChart(int k);
    void DrawBarChart();
    void PrintLineChart(int k);
    void PrintBarChart();
    void popChart_Change();
    void popColor_Change(int index);
    void canColor_Paint(int index);
    void btnSave_Action();
    void btnDefault_Action();
    void btnCopy4_Action();
    void btnSave4_Action();
    void btnPrint4_Action();
    void btnSave1_Action();
    void btnSave2_Action();
    void btnCopy1_Action();
    void btnCopy2_Action();
    void btnExport1_Action();
    void btnExport2_Action();
    // One list's Export: the file asked for, then written on a worker (m_export).
    struct DisplayExport
    {
        const char *code;
        QString (*suggestedName)(const QString &, const QString &);
        QString done;
    };
    void exportDisplay(const DisplayExport &what, const AnalysisList &list, QLabel *status);
    void btnSave5_Action();
    void btnCopy5_Action();
    // What the charts and outputs read of the pages.
    ChartSettings chartSettings() const;
    void applyChartSettings(const ChartSettings &settings);
    ChartLook chartLook() const;
    int BarCount() const;
    LineChartData lineChartData(int k);
    BarChartData barChartData();
    void setChartOutputsEnabled(bool enabled);
    // The chart drawn onto a printed page, reduced to fit the page when it is larger.
    void printChart(const std::function<ChartScale(QPainter &, QSize)> &draw);
};
