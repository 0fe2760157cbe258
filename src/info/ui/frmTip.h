#pragma once

#include "core/ui/ToolWindow.h"

#include <QStringList>

class QCheckBox;
class QPushButton;
class QTextEdit;

// "Tip of the Day": one short hint at a time, "Next" for the following one. The position of
// the next tip (settings.TipNumber) moves on with every tip shown; "Close" also stores the
// "Show at Startup" box into settings.ShowTips, while the close box leaves that setting alone.
class frmTip : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmTip(QWidget *parent = nullptr);

    // Makes the window reachable by its name "frmTip" (start-up and the Help menu).
    static void Register();

    void DisplayTip();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void btnOK_Action();
    void btnNextTip_Action();

    QStringList Tips;
    QPushButton *btnOK;
    QPushButton *btnNextTip;
    QTextEdit *txtTip;
    QCheckBox *chkShow;
};
