#pragma once

#include <QCalendarWidget>
#include <QWidget>

// A month calendar that can leave the days of the neighbouring months blank.
class CalendarControl : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit CalendarControl(QWidget *parent = nullptr);

    bool DrawOutOfBounds = false;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
};

// "Calendar": a month calendar to look at, laid out by the user's settings for the
// neighbouring months' days and the first day of the week as they are when it opens.
class frmCalendar : public QWidget
{
    Q_OBJECT

public:
    explicit frmCalendar(QWidget *parent = nullptr);

    static void Register();

private:
    CalendarControl *calControl;
};
