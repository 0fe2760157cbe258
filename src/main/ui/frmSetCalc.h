#pragma once

#include "main/ui/SheetWindow.h"

#include <array>

struct Game;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UnappliedValues;

// "Set Assertive Calculations": which statistics of a suggestion the calculation assertion
// filter tests for the chosen lottery, and their ranges (LOTTERIES.ASSERTCALC).
class frmSetCalc : public SheetWindow
{
    Q_OBJECT

public:
    static constexpr int Rows = 11;

    // Shows the one assertion ranges window, creating it (and loading the ranges of `game`)
    // when none is open; an open one is only brought to the front, edits kept.
    static frmSetCalc *Edit(QWidget *parent, const Game &game);

    QString LOTID() const { return m_lotId; }

private Q_SLOTS:
    void btnSave_Action();
    void btnCancel_Action();
    void bevHelp_Action();

private:
    explicit frmSetCalc(QWidget *parent);
    void labLotteryName_Open(const QString &lotteryName);
    void Able(bool enable);
    void PopulateFields();
    bool PushToDB();

    QString m_lotId;
    QString m_assertCalc;
    QLabel *labLotteryName;
    std::array<QCheckBox *, Rows> chkVal{};
    std::array<QLabel *, Rows> labFrom{};
    std::array<QLineEdit *, Rows> txtFrom{};
    std::array<QLabel *, Rows> labTo{};
    std::array<QLineEdit *, Rows> txtTo{};
    QPushButton *btnSave;
    QPushButton *btnCancel;
    QToolButton *bevHelp;
    UnappliedValues *m_typed;
};
