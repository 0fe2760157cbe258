#pragma once

#include "core/ui/ToolWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

// "Wheel Explorer": shows one wheel file (its text, name, description, v, k and t, rows and
// columns), chosen by its parameters, by a file dialog on either wheel folder, or by dropping
// it onto the text. It only reads, and finds a wheel by its file alone.
class frmWheelExplorer : public ToolWindow
{
public:
    explicit frmWheelExplorer(QWidget *parent = nullptr);

    static void Register();

    // Shows the file at `path`; an empty path does nothing.
    void ReadFile(const QString &path);

private:
    void Event_Open();
    void btnSelect_Action();
    void btnSel_Action();
    bool documentsChosen() const;

    QTabWidget *TabPanel1;
    std::array<QRadioButton *, 2> radLoc{};
    QPushButton *btnSelect;
    QComboBox *comN;
    QComboBox *popT1;
    QComboBox *popT2;
    QComboBox *popV;
    QComboBox *popK;
    QPushButton *btnSel;
    QTextEdit *txtData;
    QLabel *labFilename;
    QLabel *labDesc;
    QLabel *labRows;
    QLabel *labCols;
    QLabel *labV;
    QLabel *labK;
    QLabel *labT;
    QToolButton *bevHelp;
};
