/*
 * Deletes the drawings of one lottery that lie before, after or between chosen dates. Choosing a
 * lottery looks up its drawing table, keeps it in Table and enables the controls if the table has
 * drawings. The Prune button turns the choices into a span and a question in the same words, and
 * calls LotteryMaintenance::Prune once the user has confirmed. Success closes the window; a
 * failure leaves it open with its choices.
 */
#include "lottery/ui/maintenance/frmPrune.h"

#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/LotteryLists.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WindowRegistry.h"
#include "lottery/LotteryMaintenance.h"
#include "platform/Prompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

frmPrune::frmPrune(QWidget *parent)
    : MaintenanceWindow(QStringLiteral("frmPrune"), QStringLiteral("Prune Lottery"), QSize(408, 159),
                        QStringLiteral("04-Lottery Data/07-Prune Lottery.html"), parent)
{
    StaticText1 = label("StaticText1", QStringLiteral("Select Lottery:"), QRect(14, 14, 112, 24));
    popSelectLottery = new popSelLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->setGeometry(132, 14, 262, 24);

    labDelete = label("labDelete", QStringLiteral("Delete Records"), QRect(14, 52, 112, 24));
    popWhen = new QComboBox(this);
    popWhen->setObjectName(QStringLiteral("popWhen"));
    // The positions matter: popWhen_Change and btnPrune_Action test the row number, not the text.
    // The first entry becomes the current one, which agrees with the second date being hidden
    // below.
    popWhen->addItems({QStringLiteral("before"), QStringLiteral("after"), QStringLiteral("between")});
    popWhen->setGeometry(132, 52, 110, 24);

    DateConPrune = new DateControl(QDate(1999, 8, 2), this);
    DateConPrune->setObjectName(QStringLiteral("DateConPrune"));
    DateConPrune->setCalendarPopup(true);
    DateConPrune->setGeometry(252, 52, 142, 24);

    labAnd = label("labAnd", QStringLiteral("And"), QRect(132, 86, 110, 24));
    labAnd->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labAnd->hide();
    DateConTo = new DateControl(QDate(2013, 1, 9), this);
    DateConTo->setObjectName(QStringLiteral("DateConTo"));
    DateConTo->setCalendarPopup(true);
    DateConTo->setGeometry(252, 86, 142, 24);
    DateConTo->hide();

    btnPrune = button("btnPrune", QStringLiteral("Prune"), QStringLiteral("Delete old records"), QRect(132, 122, 90, 26));
    placeBottomRow(122, 232);
    // Nothing can be pruned until popSelectLottery_Change has found a table with drawings and set
    // Table.
    enablePruning(false);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, &frmPrune::popSelectLottery_Change);
    connect(popWhen, &QComboBox::currentIndexChanged, this, &frmPrune::popWhen_Change);
    connect(btnPrune, &QPushButton::clicked, this, &frmPrune::btnPrune_Action);
}

void frmPrune::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmPrune"), [] { return new frmPrune; });
}

void frmPrune::enablePruning(bool enabled)
{
    DateConPrune->setEnabled(enabled);
    btnPrune->setEnabled(enabled);
    labDelete->setEnabled(enabled);
    popWhen->setEnabled(enabled);
}

void frmPrune::popSelectLottery_Change()
{
    GlobalModule::Trap("2E2", [&] {
        if (popSelectLottery->currentText() == GlobalModule::LotteryPlaceholder()) {
            enablePruning(false);
            return;
        }
        QString error;
        Table = LotteryMaintenance::DrawingTable(popSelectLottery->currentText(), &error);
        // Without a table there is nothing to ask for a range, and `error` keeps what DrawingTable
        // put there.
        const auto range = Table.isEmpty() ? std::nullopt : LotteryMaintenance::DrawingRange(Table, &error);
        // Comes before the test for an empty lottery, since a failed lookup has no range either
        // and would be reported as empty.
        if (!error.isEmpty()) {
            // A lottery that cannot be pruned offers no pruning.
            enablePruning(false);
            Prompt::message(error);
            return;
        }
        if (!range) {
            Prompt::beep();
            Prompt::message(QStringLiteral("This lottery is empty."));
            return;
        }
        // Begins at the first date of the lottery's range, so the user moves on from the oldest
        // drawing.
        DateConPrune->setDate(range->first);
        enablePruning(true);
    });
}

// Row 2 is "between", the one choice that needs a second date.
void frmPrune::popWhen_Change()
{
    const bool between = popWhen->currentIndex() == 2;
    labAnd->setVisible(between);
    DateConTo->setVisible(between);
}

void frmPrune::btnPrune_Action()
{
    GlobalModule::Trap("2E1", [&] {
        const QDate first = DateConPrune->date();
        // Read and passed on for each kind of span, but the question names it for "between" alone.
        const QDate second = DateConTo->date();
        const QString quoted = QLatin1Char('"') + popSelectLottery->currentText() + QLatin1Char('"');
        const QString firstText = GlobalModule::LongDate(first);
        QString question = QStringLiteral("Delete all records from ") + quoted;
        // Each case sets the span together with its wording, so the question describes the
        // deletion that will run. With "between", it reads: Delete all records from "name" between
        // first and second?
        LotteryMaintenance::PruneSpan span = LotteryMaintenance::PruneSpan::Before;
        switch (popWhen->currentIndex()) {
        case 1:
            span = LotteryMaintenance::PruneSpan::After;
            question += QStringLiteral(" after ") + firstText + QLatin1Char('?');
            break;
        case 2:
            span = LotteryMaintenance::PruneSpan::Between;
            question += QStringLiteral(" between ") + firstText + QStringLiteral(" and ") +
                        GlobalModule::LongDate(second) + QLatin1Char('?');
            break;
        // Row 0, "before": the span keeps its initial value and the question says "prior to".
        default:
            question += QStringLiteral(" prior to ") + firstText + QLatin1Char('?');
            break;
        }
        // The last point at which the user can back out: nothing has been changed so far, and the
        // window stays open.
        if (!Prompt::confirmDestructive(QStringLiteral("Prune Lottery"), question))
            return;
        // Uses the table found when the lottery was selected, while the question shows the name
        // from the pop-up. The two agree because a new selection looks the table up again.
        const LotteryMaintenance::Outcome outcome = LotteryMaintenance::Prune(Table, span, first, second);
        if (!outcome.ok) {
            // Nothing was deleted: the window stays with its choices.
            Prompt::message(outcome.error);
            return;
        }
        GlobalModule::DisplayMinorMsg(QStringLiteral("Lottery was pruned."));
        PopulateMain();
        close();
    });
}

void frmPrune::closeEvent(QCloseEvent *event)
{
    // Runs on closing without pruning too, so the main window's list is also rebuilt after Cancel.
    PopulateMain();
    MaintenanceWindow::closeEvent(event);
}
