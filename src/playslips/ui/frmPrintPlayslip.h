#pragma once

#include "core/ui/ToolWindow.h"
#include "playslips/PrintLottery.h"
#include "playslips/SlipPrintDefinition.h"

#include <QPointF>
#include <QString>

#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class UpDownArrows;
struct NudgeSetting;

// "Print Playslip": prints the number sets another window queued onto the lottery's paper
// playslips. Each showing reads the queue afresh, lists the sets ticked, the definition's
// special marks unticked and the lottery's stored nudge; Print puts every ticked set on a
// board of the slips in the printer.
class frmPrintPlayslip : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmPrintPlayslip(QWidget *parent = nullptr);
    static void Register();

    // Reads the queue, the lottery and its definition and fills the window; closes the window
    // when there is nothing to print or the user declines the missing definition.
    void Load();
    // Loads shortly after the window shows; an opener that has just written a new queue asks
    // again, so sets printed earlier are never printed by mistake.
    void requestLoad();
    // The ticked sets: sets the caption and enables Print only while one is ticked.
    int CalcGamesToPrint();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void timerMain_Action();
    void btnReload_Action();
    void btnSelectAll_Action();
    void btnSelectNone_Action();
    void btnPrint_Action();
    void udHor_Up();
    void udHor_Down();
    void udVer_Up();
    void udVer_Down();
    void btnZero_Action();
    void CalcAdjust();

    // The definition of the lottery, with the user asked what to do when it is missing or
    // cannot be read; nothing when the window is to close.
    std::optional<SlipPrintDefinition> loadDefinition(const QString &lotId);
    // Offers the setup wizard for a lottery without a usable definition, and closes.
    void offerWizard(const QString &message);
    void showNudge();
    NudgeSetting nudgeControls() const;
    QString nudgeText() const;
    // Writes the nudge of the lottery whose definition is loaded, when the user changed it.
    void storeNudge();
    void clearLists();
    SlipUnit nudgeUnit() const;

    QString LOTID;
    QString NUDGESETTINGS;
    QString m_shownNudge;  // the nudge text as the last load showed it
    PrintLottery m_lottery;
    std::optional<SlipPrintDefinition> m_slip;
    QPointF m_adjust;      // AX, AY in inches

    QLabel *Label1, *labLottery;
    QPushButton *btnReload;
    QGroupBox *groupGamesToPrint, *groupSpecialMarks, *GroupBox1;
    QTreeWidget *listNumbersToPrint, *listSpecialMarks;
    QPushButton *btnSelectAll, *btnSelectNone;
    QLabel *Label2, *Label5, *Label4, *Label6, *labUOM0, *labUOM1;
    QLineEdit *txtNudgeHor, *txtNudgeVer;
    UpDownArrows *udHor, *udVer;
    QComboBox *popHorMove, *popVerMove;
    QPushButton *btnZero, *btnPrint;
    QToolButton *bevHelp;
    QTimer *timerMain;
};
