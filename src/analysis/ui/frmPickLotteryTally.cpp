/*
 * Counts how often each digit combination of a chosen pick lottery was drawn and shows the tally
 * with its total and average. The lottery picker is filled from the database and refilled whenever
 * LotteryListNotice reports a change, while the current choice is kept if it still exists.
 * Choosing a lottery clears the old figures and enables Generate, which reads the lottery, checks
 * that its type is a digit game, counts the drawings and fills the list and the totals. Nothing is
 * stored between runs: each one starts from the picker's text.
 */
#include "analysis/ui/frmPickLotteryTally.h"

#include "analysis/CellOrder.h"
#include "analysis/PickTally.h"
#include "analysis/VistrelSource.h"
#include "analysis/ui/AnalysisControls.h"
#include "analysis/ui/AnalysisList.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/LotteryListNotice.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Sits at item 0 of the picker, so the handlers take index 0 or lower as no choice and real
// lotteries start at 1.
const QString kPickPlaceholder = QStringLiteral("(Select pick lottery from this list)");

} // namespace

frmPickLotteryTally::frmPickLotteryTally(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmPickLotteryTally"));
    setWindowTitle(QStringLiteral("Pick Lottery Frequency Distribution"));
    // With CustomizeWindowHint the window gets just the listed parts: title, close and minimize,
    // and no maximize button, which would be at odds with the fixed width.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(379, 404);
    setMaximumSize(379, 32000);
    resize(379, 404);

    auto *Label1 = NewLabel(QStringLiteral("Choose Lottery:"), QStringLiteral("Label1"), this);
    popSelectLottery = new QComboBox(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Choose Pick 3 or Pick 4 Lottery"));
    popSelectLottery->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popSelectLottery->setMinimumContentsLength(20);
    btnGenerate = new QPushButton(QStringLiteral("Generate"), this);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    btnGenerate->setAutoDefault(false);
    listTally = new AnalysisList(this);
    listTally->setObjectName(QStringLiteral("listTally"));
    listTally->setHeadings(
        {QStringLiteral("Combination"), QStringLiteral("Tally"), QStringLiteral("Last Date")});
    // The tally has to compare by number: as text, 10 would come before 9.
    listTally->setOrder(1, CellOrder::LeadingNumber);
    listTally->setAlignment(0, Qt::AlignCenter);
    listTally->setAlignment(1, Qt::AlignCenter);
    listTally->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listTally->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    labTotalCaption = NewLabel(QStringLiteral("Tally Total:"), QStringLiteral("labTotalCaption"), this);
    labTotal = NewLabel(QStringLiteral("-"), QStringLiteral("labTotal"), this);
    labAvgCaption = NewLabel(QStringLiteral("Average:"), QStringLiteral("labAvgCaption"), this);
    labAvg = NewLabel(QStringLiteral("-"), QStringLiteral("labAvg"), this);
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setFocusPolicy(Qt::NoFocus);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(popSelectLottery, 1);
    auto *run = new QHBoxLayout;
    run->addStretch(1);
    run->addWidget(btnGenerate);
    run->addStretch(1);
    auto *totals = new QHBoxLayout;
    totals->addWidget(labTotalCaption);
    totals->addWidget(labTotal, 1);
    totals->addWidget(labAvgCaption);
    totals->addWidget(labAvg, 1);
    totals->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(top);
    layout->addLayout(run);
    layout->addWidget(listTally, 1);
    layout->addLayout(totals);

    // The window starts locked. Generate waits for a lottery to be chosen, the list and the totals
    // for a first run.
    btnGenerate->setEnabled(false);
    listTally->setEnabled(false);
    enableTotals(false);
    connect(popSelectLottery, &QComboBox::currentIndexChanged, this,
            &frmPickLotteryTally::popSelectLottery_Change);
    connect(btnGenerate, &QPushButton::clicked, this, &frmPickLotteryTally::btnGenerate_Action);
    connect(bevHelp, &QToolButton::clicked, this, [] {
        GlobalModule::InvokeHelp(QStringLiteral("05-Tools/04-Pick Lottery Frequency Distribution.html"));
    });
    popSelectLottery_Open();
    // Passing this as the context ends the connection when the window is destroyed, so the shared
    // notice object cannot call into a closed window.
    connect(&LotteryListNotice::instance(), &LotteryListNotice::changed, this,
            &frmPickLotteryTally::relistLotteries);
    BindCloseItem(this);
}

// Lotteries created or deleted while the window is open join or leave its list; the chosen
// one stays chosen, and one that has gone leaves the placeholder in its place.
void frmPickLotteryTally::relistLotteries()
{
    // The name is remembered rather than the index, since a lottery added or removed ahead of it
    // shifts the positions.
    const QString kept = popSelectLottery->currentText();
    {
        // The refill passes through the placeholder and back. With signals on,
        // popSelectLottery_Change would see that as a new choice and wipe a tally that is still
        // valid.
        const QSignalBlocker quiet(popSelectLottery);
        popSelectLottery_Open();
        const int at = popSelectLottery->findText(kept, Qt::MatchExactly | Qt::MatchCaseSensitive);
        popSelectLottery->setCurrentIndex(at >= 0 ? at : 0);
    }
    // The handler is called by hand, as the signals were blocked, and only if the choice really
    // changed. A lottery that moved from item 2 to item 3 keeps its name and therefore its
    // figures.
    if (popSelectLottery->currentText() != kept)
        popSelectLottery_Change();
}

void frmPickLotteryTally::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPickLotteryTally"),
                                   [] { return new frmPickLotteryTally; });
}

