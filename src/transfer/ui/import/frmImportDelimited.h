#pragma once

#include "core/ui/ToolWindow.h"
#include "transfer/import/ImportTarget.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class popSelLottery;

// The import of a text file in which every line holds a date and the drawn numbers, each
// separated by a chosen character. One window class in three configurations: "Import
// Delimited Text File" (frmImport), where the user chooses all three separators, and the CSV
// (frmImportCSV) and tab-separated (frmImportTabDelimited) windows, where the date-number
// and number separators are fixed and an error pane lists the lines not stored.
class frmImportDelimited : public ToolWindow
{
    Q_OBJECT

public:
    enum class Kind { Delimited, CSV, Tab };

    explicit frmImportDelimited(Kind kind, QWidget *parent = nullptr);

    // Registers frmImport, frmImportCSV and frmImportTabDelimited.
    static void Register();

private Q_SLOTS:
    void popSelectLottery_Change();
    void GeneratePreview();
    void btnSelect_Action();
    void btnImport_Action();
    void btnCopy_Action();
    void bevHelp_Action();

private:
    struct Config;
    const Config &config() const;
    void enableSettings(bool on);

    Kind m_kind;
    std::optional<ImportTarget> m_target;
    QString InputFile;
    QString PreviewNumbers;
    QString DateSeparator, DateNumberSeparator, NumberSeparator;
    int DateFormat = 0;

    popSelLottery *popSelectLottery;
    QLabel *labDateFormat, *labDateSeparator;
    QComboBox *popDateFormat, *popDateSeparator;
    QLabel *labDateNumberSeparator = nullptr, *labNumberSeparator = nullptr;
    QComboBox *popDateNumberSeparator = nullptr, *popNumberSeparator = nullptr;
    QCheckBox *chkIgnore;
    QGroupBox *GroupBox1, *GroupBox2, *GroupBox3 = nullptr;
    QLineEdit *txtSample;
    QPushButton *btnSelect;
    QPlainTextEdit *txtActualSample;
    QLabel *labProgess;
    QPushButton *btnImport, *btnCancel;
    QPlainTextEdit *txtLog = nullptr;
    QPushButton *btnCopy = nullptr;
    QToolButton *bevHelp;
};
