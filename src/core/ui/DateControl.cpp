#include "core/ui/DateControl.h"

#include "core/GlobalModule.h"
#include "core/TypedDateReader.h"
#include "core/ui/CalendarWeek.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {

// A typed date longer than this is no date ("Wednesday, September 30, 2026" has 29).
constexpr int kLongestTypedDate = 40;

TypedDateReader::Order preferredOrder()
{
    return GlobalModule::settings.DateControlFormat == 2 ? TypedDateReader::Order::DayFirst
                                                         : TypedDateReader::Order::MonthFirst;
}

} // namespace

DateControl::DateControl(QWidget *parent) : DateControl(QDate(2000, 1, 1), parent) {}

DateControl::DateControl(QDate date, QWidget *parent) : QDateEdit(date, parent), m_format(PreferredFormat())
{
    // The earliest date a date box can hold: drawings older than 1752 exist.
    setMinimumDate(QDate(100, 1, 1));
    setDate(date); // the base clamped an older date to its own earliest
    m_shown = displayFormat();
    showInFormat();
    connect(this, &QDateEdit::dateChanged, this, &DateControl::showInFormat);
}

QString DateControl::FormatFor(const QString &format, QDate date, int currentYear)
{
    const qsizetype year = format.indexOf(QLatin1String("yy"));
    if (year < 0 || format.indexOf(QLatin1String("yyyy")) >= 0 || !date.isValid() ||
        TypedDateReader::FullYear(date.year() % 100, currentYear) == date.year())
        return format;
    return QString(format).replace(year, 2, QStringLiteral("yyyy"));
}

void DateControl::showInFormat()
{
    // A form set straight on the box (QDateEdit::setDisplayFormat) is the form from then on.
    if (displayFormat() != m_shown)
        m_format = displayFormat();
    const QString shown = FormatFor(m_format, date(), Clock::today().year());
    m_shown = shown;
    if (shown == displayFormat())
        return;
    // The part of the date being stepped stays the one stepped.
    const Section section = currentSection();
    setDisplayFormat(shown);
    if (section != NoSection)
        setCurrentSection(section);
}

QString DateControl::PreferredFormat()
{
    switch (GlobalModule::settings.DateControlFormat) {
    case 2:
        return QStringLiteral("dd/MM/yy");
    case 3:
        return QStringLiteral("yyyy-MM-dd");
    default:
        return QStringLiteral("MM/dd/yy");
    }
}

void DateControl::setFixedFormat(const QString &format)
{
    m_followsPreferences = false;
    m_format = format;
    showInFormat();
}

void DateControl::fitTypedDates()
{
    const QLocale locale;
    int text = fontMetrics().horizontalAdvance(this->text());
    for (int month = 1; month <= 12; ++month)
        text = std::max(text, fontMetrics().horizontalAdvance(QStringLiteral("28 ") +
                                                              locale.monthName(month, QLocale::LongFormat) +
                                                              QStringLiteral(" 2026")));
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // The text, the room the cursor and the line edit's margins take, then the frame and the
    // arrow the style adds around it.
    const QSize contents(text + 12, sizeHint().height());
    setMinimumWidth(style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this).width());
}

void DateControl::applyPreferredFormat()
{
    const QString format = PreferredFormat();
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *box = qobject_cast<DateControl *>(widget);
        if (box && box->m_followsPreferences && box->m_format != format) {
            if (box->m_typing)
                box->dropTyping();
            box->m_format = format;
            box->showInFormat();
        }
    }
}

QValidator::State DateControl::validate(QString &input, int &pos) const
{
    if (!m_typing)
        return QDateEdit::validate(input, pos);
    // While the user types, any text that may grow into a date stands; it is read at the end.
    if (input.size() > kLongestTypedDate ||
        !std::all_of(input.cbegin(), input.cend(), TypedDateReader::MayTypeInDate))
        return QValidator::Invalid;
    return QValidator::Intermediate;
}

bool DateControl::startsTyping(const QKeyEvent *event) const
{
    if (event->matches(QKeySequence::Paste) || event->key() == Qt::Key_Backspace ||
        event->key() == Qt::Key_Delete)
        return true;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.front().isPrint();
}

void DateControl::beginTyping()
{
    // Typing where a click left the cursor replaces the part of the date there, as the box
    // itself does; the keyboard's focus selected the whole date.
    if (!lineEdit()->hasSelectedText())
        setSelectedSection(currentSection());
    // The date box's own handling of the text (sections, cursor jumps, reading as it goes)
    // hangs on the text field's signals: while the user types, the field is a plain one.
    m_typing = true;
    m_typed.clear();
    m_typedInOneGo = true;
    lineEdit()->blockSignals(true);
}

void DateControl::noteTyped(const QKeyEvent *event)
{
    const QString text = event->text();
    const int key = event->key();
    if (text.size() == 1 && text.front().isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        m_typed += text;
    else if (key == Qt::Key_Backspace)
        m_typed.chop(1);
    else if (!(key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) && key != Qt::Key_AltGr)
        m_typedInOneGo = false; // an edit elsewhere in the text: only the whole text counts
}

bool DateControl::finishTyping()
{
    if (!m_typing)
        return true;
    const TypedDateReader reader(displayFormat(), preferredOrder(), Clock::today(), locale());
    QDate typed = reader.read(lineEdit()->text());
    // A whole date typed into a part of the date the box showed is that date.
    if (!typed.isValid() && m_typedInOneGo)
        typed = reader.read(m_typed);
    m_typing = false;
    lineEdit()->blockSignals(false);
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
        setDate(typed); // shows it in the box's form, also when it is the date already
        return true;
    }
    Prompt::beep();
    setDate(date());
    return false;
}

void DateControl::dropTyping()
{
    m_typing = false;
    lineEdit()->blockSignals(false);
    setDate(date());
    selectAll();
}

void DateControl::keyPressEvent(QKeyEvent *event)
{
    if (!m_typing && startsTyping(event))
        beginTyping();
    if (!m_typing) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        dropTyping();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A refused date keeps the key from acting on the date kept (no default button, no step).
        if (finishTyping())
            QDateEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    default:
        // The text field's own editing, free of the date's sections.
        noteTyped(event);
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
}

void DateControl::focusInEvent(QFocusEvent *event)
{
    QDateEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // The whole date selected, the cursor at its start: typing replaces the date, and the
    // arrows step its first section.
    const qsizetype length = lineEdit()->text().size();
    lineEdit()->setSelection(int(length), -int(length));
}

void DateControl::focusOutEvent(QFocusEvent *event)
{
    finishTyping();
    QDateEdit::focusOutEvent(event);
}

void DateControl::mousePressEvent(QMouseEvent *event)
{
    // A press outside the text: the arrows or the calendar button act on the date typed.
    finishTyping();
    startWeeksAsEveryCalendar(); // a pop-up enabled after the box was shown opens here
    QDateEdit::mousePressEvent(event);
}

void DateControl::wheelEvent(QWheelEvent *event)
{
    finishTyping();
    QDateEdit::wheelEvent(event);
}

void DateControl::showEvent(QShowEvent *event)
{
    QDateEdit::showEvent(event);
    startWeeksAsEveryCalendar();
}

void DateControl::startWeeksAsEveryCalendar()
{
    if (QCalendarWidget *calendar = calendarWidget())
        CalendarWeek::Apply(*calendar);
}

bool DateControl::focusNextPrevChild(bool next)
{
    // Tab leaves the box, as in every other field; the box's own Tab moves between sections.
    return QWidget::focusNextPrevChild(next);
}