void frmPickLotteryTally::popSelectLottery_Open()
{
    GlobalModule::Trap("338", [&] {
        popSelectLottery->clear();
        popSelectLottery->addItem(kPickPlaceholder);
        popSelectLottery->setCurrentIndex(0);
        // Without a database the picker holds just the placeholder, which keeps Generate disabled.
        if (!GlobalModule::db())
            return;
        // This type list decides what is offered, while btnGenerate_Action asks PickTally again
        // before counting. A new digit type has to be known in both places.
        const auto rs = GlobalModule::db()->SQLSelect(QStringLiteral(
            "select LOTTERYNAME from LOTTERIES where LOTTERYTYPE in (3, 4, 10, 11, 12, 13, 15, 16)"));
        // A null record set ends the loop before the first pass, so a failed query also leaves
        // only the placeholder.
        for (; rs && !rs->atEnd(); rs->MoveNext())
            popSelectLottery->addItem(rs->Text(QStringLiteral("LOTTERYNAME")));
    });
}

void frmPickLotteryTally::popSelectLottery_Change()
{
    GlobalModule::Trap("339", [&] {
        const bool chosen = popSelectLottery->currentIndex() > 0;
        btnGenerate->setEnabled(chosen);
        if (!chosen)
            return;
        // The figures belong to the lottery chosen before, so they go as soon as another one is
        // picked, not when Generate is pressed.
        listTally->clearRows();
        labTotal->setText(QStringLiteral("-"));
        labAvg->setText(QStringLiteral("-"));
    });
}

void frmPickLotteryTally::enableTotals(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{labTotalCaption, labTotal, labAvgCaption, labAvg})
        w->setEnabled(enable);
}

// Shows the number of counted drawings and the average per combination. combinations must not be
// zero; callers with nothing to show pass 0 and 1 to get an average of 0.
void frmPickLotteryTally::showTotals(int total, int combinations)
{
    labTotal->setText(Format(total, u"###,##0"));
    // The casts avoid integer division: 1500 drawings over 1000 combinations give 1.5, not 1.
    labAvg->setText(Format(double(total) / double(combinations), u"##0.000"));
    enableTotals(true);
}

void frmPickLotteryTally::btnGenerate_Action()
{
    GlobalModule::Trap("33C", [&] {
        if (popSelectLottery->currentIndex() <= 0 || !GlobalModule::db())
            return;
        WaitCursor wait;
        // Enabled before the lottery is read, so the failure branch below has to disable it again.
        listTally->setEnabled(true);
        listTally->clearRows();
        listTally->sortBy(-1); // new rows in combination order
        QString error;
        const auto lottery =
            VistrelSource::ReadLottery(*GlobalModule::db(), popSelectLottery->currentText(), error);
        if (!lottery) {
            listTally->setEnabled(false);
            enableTotals(false);
            Prompt::message(error);
            return;
        }
        const QString refused = PickTally::RefusedGame(lottery->lotteryType);
        const int digits = PickTally::DigitsOf(lottery->lotteryType);
        // Either sign is enough to stop: a name from RefusedGame or a digit count of 0. The
        // message uses the name if there is one and otherwise says "this type".
        if (!refused.isEmpty() || digits == 0) {
            Prompt::beep();
            Prompt::message(QStringLiteral("This tool cannot be used with ") +
                            (refused.isEmpty() ? QStringLiteral("this") : refused) +
                            QStringLiteral(" type lotteries."));
            showTotals(0, 1);
            return;
        }
        // Count gets the digit number because that fixes the length of a combination. A failed
        // count shows zero totals over the cleared list and then the error.
        const auto tally = PickTally::Count(*GlobalModule::db(), lottery->table, digits, &error);
        if (!tally) {
            showTotals(0, 1);
            Prompt::message(error);
            return;
        }
        listTally->setRows(tally->rows());
        // The average is taken over the size of counts, so that size is the divisor and not the
        // number of rows with a drawing.
        showTotals(tally->total, int(tally->counts.size()));
        // Skipped drawings are reported after the figures are in place, so the user sees the tally
        // along with how many drawings it leaves out.
        if (tally->refused > 0)
            Prompt::message(
                QStringLiteral("%1 of the drawings had a digit missing or out of range and were not counted.")
                    .arg(tally->refused));
    });
}
