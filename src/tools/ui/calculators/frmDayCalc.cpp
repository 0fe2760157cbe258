/*
 * Turns ticked weekdays into a single number with one bit per day. Each check box reports to Calc,
 * which reads all seven and has WeekdayMask::Mask build the value; btnSelectAll_Action only
 * changes ticks and lets those same signals update the result.
 */
#include "tools/ui/calculators/frmDayCalc.h"

#include "core/ErrorReporting.h"
#include "core/ui/WindowRegistry.h"
#include "tools/calculators/WeekdayMask.h"
#include "tools/ui/calculators/CalculatorWindowParts.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

frmDayCalc::frmDayCalc(QWidget *parent) : ToolWindow(parent)
{
    const QStringList names{QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                            QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                            QStringLiteral("Thursday"), QStringLiteral("Friday"),
                            QStringLiteral("Saturday")};
    auto *days = new QGridLayout;
    // The index is the day, Sunday 0 to Saturday 6, and Calc passes it on as the position in the
    // mask, so the order of the names must not change. Calc reads all seven boxes and writes
    // labResult, so no box may be ticked until both exist.
    for (int i = 0; i < 7; ++i) {
        chkDay[std::size_t(i)] = new QCheckBox(names.at(i), this);
        chkDay[std::size_t(i)]->setObjectName(QStringLiteral("chkDay%1").arg(i));
        // Fills downwards in columns of four: Wednesday (3) goes to row 3, column 0, and Thursday
        // (4) to row 0, column 1. Saturday ends at row 2, which leaves row 3 of the second column
        // for the button.
        days->addWidget(chkDay[std::size_t(i)], i % 4, i / 4);
        connect(chkDay[std::size_t(i)], &QCheckBox::toggled, this, &frmDayCalc::Calc);
    }
    btnSelectAll = RandomWindowParts::button(this, QStringLiteral("btnSelectAll"),
                                             QStringLiteral("Select All"), QString());
    days->addWidget(btnSelectAll, 3, 1);
    labResult = CalculatorWindowParts::label(this, "labResult", QStringLiteral("0"));
    labResult->setMinimumWidth(40);
    auto *result = new QHBoxLayout;
    result->addWidget(CalculatorWindowParts::label(this, "Label1", QStringLiteral("Bitwise Result:")));
    result->addWidget(labResult);
    result->addStretch(1);
    auto *help = RandomWindowParts::helpButton(
        this, QStringLiteral("06-Utilities/01-Calculators/04-Bitwise Day Calculator.html"));
    help->setToolTip(QString());
    result->addWidget(help);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(days);
    layout->addLayout(result);
    CalculatorWindowParts::setUpWindow(this, QStringLiteral("frmDayCalc"),
                                       QStringLiteral("Bitwise Day Calculator"));
    connect(btnSelectAll, &QPushButton::clicked, this, &frmDayCalc::btnSelectAll_Action);
}

void frmDayCalc::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmDayCalc"), [] { return new frmDayCalc; });
}

// Works the mask out afresh from the boxes instead of adjusting the old value. Monday and
// Wednesday give 2 + 8 = 10, and all seven days give 127.
void frmDayCalc::Calc()
{
    GlobalModule::Trap("136", [&] {
        std::array<bool, 7> ticked{};
        for (std::size_t i = 0; i < 7; ++i)
            ticked[i] = chkDay[i]->isChecked();
        labResult->setText(QString::number(WeekdayMask::Mask(ticked)));
    });
}

void frmDayCalc::btnSelectAll_Action()
{
    // The caption is the button's only state, so this text must match the ones set in the
    // constructor and below.
    const bool all = btnSelectAll->text() == QLatin1String("Select All");
    // A box signals only when its tick really changes: with two days ticked, selecting all runs
    // Calc five times.
    for (QCheckBox *box : chkDay)
        box->setChecked(all);
    btnSelectAll->setText(all ? QStringLiteral("Select None") : QStringLiteral("Select All"));
}
