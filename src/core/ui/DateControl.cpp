#include "core/ui/DateControl.h"

#include "platform/Clock.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

DateControl::DateControl(QWidget *parent) : QDateEdit(parent) {}

DateControl::DateControl(QDate date, QWidget *parent) : QDateEdit(date, parent) {}

int DateControl::FullYear(int twoDigits, int currentYear)
{
    int year = currentYear - currentYear % 100 + twoDigits;
    if (year > currentYear + 19)
        year -= 100;
    else if (year <= currentYear - 81)
        year += 100;
    return year;
}

bool DateControl::isSeparator(const QString &text) const
{
    return text.size() == 1 && !text.at(0).isLetterOrNumber() && displayFormat().contains(text);
}

int DateControl::sectionWidth(Section section) const
{
    if (section == YearSection)
        return displayFormat().count(u'y') >= 4 ? 4 : 2;
    return 2;
}

void DateControl::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (isSeparator(text)) {
        if (m_advanced) {
            // The section already moved on by itself: this separator is that move.
            m_advanced = false;
            event->accept();
            return;
        }
        QDateEdit::keyPressEvent(event);
        m_typingIn = NoSection;
        return;
    }
    const bool digit = text.size() == 1 && text.at(0).isDigit();
    const bool letter = text.size() == 1 && text.at(0).isLetter(); // a month typed by its name
    if (!digit && !letter) {
        // Arrows, Backspace, Tab and the like work on the date the typing has made.
        finishTyping();
        QDateEdit::keyPressEvent(event);
        return;
    }
    const Section before = currentSection();
    if (m_typed.isEmpty())
        m_base = date();
    // A section typed full and typed into again starts over, as the box itself does.
    if (before != m_typingIn || (digit && m_typed.value(before).size() >= sectionWidth(before)))
        m_typed[before].clear();
    m_typingIn = before;
    if (digit && before == DaySection)
        makeRoomForDay();
    QDateEdit::keyPressEvent(event);
    if (digit)
        m_typed[before] += text;
    else if (before == MonthSection)
        m_typed[before] = QString::number(date().month());
    m_advanced = currentSection() != before;
    if (m_advanced || (digit && m_typed[before].size() >= sectionWidth(before)))
        applyTyped();
}

void DateControl::focusInEvent(QFocusEvent *event)
{
    finishTyping();
    QDateEdit::focusInEvent(event);
}

void DateControl::focusOutEvent(QFocusEvent *event)
{
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

void DateControl::mousePressEvent(QMouseEvent *event)
{
    finishTyping();
    QDateEdit::mousePressEvent(event);
}

// The box checks a day against the month and year it shows, which the user may be about to
// type: while they are not typed yet, it shows one that has room for any day meanwhile.
void DateControl::makeRoomForDay()
{
    const QDate shown = date();
    if (shown.daysInMonth() == 31)
        return;
    QDate roomy;
    if (!typed(MonthSection))
        roomy = QDate(shown.year(), 1, shown.day());
    else if (shown.month() == 2 && !typed(YearSection))
        roomy = QDate(2000, 2, shown.day());
    if (!roomy.isValid() || roomy < minimumDate() || roomy > maximumDate())
        return;
    const QSignalBlocker quiet(this);
    setDate(roomy);
}

void DateControl::applyTyped()
{
    int year = m_base.year();
    int month = m_base.month();
    int day = m_base.day();
    for (auto it = m_typed.cbegin(); it != m_typed.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const int value = it.value().toInt();
        switch (it.key()) {
        case YearSection:
            year = sectionWidth(YearSection) == 2 ? FullYear(value % 100, Clock::today().year()) : value;
            break;
        case MonthSection:
            month = value;
            break;
        case DaySection:
            day = value;
            break;
        default:
            break;
        }
    }
    if (month < 1 || month > 12 || day < 1)
        return;
    // A day the month lacks comes down to its last day, as the box itself would have it.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const QDate wanted(year, month, std::min(day, first.daysInMonth()));
    if (wanted == date() || wanted < minimumDate() || wanted > maximumDate())
        return;
    const Section editing = currentSection();
    setDate(wanted);
    setSelectedSection(editing);
}

void DateControl::finishTyping()
{
    if (!m_typed.isEmpty())
        applyTyped();
    m_typed.clear();
    m_typingIn = NoSection;
    m_advanced = false;
}
