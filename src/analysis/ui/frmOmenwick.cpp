/*
 * Builds a fixed-width window that runs one of twelve number reports on a chosen lottery and shows
 * the rows in a list that can be saved or copied. A change of lottery or of main/bonus mode
 * reloads m_lottery and refills the report picker, and a change of report swaps the list's
 * headings and sort orders. Calculate reads the drawing history and takes one of two paths: the
 * predictor for the three Gaussian reports, or a run that begins at the start date for the others.
 * The row index in the parameter table ties the picker, the list and the calculation together.
 */
#include "analysis/ui/frmOmenwick.h"

#include "analysis/CellOrder.h"
#include "analysis/DrawingHistory.h"
#include "analysis/OmenwickReports.h"
#include "analysis/TarrowindReports.h"
#include "analysis/ui/AnalysisControls.h"
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/ReportViews.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ui/CloseItem.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/Prompt.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Order = CellOrder;

// One row of the report table: the picker text, which is also the lookup key, then the column
// headings and one sort order per column. popParameter_Change walks orders by column index, so
// headings and orders must stay the same length.
struct Parameter
{
    const char *text;
    QStringList headings;
    QVector<Order> orders;
};

// Every report the window offers, with the headings and sort order of its list.
const QVector<Parameter> &parameters()
{
    static const QStringList numbers{QStringLiteral("#"), QStringLiteral("Count"),
                                     QStringLiteral("Age (Draws)")};
    static const QStringList groups{QStringLiteral("Numbers"), QStringLiteral("Count")};
    static const QStringList ranks{QStringLiteral("Rank"), QStringLiteral("#"), QStringLiteral("By Date")};
    static const QVector<Order> allNumbers{Order::LeadingNumber, Order::LeadingNumber, Order::LeadingNumber};
    static const QVector<Order> groupOrders{Order::Text, Order::LeadingNumber};
    static const QVector<Order> rankOrders{Order::LeadingNumber, Order::LeadingNumber, Order::Text};
    // The row positions are a contract. PopulateParameter adds rows by index range (0 to 3, 4 to
    // 8, 9 to 11) and btnCalc_Action switches on the same index, so moving or inserting a row
    // means changing both.
    static const QVector<Parameter> table{
        {"Numbers Frequency", numbers, allNumbers},
        {"Most Common Numbers", numbers, allNumbers},
        {"Least Common Numbers", numbers, allNumbers},
        {"Most Overdue Numbers", numbers, allNumbers},
        {"Most Common Pairs", groups, groupOrders},
        {"Most Common Consecutive Pairs", groups, groupOrders},
        {"Most Common Triplets", groups, groupOrders},
        {"Most Common Consecutive Triplets", groups, groupOrders},
        {"Odds versus Evens",
         {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("Count")},
         allNumbers},
        {"Gaussian Prediction (1 sigma)", ranks, rankOrders},
        {"Gaussian Prediction (2 sigma)", ranks, rankOrders},
        {"Gaussian Prediction (3 sigma)", ranks, rankOrders},
    };
    return table;
}

// Looks a report up by its exact picker text, because the picker leaves rows out in bonus mode and
// its own index then differs from the table's. With one bonus number, "Gaussian Prediction (1
// sigma)" is item 4 of the picker but row 9 here. Unknown text, including the empty text of a
// cleared picker, gives -1.
int parameterIndex(const QString &text)
{
    const auto &table = parameters();
    for (int i = 0; i < table.size(); ++i)
        if (text == QLatin1String(table.at(i).text))
            return i;
    return -1;
}

} // namespace

