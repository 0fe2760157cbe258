#pragma once

#include "analysis/VistrelSource.h"
#include "core/ui/ToolWindow.h"

#include <optional>

class AnalysisList;
class DateControl;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class popSelLotto;

// "Omenwick": reports on the main or the bonus numbers of a lotto-type lottery over the
// drawings since a start date: how often and how lately each number was drawn, the most
// common neighbour pairs and triplets, the split of odd and even numbers, and an order of the
// numbers by their projected return over the whole history.
class frmOmenwick : public ToolWindow
{
public:
    explicit frmOmenwick(QWidget *parent = nullptr);
    static void Register();

    popSelLotto *popSelectLotto;
    QLabel *labMode;
    QComboBox *popMode;
    QLabel *labSelParam;
    QComboBox *popParameter;
    QLabel *labStartDate;
    DateControl *dcStart;
    QPushButton *btnCalc;
    AnalysisList *listMain;
    QToolButton *bevHelp;
    QPushButton *btnSave;
    QPushButton *btnCopy;

private:
    void Able(bool enable);
    void Able2(bool enable);
    void PopulateParameter();
    void popSelectLotto_Change();
    void popMode_Change();
    void popParameter_Change();
    void btnCalc_Action();
    void btnSave_Action();
    void btnCopy_Action();

    bool bonusMode() const;

    std::optional<VistrelSource::Lottery> m_lottery;
};
