#pragma once

#include "lottery/ui/maintenance/MaintenanceWindow.h"

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class UnappliedValues;
class popSelLottery;

// "Edit Lottery Settings": shows one lottery's definition and lets the user change its
// name, pools, drawing days, drawing time and web address (LotterySettings). The kind of
// game, the numbers drawn and played and the drawing table are shown as fixed. A value that
// a pop-up cannot show is kept as stored unless the user chooses another. Values typed but not
// yet made are asked about before the window closes, unless Cancel drops them.
class frmEditLottery : public MaintenanceWindow
{
public:
    explicit frmEditLottery(QWidget *parent = nullptr);
    static void Register();

    QLabel *StaticText1;
    popSelLottery *popSelectLottery;
    QLabel *labLotteryName;
    QLineEdit *txtLotteryName;
    QLabel *labNumberPool;
    QComboBox *popNumPoolMin;
    QLabel *labTo1;
    QComboBox *popNumPoolMax;
    QLabel *labBonusPool1;
    QComboBox *popBon1PoolMin;
    QLabel *labTo2;
    QComboBox *popBon1PoolMax;
    QLabel *labBonusPool2;
    QComboBox *popBon2PoolMin;
    QLabel *labTo3;
    QComboBox *popBon2PoolMax;
    QGroupBox *frameSettings;
    QLabel *labLotteryType;
    QLabel *labNumbersDrawn;
    QLabel *labNumbersPlayed;
    QLabel *labDatabaseTable;
    QGroupBox *frameDays;
    std::array<QCheckBox *, 7> chkDay{};
    QPushButton *btnDaily;
    QLabel *labTOD;
    QComboBox *popTimeOfDrawings;
    QLabel *labURL;
    QLineEdit *txtURL;
    QPushButton *btnMakeChanges;

private:
    // A pop-up whose value is written back only when the user could see it or chose one.
    struct Shown
    {
        QComboBox *popup = nullptr;
        bool loaded = false; // the stored value is one of its rows
        bool chosen = false; // the user picked a row since
    };

    QComboBox *poolPopup(const char *name, int first, int last, const QString &tip, const QRect &geometry);
    void showBonusRow(int row, bool shown);
    // Chooses the row that shows `value` in `popup`; no row when none does.
    void choose(QComboBox *popup, int value);
    std::optional<int> writtenBound(QComboBox *popup) const;
    Shown *shownOf(QComboBox *popup);
    const Shown *shownOf(QComboBox *popup) const;

    void popSelectLottery_Change();
    void Refresh();
    void showNoLottery();
    void chkDay_Action();
    void btnDaily_Action();
    void btnMakeChanges_Action();
    // Makes the typed changes: true when they were made (a refusal has been told).
    bool makeChanges();
    void btnCancel_Action() override;

    QString m_table;
    UnappliedValues *m_typed = nullptr;
    std::array<Shown, 7> m_shown{}; // the six pool pop-ups and the time
};
