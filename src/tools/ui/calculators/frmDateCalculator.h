#pragma once

#include "core/ui/ToolWindow.h"

class QDateEdit;
class QLabel;
class QPushButton;

// "Date Calculator": for a picked date, its weekday number, day and week of the year, four
// date forms, the Julian and Kali day numbers and the spreadsheet serial date.
class frmDateCalculator : public ToolWindow
{
    Q_OBJECT

public:
    explicit frmDateCalculator(QWidget *parent = nullptr);
    static void Register();

    QDateEdit *dcDate;
    QPushButton *btnCalculate;
    QLabel *labDayOfWeek;
    QLabel *labDayOfYear;
    QLabel *labWeekOfYear;
    QLabel *labShortDate;
    QLabel *labAbbreviatedDate;
    QLabel *labLongDate;
    QLabel *labSQLDate;
    QLabel *labJulianDate;
    QLabel *labKaliDay;
    QLabel *labExcelDate;

private:
    void btnCalculate_Action();
};
