#pragma once

#include <QComboBox>

// Pop-up menus that fill themselves when their window shows them for the first time, so
// every window offers the same lists without code of its own. A window handles the change
// signal itself and reads the chosen row's text. A lottery list fills itself again when the
// lotteries change (LotteryListNotice): the chosen lottery stays chosen, quietly; one that
// has gone gives way to row 0 with a change signal.
class PickerComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit PickerComboBox(QWidget *parent = nullptr);

    // Fills the rows now, without change signals. Showing the control afterwards does not
    // fill it again, so a window that replaces the rows calls this first.
    void fill();

protected:
    virtual void Event_Open() = 0;
    // False for a list that holds no lotteries.
    virtual bool followsLotteries() const { return true; }
    void showEvent(QShowEvent *event) override;

private:
    void relist();

    bool m_opened = false;
};

// Row 0 is the placeholder "(Select lottery from this list)", chosen after the fill; the
// lottery names follow in name order.
class popSelLottery : public PickerComboBox
{
    Q_OBJECT

public:
    using PickerComboBox::PickerComboBox;

protected:
    void Event_Open() override; // built-in (at most 64) and hand-defined lotteries
};

class popSelAllLottery : public PickerComboBox
{
    Q_OBJECT

public:
    using PickerComboBox::PickerComboBox;

protected:
    void Event_Open() override; // built-in (at most 64), hand-defined and virtual lotteries
};

class popSelLotto : public PickerComboBox
{
    Q_OBJECT

public:
    using PickerComboBox::PickerComboBox;

    // True for the lotto-type codes 0, 1, 2, 5, 6, 7, 8, 9 and 14.
    static bool IsLotto(int lotteryType);

protected:
    void Event_Open() override; // built-in and hand-defined lotteries of the lotto types
};

// Rows 0, 1 and 2 stand for the line ends LF, CR and CR LF; row 0 is chosen after the fill.
class popSelEOL : public PickerComboBox
{
    Q_OBJECT

public:
    using PickerComboBox::PickerComboBox;

protected:
    void Event_Open() override;
    bool followsLotteries() const override { return false; }
};
