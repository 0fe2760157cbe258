#pragma once

#include "core/ui/ToolWindow.h"
#include "playslips/PrinterCalibration.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class UnappliedValues;

// "Calibrate Printer": prints a crosshair, takes the distances the user measured from the
// paper's left and top edges to its lines, and keeps the difference as the printer offsets
// that every playslip print adds. Lengths chosen but not kept with OK are asked about before
// the window closes, unless Cancel drops them.
class frmCalibrate : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmCalibrate(QWidget *parent = nullptr);
    static void Register();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void btnPrint_Action();
    void btnTest_Action();
    void btnOK_Action();
    // Keeps the measured lengths as the printer's offsets: false when none are chosen (told).
    bool saveCalibration();
    void popUOM_Change();
    void PopulateDropdowns(int horizontalRow, int verticalRow);
    void ShowPicture(const QString &name);
    void DefaultCaption();
    CalibrationUnit unit() const;
    int thickness() const;

    // The unit the measurement lists were last filled for, so a change of unit converts the
    // chosen lengths from it.
    CalibrationUnit m_listUnit = CalibrationUnit::Millimetres;

    QLabel *labMain, *imgMain, *Label1, *Label2, *Label3, *Label4, *Label5;
    std::array<QLabel *, 2> labUOM;
    QComboBox *popXHairThickness, *popUOM, *popHorDim, *popVerDim;
    QPushButton *btnPrint, *btnTest, *btnOK, *btnCancel;
    QToolButton *bevHelp;
    UnappliedValues *m_typed;
};