frmOmenwick::frmOmenwick(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmOmenwick"));
    setWindowTitle(QStringLiteral("Omenwick\u2122"));
    setMinimumSize(372, 381);
    // Minimum and maximum width are equal, so the user can change only the height.
    setMaximumSize(372, 32000);
    resize(372, 381);

    auto *Label1 = NewLabel(QStringLiteral("Lottery:"), QStringLiteral("Label1"), this);
    popSelectLotto = new popSelLotto(this);
    popSelectLotto->setObjectName(QStringLiteral("popSelectLotto"));
    popSelectLotto->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popSelectLotto->setMinimumContentsLength(20);
    labMode = NewLabel(QStringLiteral("Mode:"), QStringLiteral("labMode"), this);
    popMode = new QComboBox(this);
    popMode->setObjectName(QStringLiteral("popMode"));
    popMode->addItems({QStringLiteral("Main Numbers"), QStringLiteral("Bonus Numbers")});
    labSelParam = NewLabel(QStringLiteral("Parameter:"), QStringLiteral("labSelParam"), this);
    popParameter = new QComboBox(this);
    popParameter->setObjectName(QStringLiteral("popParameter"));
    popParameter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popParameter->setMinimumContentsLength(20);
    labStartDate = NewLabel(QStringLiteral("Start Date:"), QStringLiteral("labStartDate"), this);
    // This date is just a starting value: PopulateParameter replaces it with the date of the
    // lottery's oldest drawing when there is a valid one.
    dcStart = new DateControl(QDate(2005, 8, 10), this);
    dcStart->setObjectName(QStringLiteral("dcStart"));
    dcStart->setFixedFormat(QStringLiteral("yyyy-MM-dd"));
    dcStart->setCalendarPopup(true);
    btnCalc = NewButton(QStringLiteral("Calculate"), QStringLiteral("btnCalc"), this);
    listMain = new AnalysisList(this);
    listMain->setObjectName(QStringLiteral("listMain"));
    listMain->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listMain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    // Without focus the button stays out of the tab order and a click on it leaves the focus where
    // it was.
    bevHelp->setFocusPolicy(Qt::NoFocus);
    btnSave = NewButton(QStringLiteral("Save"), QStringLiteral("btnSave"), this);
    btnCopy = NewButton(QStringLiteral("Copy"), QStringLiteral("btnCopy"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(popSelectLotto, 0, 1, 1, 2);
    grid->addWidget(labMode, 1, 0);
    grid->addWidget(popMode, 1, 1, 1, 2);
    grid->addWidget(labSelParam, 2, 0);
    grid->addWidget(popParameter, 2, 1, 1, 2);
    grid->addWidget(labStartDate, 3, 0);
    grid->addWidget(dcStart, 3, 1);
    grid->addWidget(btnCalc, 3, 2);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addStretch(1);
    buttons->addWidget(btnCopy);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(listMain, 1);
    layout->addLayout(buttons);

    connect(popSelectLotto, &QComboBox::currentIndexChanged, this, &frmOmenwick::popSelectLotto_Change);
    connect(popMode, &QComboBox::currentIndexChanged, this, &frmOmenwick::popMode_Change);
    connect(popParameter, &QComboBox::currentIndexChanged, this, &frmOmenwick::popParameter_Change);
    connect(btnCalc, &QPushButton::clicked, this, &frmOmenwick::btnCalc_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmOmenwick::btnSave_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmOmenwick::btnCopy_Action);
    connect(bevHelp, &QToolButton::clicked, this,
            [] { GlobalModule::InvokeHelp(QStringLiteral("05-Tools/02-Omenwick.html")); });

    // The picker is still empty here, so the lookup gives -1 and the list takes the three columns
    // of row 9 until a lottery is loaded.
    popParameter_Change();
    popSelectLotto->fill();
    // Called by hand so that the controls get their disabled state even if filling the picker
    // raised no index change.
    popSelectLotto_Change();
    BindCloseItem(this);
}

void frmOmenwick::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmOmenwick"), [] { return new frmOmenwick; });
}

// Switches the controls that need a loaded lottery. popMode is among them, so PopulateParameter
// has to call this before it turns popMode off for a lottery without bonus numbers; the other way
// round the mode would come back on.
void frmOmenwick::Able(bool enable)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{labSelParam, popParameter, labStartDate, btnCalc, popMode})
        w->setEnabled(enable);
}

// Switches the controls that need a finished calculation. btnCalc_Action is the one place that
// turns them on; losing the lottery choice turns them off.
void frmOmenwick::Able2(bool enable)
{
    for (QWidget *w : std::initializer_list<QWidget *>{listMain, btnSave, btnCopy})
        w->setEnabled(enable);
}

bool frmOmenwick::bonusMode() const
{
    // Depends on the order in which the constructor adds the two modes: item 1 is "Bonus Numbers".
    return popMode->currentIndex() == 1;
}

void frmOmenwick::popSelectLotto_Change()
{
    // Index 0 counts as no choice, and -1 is what an empty picker reports; both lock the window.
    if (popSelectLotto->currentIndex() <= 0) {
        // The blocker keeps this reset from reaching popMode_Change, which would go into
        // PopulateParameter with no lottery to load.
        const QSignalBlocker block(popMode);
        popMode->setCurrentIndex(0);
        Able(false);
        Able2(false);
        return;
    }
    PopulateParameter();
}

void frmOmenwick::popMode_Change()
{
    PopulateParameter();
}

