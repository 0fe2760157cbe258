#pragma once

#include "core/ui/ToolWindow.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QToolButton;
class UnappliedValues;
class popCol;

// "Preferences": the one place where the user changes the settings. The window works on the
// settings in memory only: it shows them when it opens, stores them with OK (and passes the
// calendar settings, and Hide Wheels when it changed, on to the registered main window), and Reset, after asking, deletes the
// preferences file and puts the factory values in force at once. Cancel stores nothing; the
// close box, File > Close and the end of the program ask first about settings changed but not
// stored.
class frmPreferences : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmPreferences(QWidget *parent = nullptr);

    // Makes the window reachable by its name "frmPreferences".
    static void Register();

    // The folder that the location choice "Other" stands for.
    QString FileLoc;

    // Puts every setting into its control; a stored value that no item shows leaves that
    // list on the item it shows.
    void SetControls();
    void ShowDateFormatExample();
    static int GetColorIndex(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void btnOK_Action();
    void btnCancel_Action();
    void btnReset_Action();
    void btnSelect_Action();
    void bevHelp_Action(int index);
    void popDefaultFileLoc_Change();
    void popDateFormat1_Change();
    void popColor_Change();
    void sliderPriority_ValueChanged();
    void sliderIUUpdating_ValueChanged();

private:
    // Puts the window's choices in force and stores them: false when that failed.
    bool storeSettings();
    UnappliedValues *m_typed = nullptr;
    QWidget *buildInterfacePage();
    QWidget *buildAnalysisPage();
    QWidget *buildAutoPage();
    QWidget *buildTimeDatePage();
    QWidget *buildMiscPage();
    QToolButton *helpButton(QWidget *page, int index);
    void setDefaultFileLocation();

    QTabWidget *TabPanel1;
    QPushButton *btnReset;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QToolButton *bevHelp[5] = {};

    // Interface
    QCheckBox *chkHideWheels;
    QCheckBox *chkSort;
    QCheckBox *chkIntegralBrowser;
    QCheckBox *chkRememberWin;
    QCheckBox *chkHideAlerts;
    QCheckBox *chkInetAlert;
    QComboBox *popDBLoc;
    QComboBox *popDefaultFileLoc;
    QPushButton *btnSelect;
    QLabel *labDefFileLoc;
    // Analysis
    QCheckBox *chkRing;
    QComboBox *popNumSep;
    QComboBox *popPrecision;
    QSlider *sliderPriority;
    QLabel *labPriority;
    QSlider *sliderIUUpdating;
    QLabel *labIUUpdating;
    QComboBox *popLogging;
    // Auto
    QCheckBox *chkShowTips;
    QCheckBox *chkAutoSave;
    QComboBox *popCheckInterval;
    QComboBox *popConflict;
    // Time/Date
    QCheckBox *chkShowExtra;
    QComboBox *popFirstDay;
    QComboBox *popDateControl;
    QComboBox *popDateFormat;
    QComboBox *popTimeFormat;
    QComboBox *popDateFormat1;
    QLabel *labExample;
    // Misc
    QCheckBox *chkColor;
    QComboBox *popColor;
    QWidget *canColor;
    QCheckBox *chkHeader;
    QCheckBox *chkColumn;
    QComboBox *popExcelDate;
    popCol *popBackground;
    popCol *popForeground;
    QComboBox *popTextSize;
};
