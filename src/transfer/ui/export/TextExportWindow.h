#pragma once

#include "core/ui/ToolWindow.h"
#include "transfer/export/DrawingExport.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class WindowExport;

// The windows that write a lottery's drawings as lines of text: "Export as Delimited Text
// File" (frmExport), the comma-separated (frmExportCSV) and tab-separated
// (frmExportTabDelimited) exports, whose separators are fixed, and the "Lottery Extractor"
// (frmExtractLottery), which keeps only the drawings of ticked weekdays. One class in four
// configurations: the same controls, sample line and export. The export runs on a worker
// (WindowExport): the window answers, and its Cancel button stops the export meanwhile.
class TextExportWindow : public ToolWindow
{

public:
    enum class Kind { Delimited, Csv, Tab, Extractor };

    explicit TextExportWindow(Kind kind, QWidget *parent = nullptr);

    // Makes the four windows reachable by their names.
    static void Register();

    // True from the start of an export until its message has been shown.
    bool isExporting() const;

private:
    struct Config;
    static const Config &config(Kind kind);

    void popSelectLottery_Change();
    void popDateSep_Change();
    void GeneratePreview();
    void btnExport_Action();
    void btnCancel_Action();
    void bevHelp_Action();
    void setOptionsEnabled(bool enabled);
    QList<QWidget *> optionControls() const; // the controls that shape the export

    const Config &m_config;
    DrawingExport::Lottery m_lottery; // TabName, PoolSize, FieldSize of the chosen lottery
    ExportLine::Layout m_layout;      // the separators and forms the last sample line showed

    QLabel *StaticText1;
    QComboBox *popSelectLottery;
    QLabel *labDateFormat;
    QComboBox *popDateFormat;
    QCheckBox *chkYearFormat;
    QCheckBox *chkTwoDigitDate;
    QLabel *labDateSep;
    QComboBox *popDateSep;
    QLabel *labDateNumSep = nullptr;
    QComboBox *popDateNumSep = nullptr;
    QLabel *labNumSep = nullptr;
    QComboBox *popNumSep = nullptr;
    QCheckBox *chkTwoDigitNumbers;
    QLabel *labEOL;
    QComboBox *popEOL;
    QGroupBox *groupDays = nullptr;
    std::array<QCheckBox *, 7> chkDay{};
    QLabel *labPreview;
    QLineEdit *txtPreview;
    QToolButton *bevHelp;
    QPushButton *btnExport;
    QPushButton *btnCancel;
    QLabel *labStatus;
    WindowExport *m_export;
};