// Loads the chosen lottery and offers the reports that fit it and the current mode. Both the
// lottery and the mode picker lead here, so a switch of mode also reads the lottery again, returns
// to the first report and sets the start date anew.
void frmOmenwick::PopulateParameter()
{
    GlobalModule::Trap("37A", [&] {
        if (popSelectLotto->currentIndex() < 1) {
            Able(false);
            Able2(false);
            return;
        }
        Able(true);
        // Preset for the case without a database, where ReadLottery is not called and so cannot
        // supply a text.
        QString error = QStringLiteral("There is no open database.");
        m_lottery = GlobalModule::db() ? VistrelSource::ReadLottery(*GlobalModule::db(),
                                                                    popSelectLotto->currentText(), error)
                                       : std::nullopt;
        if (!m_lottery) {
            Able(false);
            Prompt::message(error);
            return;
        }
        // A lottery without bonus numbers is forced back to main mode before bonusMode() is asked
        // below. The blocker matters here: popMode_Change would otherwise call this method again
        // from inside itself.
        if (BonusCount(m_lottery->lotteryType) == 0) {
            const QSignalBlocker block(popMode);
            popMode->setCurrentIndex(0);
            popMode->setEnabled(false);
        }
        {
            // Clearing and refilling move the current index, and each move would run
            // popParameter_Change. The signals stay blocked for this scope, and a single call
            // after it sets up the list.
            const QSignalBlocker block(popParameter);
            popParameter->clear();
            const auto &table = parameters();
            // The first four reports deal with single numbers and fit both modes.
            for (int i = 0; i < 4; ++i)
                popParameter->addItem(QLatin1String(table.at(i).text));
            if (!bonusMode()) {
                // Rows 4 to 8, the pairs, the triplets and the odd/even split, are for the main
                // numbers.
                for (int i = 4; i < 9; ++i)
                    popParameter->addItem(QLatin1String(table.at(i).text));
            } else if (BonusCount(m_lottery->lotteryType) == 2) {
                // Two bonus numbers can form a pair but no triplet, so just the two pair reports
                // join the list. With one bonus number neither is offered.
                popParameter->addItem(QLatin1String(table.at(4).text));
                popParameter->addItem(QLatin1String(table.at(5).text));
            }
            for (int i = 9; i < 12; ++i)
                popParameter->addItem(QLatin1String(table.at(i).text));
            popParameter->setCurrentIndex(0);
        }
        popParameter_Change();
        // The table name becomes part of the SQL text, so it goes through QuoteMainTable first. An
        // empty result means that no query is run and the start date stays as it was. db() needs
        // no second null check, because m_lottery is set only when there was a database.
        const QString quoted = Database::QuoteMainTable(m_lottery->table);
        const auto rs = quoted.isEmpty()
                            ? nullptr
                            : GlobalModule::db()->SQLSelect(QStringLiteral("select DRAWDATE from ") + quoted +
                                                            QStringLiteral(" order by DRAWDATE limit 1"));
        if (rs && !rs->atEnd()) {
            const GlobalModule::SQLDateParts parts =
                GlobalModule::ReadSQLDate(rs->Text(QStringLiteral("DRAWDATE")));
            const QDate oldest(parts.year, parts.month, parts.day);
            // A date whose parts do not form a real day, such as month 0, makes an invalid QDate
            // and leaves the control alone.
            if (oldest.isValid())
                dcStart->setDate(oldest);
        }
    });
}

void frmOmenwick::popParameter_Change()
{
    GlobalModule::Trap("379", [&] {
        const int index = parameterIndex(popParameter->currentText());
        // The fallback to row 9 keeps at() in range when the picker has no text, as in the
        // constructor.
        const Parameter &parameter = parameters().at(index >= 0 ? index : 9);
        listMain->setHeadings(parameter.headings);
        for (int c = 0; c < parameter.orders.size(); ++c)
            listMain->setOrder(c, parameter.orders.at(c));
    });
}

