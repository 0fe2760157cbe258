#pragma once

#include "core/ui/ToolWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;

// "Date Prefixer": puts a drawing date in front of every line of a file that holds none, the
// dates counted back from a most recent date over the ticked drawing days.
class frmDatePrefixer : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmDatePrefixer(QWidget *parent = nullptr);
    static void Register();

private Q_SLOTS:
    void chkDay_Action();
    void btnDaily_Action();
    void btnStart_Action();

private:
    QComboBox *popDateFormat, *popDateSeparator, *popDateNumberSeparator;
    QDateEdit *dcEnd;
    QCheckBox *chkDay[7];
    QPushButton *btnDaily, *btnStart;
};
