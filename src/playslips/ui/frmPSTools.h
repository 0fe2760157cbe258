#pragma once

#include "core/ui/DrawerWindow.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// "Tools": the measuring tools drawer of the playslip setup wizard. Three small calculators
// side by side: the distance between two measurements, a fraction turned into a decimal, and
// a length moved between inches, picas, points and millimetres. Results change only when
// Calculate or Convert is pressed; the clipboard is the only way in and out.
class frmPSTools : public DrawerWindow
{
    Q_OBJECT

public:
    explicit frmPSTools(QWidget *parentWindow = nullptr);
    // Registered as "frmPSTools"; a new instance opens as a drawer of the open wizard.
    static void Register();

private:
    void buildDeltaCalculator();
    void buildFractionConverter();
    void buildUnitConverter();
    void setTabOrders();

    void btnCalcDelta_Action();
    void btnConvert_Action();
    void btnConvertUnit_Action();
    void bevPaste_Action(int index);
    void bevCopy_Action(int index);
    void btnClearDC_Action();
    void btnClearFDC_Action();
    void btnClearUC_Action();

    QLineEdit *txtDC1, *txtDC2, *txtDC3;
    QLineEdit *txtFtDC1, *txtFtDC2;
    QLineEdit *txtUC1, *txtUC2;
    QComboBox *popUnit1, *popUnit2;
    QPushButton *btnCalcDelta, *btnClearDC, *btnConvert, *btnClearFDC, *btnConvertUnit, *btnClearUC;
    std::array<QToolButton *, 4> bevPaste{};
    std::array<QToolButton *, 3> bevCopy{};
    // The field each bevPaste and bevCopy button serves, by the button's index.
    std::array<QLineEdit *, 4> PasteFields{};
    std::array<QLineEdit *, 3> CopyFields{};
};