void frmOmenwick::btnCalc_Action()
{
    // The two modes pass different codes to Trap, so bonusMode() is read here before the body
    // runs.
    GlobalModule::Trap(bonusMode() ? "47C" : "376", [&] {
        if (!m_lottery || !GlobalModule::db())
            return;
        WaitCursor wait;
        listMain->clearRows();
        // The order has to be reset before setRows, or a column the user had clicked would still
        // decide how the new report is arranged.
        listMain->sortBy(-1); // new rows in the report's own order
        QString error;
        const auto history =
            DrawingHistory::Read(*GlobalModule::db(), m_lottery->table, m_lottery->numbersDrawn, &error);
        if (!history) {
            Prompt::message(error);
            return;
        }
        // With no drawings the list stays empty, but its controls are enabled and a message gives
        // the reason.
        if (history->count() == 0) {
            Able2(true);
            Prompt::message(
                QStringLiteral("The lottery \"%1\" has no drawings yet: there is nothing to report.")
                    .arg(m_lottery->name));
            return;
        }
        // The pass holds the number range and the drawing columns for the current mode, which lets
        // the same report code serve main and bonus numbers.
        const GapPass pass = OmenwickReports::Pass(*m_lottery, bonusMode());
        const int minNumber = pass.minNumber;
        const int maxNumber = pass.maxNumber;
        const int index = parameterIndex(popParameter->currentText());
        OmenwickReport report;
        // The table index gives the sigma: rows 9, 10 and 11 become 1, 2 and 3 through index - 8.
        // This path works on the history as read and does not use the start date.
        if (index >= 9) {
            report.rows = TarrowindReports::Predictor(*history, pass, m_lottery->drawingDays, index - 8);
        } else {
            // firstColumn and lastColumn are both included, hence the + 1: columns 0 to 5 make a
            // count of 6.
            const OmenwickRun run =
                OmenwickRun::Load(*history, dcStart->date().toString(QStringLiteral("yyyy-MM-dd")),
                                  pass.firstColumn, pass.lastColumn - pass.firstColumn + 1);
            using OmenwickReports::NumberOrder;
            switch (index) {
            case 0:
                report = OmenwickReports::Numbers(run, minNumber, maxNumber, NumberOrder::Frequency);
                break;
            case 1:
                report = OmenwickReports::Numbers(run, minNumber, maxNumber, NumberOrder::MostCommon);
                break;
            case 2:
                report = OmenwickReports::Numbers(run, minNumber, maxNumber, NumberOrder::LeastCommon);
                break;
            case 3:
                report = OmenwickReports::Numbers(run, minNumber, maxNumber, NumberOrder::MostOverdue);
                break;
            case 4:
            case 5:
                // Both pair reports share one call with group size 2; the last argument is true
                // for row 5, the consecutive variant. Rows 6 and 7 do the same with size 3.
                report = OmenwickReports::Groups(run, minNumber, maxNumber, 2, index == 5);
                break;
            case 6:
            case 7:
                report = OmenwickReports::Groups(run, minNumber, maxNumber, 3, index == 7);
                break;
            case 8:
                report = OmenwickReports::OddsVersusEvens(run);
                break;
            default:
                // Reached with index -1, when the picker text matches no row. The list has already
                // been cleared and stays empty.
                return;
            }
        }
        listMain->setRows(report.rows);
        Able2(true);
        // Only the reports of the switch can set a message; the predictor path fills nothing but
        // the rows.
        if (report.rows.isEmpty() && !report.message.isEmpty())
            Prompt::message(report.message);
    });
}

void frmOmenwick::btnSave_Action()
{
    GlobalModule::Trap("386", [&] {
        const QString name = popSelectLotto->currentText();
        const auto path = ReportViews::AskTextFile(
            QStringLiteral("Save Omenwick Report"), QStringLiteral("Save Omenwick Report As"),
            GlobalModule::DefLoc(QStringLiteral("Reports")), name + QStringLiteral(" Omenwick Report.txt"));
        // Without a path nothing is written and no message appears.
        if (!path)
            return;
        // The file starts with three header lines and a blank line, followed by the list's rows.
        // The rows come from the list widget itself, so no copy of the report has to be kept after
        // btnCalc_Action.
        const QString text = QStringLiteral("Omenwick Report for: ") + name + u'\n' +
                             QStringLiteral("Parameter: ") + popParameter->currentText() + u'\n' +
                             QStringLiteral("Start Date: ") + GlobalModule::LongDate(dcStart->date()) +
                             QStringLiteral("\n\n") + ReportViews::RowsText(*listMain);
        ReportViews::SaveText(*path, text, ReportViews::AppendsOnConflict(), QStringLiteral("Report saved."));
    });
}

void frmOmenwick::btnCopy_Action()
{
    GlobalModule::Trap("377", [&] {
        // The clipboard gets the same rows as the file, without the header lines that
        // btnSave_Action puts in front.
        QGuiApplication::clipboard()->setText(ReportViews::RowsText(*listMain));
        GlobalModule::DisplayMinorMsg(
            QStringLiteral("The results have been copied to the system clipboard."));
    });
}
