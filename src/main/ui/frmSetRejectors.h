#pragma once

#include "main/ui/SheetWindow.h"

struct Game;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UnappliedValues;

// "Set Rejectors": the numbers the user never wants in a suggestion of the chosen lottery,
// kept in its LOTTERIES row (REJ) and applied by the "User Defined" rejection filter. A list
// typed but not accepted is asked about before the window closes, unless Cancel drops it.
class frmSetRejectors : public SheetWindow
{
    Q_OBJECT

public:
    // Shows the one rejection list window, creating it (and loading the list of `game`)
    // when none is open; an open one is only brought to the front, edits kept.
    static frmSetRejectors *Edit(QWidget *parent, const Game &game);

    QString LOTID() const { return m_lotId; }

private Q_SLOTS:
    void btnAccept_Action();
    void btnCancel_Action();
    void bevHelp_Action();

private:
    explicit frmSetRejectors(QWidget *parent);
    void Event_Open(const QString &lotteryName);
    bool PushtoDB();

    QString m_lotId;
    QLabel *Label1;
    QLineEdit *txtString;
    QPushButton *btnAccept;
    QPushButton *btnCancel;
    QToolButton *bevHelp;
    UnappliedValues *m_typed;
};
