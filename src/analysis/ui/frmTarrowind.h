#pragma once

#include "analysis/GapPasses.h"
#include "core/ui/ToolWindow.h"

#include <QVector>

#include <optional>

class AnalysisList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QToolButton;
class popSelAllLottery;
struct DrawingHistory;

// "Tarrowind": the gaps between the drawings in which a number occurs. "Single Number"
// analyses one number, "Full Report" lists the gap figures of every number of the lottery and
// "Gaussian Predictor" orders one pool by the date its numbers are projected to return. Each
// run reads the lottery's drawings once.
class frmTarrowind : public ToolWindow
{
public:
    explicit frmTarrowind(QWidget *parent = nullptr);
    static void Register();

    popSelAllLottery *popSelectLottery;
    QTabWidget *TabPanel1;
    // "Single Number"
    QLabel *popNumberToAnalyzeCap;
    QComboBox *popNumberToAnalyze;
    QLabel *labNumberPos;
    QComboBox *popNumberPos;
    QPushButton *btnAnalyze;
    QCheckBox *chkVerbose;
    QGroupBox *GroupBox1;
    QTextEdit *txtAnalysis;
    QPushButton *btnCopy;
    QPushButton *btnSave;
    // "Full Report"
    QPushButton *btnGenerate;
    QLabel *labStatus;
    AnalysisList *listReport;
    QPushButton *btnExportReport;
    QPushButton *btnSaveReport;
    // "Gaussian Predictor"
    QLabel *labSigma;
    QComboBox *popSigma;
    QLabel *labAnalyze;
    QComboBox *popAnalyze;
    QPushButton *btnAnalyzeGaussian;
    AnalysisList *listPredictor;
    QLabel *labPredictorStatus;
    QPushButton *btnExportPredictor;
    QPushButton *btnSavePredictor;

private:
    QWidget *buildSingleTab();
    QWidget *buildReportTab();
    QWidget *buildPredictorTab();
    QToolButton *helpButton(const QString &name);

    void popSelectLottery_Change();
    void btnAnalyze_Action();
    void btnSave_Action();
    void btnCopy_Action();
    void btnGenerate_Action();
    void btnSaveReport_Action();
    void btnExportReport_Action();
    void btnAnalyzeGaussian_Action();
    void btnSavePredictor_Action();
    void btnExportPredictor_Action();

    // The chosen lottery's drawings, read once for the run; nothing (the user told why) when
    // they cannot be read.
    std::optional<DrawingHistory> readHistory();
    // Tells the user that a report has nothing to work on when the lottery has no drawings.
    bool hasDrawings(const DrawingHistory &history);

    std::optional<VistrelSource::Lottery> m_lottery;
    QVector<GapPass> m_passes;
};
