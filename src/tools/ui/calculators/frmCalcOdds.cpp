/*
 * Builds the odds window with one tab for lotto draws and one for pick games, each with its own
 * lists, result label and Calculate button. LotteryOdds supplies the text when a button is
 * pressed. Any change in a tab's lists sets that tab's result back to "-", so a figure never
 * stands beside choices it was not worked out from. The match list depends on the numbers drawn
 * and is rebuilt when that choice changes.
 */
#include "tools/ui/calculators/frmCalcOdds.h"

#include "core/ErrorReporting.h"
#include "core/ui/WindowRegistry.h"
#include "tools/calculators/LotteryOdds.h"
#include "tools/ui/calculators/CalculatorWindowParts.h"
#include "tools/ui/random/RandomWindowParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QString kHelpPage = QStringLiteral("06-Utilities/01-Calculators/02-Lottery Odds Calculator.html");

// One tab: caption and list rows, the result row and the Calculate row with the help button.
QGridLayout *tabGrid(QWidget *tab, const QList<std::pair<QLabel *, QComboBox *>> &rows, QLabel *result,
                     QPushButton *calculate)
{
    // Passing the tab installs the grid as its layout, which also makes the tab the parent of
    // widgets added to it.
    auto *grid = new QGridLayout(tab);
    int row = 0;
    for (const auto &[caption, list] : rows) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(list, row, 1);
        ++row;
    }
    // Placed after the last list, so the result and button rows move down by themselves: row 3 on
    // the lotto tab with three lists, row 2 on the pick tab with two.
    grid->addWidget(new QLabel(QStringLiteral("Odds:"), tab), row, 0);
    // Keeps room for a long figure while the label shows only "-".
    result->setMinimumWidth(160);
    grid->addWidget(result, row, 1);
    ++row;
    grid->addWidget(calculate, row, 1);
    auto *help = RandomWindowParts::helpButton(tab, kHelpPage);
    grid->addWidget(help, row, 2, Qt::AlignRight);
    // The help column takes the spare width, which leaves captions and lists close together.
    grid->setColumnStretch(2, 1);
    return grid;
}

} // namespace

