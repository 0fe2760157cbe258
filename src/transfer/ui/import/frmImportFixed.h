#pragma once

#include "core/ui/ToolWindow.h"
#include "transfer/import/ImportTarget.h"

#include <QVector>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class popSelLottery;

// "Import Fixed Width Text File": the user says where the date and each number stand in a
// line (a start position and a length each), then imports a file cut at those places.
class frmImportFixed : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmImportFixed(QWidget *parent = nullptr);
    static void Register();

private Q_SLOTS:
    void popSelectLottery_Change();
    void popField_Change();
    void btnSave_Action();
    void btnSelect_Action();
    void btnImport_Action();
    void bevHelp_Action();

private:
    void AbleElements(bool on);

    std::optional<ImportTarget> m_target;
    QString InputFile;
    QVector<int> FieldStart = QVector<int>(100, 0);
    QVector<int> FieldLen = QVector<int>(100, 0);

    popSelLottery *popSelectLottery;
    QGroupBox *GroupBox1, *GroupBox2;
    QLineEdit *txtDateSP, *txtDateLen, *txtStartPos, *txtLen;
    QComboBox *popDateFormat, *popDateSeparator, *popField;
    QPushButton *btnSave, *btnSelect, *btnImport, *btnCancel;
    QToolButton *bevHelp;
};
