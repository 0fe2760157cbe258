#pragma once

#include "core/ui/ToolWindow.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Wheel Exporter": writes one wheel of the library to a text file of the user's, with the
// separator and line end of the user's choice. No wheel file and no row is changed.
class frmWheelExporter : public ToolWindow
{
public:
    explicit frmWheelExporter(QWidget *parent = nullptr);

    static void Register();

private:
    void Event_Open();
    void popWheel_Change();
    void btnExport_Action();

    QLabel *StaticText1;
    QComboBox *popWheel;
    QLabel *StaticText2;
    QComboBox *popNumSep;
    QLabel *StaticText3;
    QComboBox *popEOL;
    QPushButton *btnExport;
    QToolButton *bevHelp;
};
