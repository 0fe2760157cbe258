/*
 * Paints the day cells of a Qt calendar in its own way and filters the clicks on them. The setters
 * store a flag, a mask or a date and ask for a repaint, and paintCell reads that state for each
 * cell. A click takes two steps: eventFilter records the page and the selection at the mouse
 * press, then onClicked compares the clicked day with that page and either reports the day or puts
 * everything back.
 */
#include "main/ui/MonthCalendar.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>

MonthCalendar::MonthCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    // No weekday is special until a lottery says so (the platform paints weekends red).
    setSpecialWeekdays(0);
    // The day grid is an item view inside QCalendarWidget, and mouse presses arrive at its
    // viewport. A filter there runs before the view acts on the press.
    if (auto *view = findChild<QAbstractItemView *>())
        view->viewport()->installEventFilter(this);
    connect(this, &QCalendarWidget::clicked, this, &MonthCalendar::onClicked);
}

void MonthCalendar::setNeighbourDaysShown(bool shown)
{
    m_neighbourDays = shown;
    updateCells();
}

void MonthCalendar::setSpecialWeekdays(int mask)
{
    // Bits above 6 are dropped. A mask of 0x12 has bits 1 and 4 set, which makes Monday and
    // Thursday special.
    m_specialWeekdays = mask & 0x7f;
    QTextCharFormat special;
    special.setFontWeight(QFont::Bold);
    special.setForeground(QColor(0x99, 0x00, 0x00));
    special.setBackground(QColor(0xff, 0xf0, 0xc0));
    for (int bit = 0; bit < 7; ++bit) {
        const auto day = Qt::DayOfWeek(bit == 0 ? 7 : bit); // Qt counts Monday 1 to Sunday 7
        // The empty format clears the style that an earlier mask gave this weekday.
        setWeekdayTextFormat(day, (m_specialWeekdays & (1 << bit)) ? special : QTextCharFormat());
    }
    updateCells();
}

void MonthCalendar::setSelectionShown(bool shown)
{
    m_selectionShown = shown;
    updateCell(selectedDate());
}

void MonthCalendar::addMarkedDate(const QDate &date)
{
    m_marked.insert(date);
    updateCell(date);
}

void MonthCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    // Returning here also keeps the ring and the focus frame off a blank day. Comparing the month
    // alone is enough, since the grid spans only a few weeks around the shown month.
    if (!m_neighbourDays && date.month() != monthShown()) {
        painter->fillRect(rect, palette().base());
        return;
    }
    if (!m_selectionShown && date == selectedDate())
        paintUnselected(painter, rect, date);
    else
        QCalendarWidget::paintCell(painter, rect, date);
    if (m_marked.contains(date)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0x00, 0x66, 0xcc), 1.5));
        painter->drawEllipse(QRectF(rect).adjusted(2, 2, -2, -2));
        painter->restore();
    }
    // The style's focus frame is a shade of the highlight around the highlighted day, which
    // nobody sees: the day the keys move from gets a ring in the text colour instead.
    if (hasFocus() && date == selectedDate()) {
        painter->save();
        painter->setPen(QPen(palette().color(QPalette::Text), 2));
        painter->drawRect(rect.adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

// Paints the selected day as an ordinary one, because the base class would highlight it. The
// date's format is merged over the weekday's and wins where both set a property; the palette fills
// in what neither sets.
void MonthCalendar::paintUnselected(QPainter *painter, const QRect &rect, QDate date) const
{
    QTextCharFormat format = weekdayTextFormat(Qt::DayOfWeek(date.dayOfWeek()));
    format.merge(dateTextFormat(date));
    painter->save();
    painter->fillRect(rect,
                      format.background().style() != Qt::NoBrush ? format.background() : palette().base());
    QFont face = font();
    if (format.hasProperty(QTextFormat::FontWeight))
        face.setWeight(QFont::Weight(format.fontWeight()));
    painter->setFont(face);
    const QPalette::ColorGroup group =
        isEnabled() && date.month() == monthShown() ? QPalette::Active : QPalette::Disabled;
    painter->setPen(format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                               : palette().color(group, QPalette::Text));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

bool MonthCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressYear = yearShown();
        m_pressMonth = monthShown();
        m_pressSelection = selectedDate();
        m_pressShown = m_selectionShown;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void MonthCalendar::onClicked(QDate date)
{
    const int year = m_pressMonth ? m_pressYear : yearShown();
    const int month = m_pressMonth ? m_pressMonth : monthShown();
    // Zero means that no press is on record, so a click that comes without one is judged by the
    // page shown at that time.
    m_pressMonth = 0;
    if (!m_neighbourDays && (date.year() != year || date.month() != month)) {
        // A blank day: undo the page turn and the selection the click made.
        setSelectedDate(m_pressSelection);
        // Restored after the date, because a listener to the selection change may have set the
        // flag.
        setSelectionShown(m_pressShown);
        // Must come last: setSelectedDate turns the page to the month of the selection. With
        // January 10 selected and March shown, a click on a blank April day would otherwise end on
        // January.
        setCurrentPage(year, month);
        return;
    }
    Q_EMIT dayClicked(date.day(), date.month(), date.year(), 0);
}
