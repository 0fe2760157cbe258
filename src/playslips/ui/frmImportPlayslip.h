#pragma once

#include "core/ui/ToolWindow.h"
#include "playslips/PlayslipImportTarget.h"
#include "playslips/V6PlayslipImport.h"
#include "playslips/V7PlayslipImport.h"

#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class popSelLottery;

// The two windows that turn an older version's playslip settings into a current definition
// for one of the user's lotteries. They share their layout and their rules: a file is read,
// a lottery chosen, and Import writes that file's settings for that lottery; then the wizard
// is offered for a check.
class PlayslipImportWindow : public ToolWindow
{
    Q_OBJECT

public:
    enum class Version { V6, V7 };
    explicit PlayslipImportWindow(Version version, QWidget *parent = nullptr);

protected:
    void btnSelect_Action();
    void popSelLottery1_Change();
    void btnImport_Action();
    void bevHelp_Action();

private:
    bool ReadFile(const QString &path);
    void SaveFile();
    void enableDescription(bool state);

    Version m_version;
    V6PlayslipImport m_v6;
    V7PlayslipImport m_v7;
    // The lottery of the last choice, found in LOTTERIES; none while none is chosen.
    std::optional<PlayslipTargetLottery> m_target;

    QLabel *Label1;
    QPushButton *btnSelect;
    QGroupBox *grpDescription;
    QLabel *labLotteryLabel, *labLottery, *labDateLabel, *labDate, *labSelectV7Label;
    popSelLottery *popSelLottery1;
    QToolButton *bevHelp;
    QPushButton *btnImport;
};

class frmImportV6Playslip : public PlayslipImportWindow
{
    Q_OBJECT

public:
    explicit frmImportV6Playslip(QWidget *parent = nullptr) : PlayslipImportWindow(Version::V6, parent) {}
    static void Register();
};

class frmImportV7Playslip : public PlayslipImportWindow
{
    Q_OBJECT

public:
    explicit frmImportV7Playslip(QWidget *parent = nullptr) : PlayslipImportWindow(Version::V7, parent) {}
    static void Register();
};
