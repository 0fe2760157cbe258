/*
 * Shows a month calendar in a small tool window of fixed size. The window makes the control,
 * copies the user's setting into it before the first paint, and then deletes itself when closed.
 * The control overrides only the painting of single days.
 */
#include "info/ui/frmCalendar.h"

#include "core/GlobalModule.h"
#include "core/ui/CalendarWeek.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/WindowRegistry.h"

#include <QPainter>
#include <QTextCharFormat>

CalendarControl::CalendarControl(QWidget *parent) : QCalendarWidget(parent)
{
    // No weekday is marked (the platform paints weekends in red).
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        setWeekdayTextFormat(Qt::DayOfWeek(day), QTextCharFormat());
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
}

// Comparing the month alone is enough: the grid shows six weeks, so the same month of another year
// cannot appear in it. With June shown, the cell of 31 May is filled with the background colour
// and its number is left out.
void CalendarControl::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    if (!DrawOutOfBounds && date.month() != monthShown()) {
        painter->fillRect(rect, palette().base());
        return;
    }
    QCalendarWidget::paintCell(painter, rect, date);
}

frmCalendar::frmCalendar(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmCalendar"));
    setWindowTitle(QStringLiteral("Calendar"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The registered factory makes this window without a parent, so closing it is what frees it.
    // Pointers to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    calControl = new CalendarControl(this);
    calControl->setObjectName(QStringLiteral("calControl"));
    // Each dimension takes the larger value: a hint of 250 by 210 gives 280 by 210, and the window
    // becomes 296 by 226 with 8 pixels on every side.
    const QSize size = calControl->sizeHint().expandedTo(QSize(280, 200));
    calControl->setGeometry(8, 8, size.width(), size.height());
    setFixedSize(size.width() + 16, size.height() + 16);

    // The settings as they are now; a later change shows at the next opening.
    calControl->DrawOutOfBounds = GlobalModule::settings.DisplayExtraneous;
    CalendarWeek::Apply(*calControl);
    AnswerEscape(this, [this] { close(); });
}

void frmCalendar::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCalendar"), [] { return new frmCalendar; });
}
