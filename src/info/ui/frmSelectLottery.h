#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

// The lottery chooser: a list that opens on a placeholder row, then the lottery names the
// caller gives. Select works only while a lottery is chosen; opening an empty list shows
// the caller's NullMessage first. GetInput gives the chosen name's position in Lotteries
// counted from 1, or 0 after Cancel. Finding the names and the chosen lottery's table is
// the caller's work (GlobalModule::GetLotteryTableName), so the window holds no SQL.
class frmSelectLottery : public QDialog
{
    Q_OBJECT

public:
    explicit frmSelectLottery(QWidget *parent = nullptr);

    QString Prompt;        // the label beside the list
    QString ButtonCaption; // the accepting button
    QString Placeholder;   // the first row, meaning "no lottery chosen"
    QStringList Lotteries; // the names, in the order shown
    QString NullMessage;   // shown when the list holds no lottery and the user opens it

    int GetInput();

private Q_SLOTS:
    void btnCancel_Action();
    void btnSelect_Action();
    void popSelectLottery_Change();

private:
    void popSelectLottery_MouseDown();

    int m_response = 0;
    QLabel *labSelectLottery;
    QComboBox *popSelectLottery;
    QPushButton *btnSelect;
    QPushButton *btnCancel;
};
