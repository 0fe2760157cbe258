/*
 * Shows a picked date in ten forms, from its weekday to a spreadsheet serial number. The
 * constructor builds a table of captions and values, and a click on Calculate sends the date
 * through DateFacts::Calculate and copies the resulting texts into the value labels. Nothing is
 * worked out here, and the results change only on that click.
 */
#include "tools/ui/calculators/frmDateCalculator.h"

#include "core/ErrorReporting.h"
#include "core/ui/DateControl.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Clock.h"
#include "tools/calculators/DateFacts.h"
#include "tools/ui/calculators/CalculatorWindowParts.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

frmDateCalculator::frmDateCalculator(QWidget *parent) : ToolWindow(parent)
{
    dcDate = new DateControl(this);
    dcDate->setObjectName(QStringLiteral("dcDate"));
    dcDate->setCalendarPopup(true);
    // The range is set before the date, so today's date is already held to it.
    // DateFacts::Calculate thus gets dates from 1 January 100 to 31 December 9999.
    dcDate->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    dcDate->setDate(Clock::today());
    dcDate->setMinimumWidth(155);
    btnCalculate = RandomWindowParts::button(this, QStringLiteral("btnCalculate"),
                                             QStringLiteral("Calculate"), QString());
    auto *grid = new QGridLayout;
    grid->setColumnMinimumWidth(1, 218);
    int row = 0;
    // Adds one table row and returns its value label for the member to keep. Because row is
    // captured by reference and advanced on each call, the order of the calls below is the order
    // on screen: labDayOfWeek lands in row 0 and labExcelDate in row 9.
    auto result = [&](const char *captionName, const QString &caption, const char *name) {
        grid->addWidget(CalculatorWindowParts::label(this, captionName, caption), row, 0);
        QLabel *value = CalculatorWindowParts::label(this, name, QStringLiteral("-"));
        grid->addWidget(value, row, 1);
        ++row;
        return value;
    };
    labDayOfWeek = result("Label3", QStringLiteral("Day of Week:"), "labDayOfWeek");
    labDayOfYear = result("Label4", QStringLiteral("Day of Year:"), "labDayOfYear");
    labWeekOfYear = result("Label5", QStringLiteral("Week of Year:"), "labWeekOfYear");
    labShortDate = result("Label6", QStringLiteral("Short Date:"), "labShortDate");
    labAbbreviatedDate = result("Label7", QStringLiteral("Abbreviated Date:"), "labAbbreviatedDate");
    labLongDate = result("Label8", QStringLiteral("Long Date:"), "labLongDate");
    labSQLDate = result("Label9", QStringLiteral("SQL Date:"), "labSQLDate");
    labJulianDate = result("Label10", QStringLiteral("Julian Day:"), "labJulianDate");
    labKaliDay = result("Label12", QStringLiteral("Kali Day:"), "labKaliDay");
    labExcelDate = result("Label11", QStringLiteral("Microsoft Excel Serial Date:"), "labExcelDate");
    auto *help = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/01-Calculators/06-Date Calculator.html"));
    help->setToolTip(QString());
    // After ten results row is 10, so row - 1 puts the button beside the last result, in row 9,
    // instead of below the table.
    grid->addWidget(help, row - 1, 2, Qt::AlignRight);

    auto *date = new QHBoxLayout;
    date->addWidget(CalculatorWindowParts::label(this, "Label1", QStringLiteral("Date:")));
    date->addWidget(dcDate);
    date->addStretch(1);
    auto *calculate = new QHBoxLayout;
    calculate->addStretch(1);
    calculate->addWidget(btnCalculate);
    calculate->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addLayout(calculate);
    layout->addLayout(grid);
    CalculatorWindowParts::setUpWindow(this, QStringLiteral("frmDateCalculator"),
                                       QStringLiteral("Date Calculator"));
    // Only the button is connected. After the date is changed, the labels keep the values of the
    // date last calculated until the next click.
    connect(btnCalculate, &QPushButton::clicked, this, &frmDateCalculator::btnCalculate_Action);
}

void frmDateCalculator::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDateCalculator"), [] { return new frmDateCalculator; });
}

void frmDateCalculator::btnCalculate_Action()
{
    GlobalModule::Trap("13D", [&] {
        // The date is read once and all the facts are complete before the first label changes, so
        // the ten results belong to the same date, and an exception in Calculate leaves the
        // previous set untouched.
        const DateFacts::Facts facts = DateFacts::Calculate(dcDate->date());
        labDayOfWeek->setText(facts.dayOfWeek);
        labDayOfYear->setText(facts.dayOfYear);
        labWeekOfYear->setText(facts.weekOfYear);
        labAbbreviatedDate->setText(facts.abbreviatedDate);
        labShortDate->setText(facts.shortDate);
        labLongDate->setText(facts.longDate);
        labSQLDate->setText(facts.sqlDate);
        labJulianDate->setText(facts.julianDay);
        labKaliDay->setText(facts.kaliDay);
        labExcelDate->setText(facts.excelSerial);
    });
}