frmCalcOdds::frmCalcOdds(QWidget *parent) : ToolWindow(parent)
{
    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    auto *lotto = new QWidget(TabPanel1);
    popPoolSize = RandomWindowParts::numberList(lotto, "popPoolSize", 9, 99, 59);
    popNumbersDrawn = RandomWindowParts::numberList(lotto, "popNumbersDrawn", 4, 8, 6);
    popNumbersMatch = new QComboBox(lotto);
    popNumbersMatch->setObjectName(QStringLiteral("popNumbersMatch"));
    // Has to agree with the 6 given to popNumbersDrawn above, because popNumbersDrawn_Change is
    // not connected yet and does not run for the starting choice.
    popNumbersMatch->addItems(LotteryOdds::MatchRows(6));
    // The rows begin at "0", so the index equals the match count and 6 selects "6".
    popNumbersMatch->setCurrentIndex(6);
    labOdds = CalculatorWindowParts::label(lotto, "labOdds", QStringLiteral("-"));
    // LottoOdds can return a whole sentence. A pool of 9 with 8 drawn and 3 to match gives
    // "Impossible: with 8 of 9 drawn, 7 numbers always match."
    labOdds->setWordWrap(true);
    btnCalc =
        RandomWindowParts::button(lotto, QStringLiteral("btnCalc"), QStringLiteral("Calculate"), QString());
    tabGrid(lotto,
            {{CalculatorWindowParts::label(lotto, "labPoolSizeCaption", QStringLiteral("Pool Size:")),
              popPoolSize},
             {CalculatorWindowParts::label(lotto, "labNumbersDrawnCaption", QStringLiteral("Numbers Drawn:")),
              popNumbersDrawn},
             {CalculatorWindowParts::label(lotto, "labNumbersMatchCaption", QStringLiteral("Numbers Match:")),
              popNumbersMatch}},
            labOdds, btnCalc);
    TabPanel1->addTab(lotto, QStringLiteral("Lotto"));

    auto *pick = new QWidget(TabPanel1);
    popPickPoolSize = RandomWindowParts::numberList(pick, "popPickPoolSize", 3, 10, 10);
    popPickNumbersDrawn = RandomWindowParts::numberList(pick, "popPickNumbersDrawn", 3, 8, 3);
    // Needs no word wrap, as PickOdds returns only a figure.
    labCalcPickOdds = CalculatorWindowParts::label(pick, "labCalcPickOdds", QStringLiteral("-"));
    btnPickCalculate = RandomWindowParts::button(pick, QStringLiteral("btnPickCalculate"),
                                                 QStringLiteral("Calculate"), QString());
    tabGrid(
        pick,
        {{CalculatorWindowParts::label(pick, "StaticText1", QStringLiteral("Pool Size:")), popPickPoolSize},
         {CalculatorWindowParts::label(pick, "StaticText11", QStringLiteral("Numbers Drawn:")),
          popPickNumbersDrawn}},
        labCalcPickOdds, btnPickCalculate);
    TabPanel1->addTab(pick, QStringLiteral("Pick Lottery"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabPanel1);
    // Follows the layout's creation, since the fixed size is applied to the window's layout.
    CalculatorWindowParts::setUpWindow(this, QStringLiteral("frmCalcOdds"),
                                       QStringLiteral("Lottery Odds Calculator"));

    // Each tab has its own reset, so changing a lotto list leaves the pick result standing, and
    // the reverse.
    auto clearOdds = [this] { GlobalModule::Trap("1C8", [&] { labOdds->setText(QStringLiteral("-")); }); };
    auto clearPickOdds = [this] {
        GlobalModule::Trap("1CA", [&] { labCalcPickOdds->setText(QStringLiteral("-")); });
    };
    connect(popPoolSize, &QComboBox::currentIndexChanged, this, clearOdds);
    // This list gets its own slot because it must rebuild the match rows as well as reset the
    // result.
    connect(popNumbersDrawn, &QComboBox::currentIndexChanged, this, &frmCalcOdds::popNumbersDrawn_Change);
    connect(popNumbersMatch, &QComboBox::currentIndexChanged, this, clearOdds);
    connect(popPickPoolSize, &QComboBox::currentIndexChanged, this, clearPickOdds);
    connect(popPickNumbersDrawn, &QComboBox::currentIndexChanged, this, clearPickOdds);
    connect(btnCalc, &QPushButton::clicked, this, &frmCalcOdds::btnCalc_Action);
    connect(btnPickCalculate, &QPushButton::clicked, this, &frmCalcOdds::btnPickCalculate_Action);
}

void frmCalcOdds::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCalcOdds"), [] { return new frmCalcOdds; });
}

void frmCalcOdds::btnCalc_Action()
{
    GlobalModule::Trap("1C4", [&] {
        // The starting choices 59, 6 and 6 give 1:45,057,474.
        labOdds->setText(LotteryOdds::LottoOdds(RandomWindowParts::chosenNumber(popPoolSize),
                                                RandomWindowParts::chosenNumber(popNumbersDrawn),
                                                RandomWindowParts::chosenNumber(popNumbersMatch)));
    });
}

void frmCalcOdds::btnPickCalculate_Action()
{
    GlobalModule::Trap("1C5", [&] {
        // A pool of 10 and 3 positions give 10 to the power of 3, shown as 1:1,000.
        labCalcPickOdds->setText(LotteryOdds::PickOdds(RandomWindowParts::chosenNumber(popPickPoolSize),
                                                       RandomWindowParts::chosenNumber(popPickNumbersDrawn)));
    });
}

void frmCalcOdds::popNumbersDrawn_Change()
{
    GlobalModule::Trap("1C6", [&] {
        // Clearing, refilling and selecting would each be able to fire currentIndexChanged on a
        // half-built list. The blocker holds until the lambda ends, so clearOdds does not run and
        // the label is reset by hand below.
        const QSignalBlocker quiet(popNumbersMatch);
        popNumbersMatch->clear();
        const int k = RandomWindowParts::chosenNumber(popNumbersDrawn);
        popNumbersMatch->addItems(LotteryOdds::MatchRows(k));
        // Selects the full match again, whatever was chosen before: for k = 8 the rows are "0" to
        // "8" and index 8 is the last.
        popNumbersMatch->setCurrentIndex(k);
        labOdds->setText(QStringLiteral("-"));
    });
}
