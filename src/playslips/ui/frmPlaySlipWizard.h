#pragma once

#include "core/ui/ToolWindow.h"
#include "playslips/MarkGeometry.h"
#include "playslips/MarkPlacement.h"
#include "playslips/PlayslipDefinition.h"
#include "playslips/PlayslipMarkWorkbook.h"
#include "playslips/PlayslipSettingsSheet.h"
#include "playslips/PlayslipWizardLottery.h"
#include "playslips/SlipUnits.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
struct DirectionOffer;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class OverrideMarkList;
class SpecialMarkEditor;
class popSelLottery;

// The playslip setup wizard: six pages on which the user describes one lottery's paper slip
// (lottery and size, boards, marks, special marks, mark coordinates, preview and saving).
// The window keeps the fields; the definition, its file, the mark geometry and the preview
// drawing are the playslips logic's.
class frmPlaySlipWizard : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmPlaySlipWizard(QWidget *parent = nullptr);
    static void Register();

    // The definition the fields describe now, as Save writes it.
    PlayslipDefinition definitionFromFields() const;

    // The marks lists of pages 3 and 4 as they stand.
    QList<SpecialMark> specialMarks() const;
    QList<OverrideMark> markCoordinates() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    static QString baseTitle();
    static void setDirectionOffer(QComboBox *pop, const DirectionOffer &offer);

    void buildPage0(QWidget *page);
    void buildPage1(QWidget *page);
    void buildPage2(QWidget *page);
    void buildPage3(QWidget *page);
    void buildPage4(QWidget *page);
    void buildPage5(QWidget *page);
    QWidget *buildCommon(int page);
    void watchAnchorHolder(QWidget *anchored);
    void placeAnchored(QWidget *holder);

    void popSelLottery1_Change();
    void radUOM_Action();
    void btnNext_Action();
    void btnBack_Action();
    void btnRestart_Action();
    void btnSave_Action();
    void btnDeletePS_Action();
    void btnTest_Action();
    void btnTroubleshooter_Action();
    void btnPrintSettings_Action();
    void btnExport_Action();
    void btnExportOR_Action();
    void timerMain_Action();
    void popBoardsAcr_Change();
    void popBoardsDwn_Change();
    void popShape_Change();
    void bevHelp_Action();
    void bevTools_Action();

    void boardCountChanged(bool across);
    void PopulateBoardPlayDir();
    void SetDefaultImage(int page);
    void showHelp(int page, const QString &picture, const QString &text);
    void enableSave() const;

    void resetFields();
    bool LoadPlayslipFile(const QString &path);
    void applyDefinition(const PlayslipDefinition &definition);
    bool SavePlayslip();
    // Why the fields cannot be saved: a mark the print would place off the slip (the
    // computed marks, or the overrides when they are allowed, and the special marks).
    QString marksOffTheSlip() const;
    void computeMarks();
    void GenPreview();
    MarkStyle markStyle() const;
    void setTitle(bool userCopy);
    PlayslipSettingsSheet::Fields settingsSheetFields() const;
    // The list gives the headings; `rows` are its marks, every column, in the definition's form.
    void exportMarks(const char *code, PlayslipMarkWorkbook::Marks marks, const QTableWidget &list,
                     const QList<QStringList> &rows);

    SlipUnit unit() const;
    // The pools of the chosen lottery whose marks the slip carries.
    MarkGeometry::LotteryPools lotteryPools() const;
    void setLength(QLineEdit *field, double value);

    // Lengths as the user typed or the file gave them, in the current unit; the unit
    // switch converts these, never the rounded texts the fields show.
    QHash<const QLineEdit *, double> m_exact;

    std::optional<WizardLottery> m_lottery;
    bool Lock = false;
    // The measuring tools drawer while it is open for this wizard; it is shown while ToolsOpen.
    QPointer<QWidget> m_tools;
    bool ToolsOpen = false;
    QString PlaySlipFile;
    QImage p;
    // A resize redraws the preview once it has come to rest, not at every step of the drag.
    QTimer *m_previewRedraw;

    QStackedWidget *pagPan;
    std::array<QLabel *, 5> imgWell{};
    std::array<QLabel *, 6> labHelp{};
    std::array<QPushButton *, 5> btnNext{};
    std::array<QPushButton *, 6> btnBack{};
    std::array<QLabel *, 14> labUOM{}; // 14 and 15 belong to the special-marks editor
    QList<QLineEdit *> m_lengthFields; // in the unit switch's order

    popSelLottery *popSelLottery1;
    QGroupBox *groupUOM;
    std::array<QRadioButton *, 2> radUOM{};
    QLabel *labPSH, *labPSV;
    QLineEdit *txtPSHSize, *txtPSVSize;

    QComboBox *popBoardsAcr, *popBoardsDwn, *popBoardPlayDir;
    QLineEdit *txt1MkHorMar, *txt1MkVerMar, *txtBdHorInt, *txtBdVerInt;
    QGroupBox *groupBonusBoard;
    QLineEdit *txt1BonMkHorMar, *txt1BonMkVerMar;

    QLineEdit *txtMarkHorSize, *txtMarkVerSize, *txtMarkHorInt, *txtMarkVerInt;
    QComboBox *popShape, *popPenWeight, *popColor, *popMarkDir, *popMarkRows, *popMarkCols, *popMarkOffset;
    QLabel *labMarkPenWeight, *labPixel;
    QGroupBox *groupBonusMark;
    QLineEdit *txtBonMarkHorInt, *txtBonMarkVerInt;
    QComboBox *popBonMarkRows, *popBonMarkCols, *popBonMarkOffset;

    SpecialMarkEditor *m_specialMarks;
    QPushButton *btnExport;
    QLabel *labPage4;
    OverrideMarkList *m_overrides;
    QPushButton *btnExportOR;

    QWidget *canMain;
    QPushButton *btnSave, *btnDeletePS, *btnRestart, *btnTest, *btnTroubleshooter, *btnPrintSettings;
    QCheckBox *chkPrintTimeStamp;
};
