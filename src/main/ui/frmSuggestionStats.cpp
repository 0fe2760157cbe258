/*
 * Shows the statistics text of one suggestion and walks through the list it came from. ShowFor
 * builds the window, and Event_Open records the list's current row and the suggestion's text.
 * Previous and Next work out a target row from CurrentSuggestion and the list's present length,
 * then leave the move to stepTo, which selects the row, reads its text and refreshes buttons and
 * statistics. The list can change or vanish while the window is open, so its length is asked for
 * afresh through lastRow each time.
 */
#include "main/ui/frmSuggestionStats.h"

#include "core/ErrorReporting.h"
#include "core/ui/WindowRegistry.h"
#include "main/NumberSetStatistics.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Null again once the window is destroyed, so ShowFor then builds a new one.
QPointer<frmSuggestionStats> openSuggestionStats;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip, int left)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setToolTip(tip);
    result->setGeometry(left, 399, 80, 20);
    result->setAutoDefault(false);
    return result;
}

} // namespace

// The arguments count only when a window is built; an open one keeps its own game, list and
// suggestion.
frmSuggestionStats *frmSuggestionStats::ShowFor(const Game &game, const QString &suggestion,
                                                QAbstractItemView *list)
{
    if (!openSuggestionStats) {
        openSuggestionStats = new frmSuggestionStats(game, list);
        openSuggestionStats->Event_Open(suggestion);
    }
    WindowRegistry::bringToFront(openSuggestionStats);
    return openSuggestionStats;
}

frmSuggestionStats::frmSuggestionStats(const Game &game, QAbstractItemView *list)
    : SheetWindow(list ? list->window() : nullptr, QStringLiteral("Suggestion Statistics"), 320, 440),
      m_game(game), m_list(list)
{
    setObjectName(QStringLiteral("frmSuggestionStats"));

    Label1 = new QLabel(QStringLiteral("Suggestion Statistics"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(20, 14, 225, 20);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    txtStats = new QTextEdit(this);
    txtStats->setObjectName(QStringLiteral("txtStats"));
    txtStats->setGeometry(20, 46, 280, 336);
    txtStats->setReadOnly(true);
    txtStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    btnPrev = button(this, "btnPrev", QStringLiteral("Previous"),
                     QStringLiteral("Analyze previous suggestion"), 20);
    // Both step buttons start disabled, until Event_Open knows the current row and calls
    // updateButtons.
    btnPrev->setEnabled(false);
    btnClose = button(this, "btnClose", QStringLiteral("Close"), QStringLiteral("Close window"), 120);
    btnNext = button(this, "btnNext", QStringLiteral("Next"), QStringLiteral("Analyze next suggestion"), 220);
    btnNext->setEnabled(false);

    connect(btnPrev, &QPushButton::clicked, this, &frmSuggestionStats::btnPrev_Action);
    connect(btnClose, &QPushButton::clicked, this, &frmSuggestionStats::btnClose_Action);
    connect(btnNext, &QPushButton::clicked, this, &frmSuggestionStats::btnNext_Action);
    // A new run or a returned edit changes the list under the window: the buttons follow
    // the list as it now stands.
    if (QAbstractItemModel *model = m_list ? m_list->model() : nullptr) {
        // These signals arrive after the model has changed, so rowCount is already the new one.
        // Only the buttons follow: CurrentSuggestion and the text shown stay as they were, even if
        // rows were inserted above.
        connect(model, &QAbstractItemModel::rowsInserted, this, &frmSuggestionStats::updateButtons);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &frmSuggestionStats::updateButtons);
        connect(model, &QAbstractItemModel::modelReset, this, &frmSuggestionStats::updateButtons);
    }
    handleMenuClose();
}

void frmSuggestionStats::Event_Open(const QString &suggestion)
{
    GlobalModule::Trap("348", [&] {
        // The row is -1 without a list or a current row. Next then leads to row 0 and Previous
        // stays disabled.
        CurrentSuggestion = m_list ? m_list->currentIndex().row() : -1;
        SuggestedValue = suggestion;
        updateButtons();
        ShowStats();
    });
}

void frmSuggestionStats::ShowStats()
{
    txtStats->clear();
    if (!SuggestedValue.isEmpty()) // no row chosen: nothing to describe
        txtStats->setPlainText(NumberSetStatistics::SuggestionStatsText(m_game, SuggestedValue));
}

// Gives -1 for an empty list as well as for a missing list or model, so a result of 0 or more
// proves that m_list and its model can be used.
int frmSuggestionStats::lastRow() const
{
    return m_list && m_list->model() ? m_list->model()->rowCount() - 1 : -1;
}

// With CurrentSuggestion 7 and a list cut to 3 rows, last is 2: Previous is enabled and Next is
// not. With an empty list last is -1 and both are disabled.
void frmSuggestionStats::updateButtons()
{
    // Previous goes to the row before, or to the last row of a list that has shrunk.
    const int last = lastRow();
    btnPrev->setEnabled(last >= 0 && CurrentSuggestion > 0);
    btnNext->setEnabled(CurrentSuggestion < last);
}

// Uses m_list unchecked. Both callers pass a row between 0 and lastRow(), which is possible only
// while the list and its model exist.
void frmSuggestionStats::stepTo(int row)
{
    CurrentSuggestion = row;
    const QModelIndex index = m_list->model()->index(row, 0);
    m_list->setCurrentIndex(index);
    SuggestedValue = index.data().toString();
    updateButtons();
    ShowStats();
}

void frmSuggestionStats::btnPrev_Action()
{
    GlobalModule::Trap("349", [&] {
        const int last = lastRow();
        // Cuts the target to the end of a shrunken list: from row 7 with last 2, min(6, 2) goes to
        // row 2. An empty or missing list gives -1, and only the buttons are refreshed.
        const int row = std::min(CurrentSuggestion - 1, last);
        if (row >= 0)
            stepTo(row);
        else
            updateButtons();
    });
}

void frmSuggestionStats::btnNext_Action()
{
    GlobalModule::Trap("34A", [&] {
        const int last = lastRow();
        // From -1, the state with no row chosen, this gives row 0. If the list has meanwhile
        // become too short for the step, the statistics stay and only the buttons are updated.
        const int row = std::max(CurrentSuggestion + 1, 0);
        if (row <= last)
            stepTo(row);
        else
            updateButtons();
    });
}

void frmSuggestionStats::btnClose_Action()
{
    close();
}
