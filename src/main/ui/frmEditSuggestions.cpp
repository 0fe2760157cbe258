/*
 * Lets the user edit a list of suggestions in a grid and hand it back. Retrieve fills the grid
 * from the list mainList() supplies and refills the two number lists on the Tools page. Cell
 * edits, added rows and deleted rows change the grid model, whose signals mark the edits as
 * pending in m_edits. Return goes through m_edits->apply() to returnSuggestions, which checks the
 * rows, composes them and emits suggestionsReturned; Close drops the pending edits first. A
 * file-level pointer keeps it to one editor at a time.
 */
#include "main/ui/frmEditSuggestions.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/Picture.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/UnappliedValues.h"
#include "core/ui/WindowRegistry.h"
#include "main/DrawingEntry.h"
#include "main/SuggestionEditing.h"
#include "main/SuggestionGridModel.h"
#include "platform/Prompt.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace {

// A QPointer turns null by itself when the window is destroyed, so nothing here has to clear it.
// As long as the object exists, even hidden, Open reuses it.
QPointer<frmEditSuggestions> openEditSuggestions;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip, int left,
                    int top)
{
    auto *result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setToolTip(tip);
    result->setGeometry(left, top, 80, 20);
    // In a dialog Qt lets Enter press an auto-default button. With that off, Enter meant for a
    // cell does not set off Return or Close this way.
    result->setAutoDefault(false);
    return result;
}

// A bevel button: a picture, no caption, never the keyboard focus. `fallback` stands in
// for a picture that is not shipped.
QToolButton *bevel(QWidget *parent, const char *name, const QString &picture, const QString &fallback,
                   const QString &tip, int left, int top)
{
    auto *result = new QToolButton(parent);
    result->setObjectName(QLatin1String(name));
    const QIcon icon = Picture(picture);
    if (icon.isNull())
        result->setText(fallback);
    else
        result->setIcon(icon);
    result->setToolTip(tip);
    // Without a focus policy a click leaves the keyboard focus where it was, for example in the
    // grid.
    result->setFocusPolicy(Qt::NoFocus);
    result->setGeometry(left, top, 28, 28);
    return result;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(left, top, 90, 22);
    return result;
}

QComboBox *popup(QWidget *parent, const char *name, int left, int top)
{
    auto *result = new QComboBox(parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(left, top, 80, 22);
    // These 100 entries, "0" to "99", are placeholders. The constructor's call of Retrieve
    // replaces them with the game's own numbers, and they remain only if Retrieve fails before it
    // gets that far.
    for (int i = 0; i <= 99; ++i)
        result->addItem(QString::number(i));
    return result;
}

} // namespace

// When an editor already exists, `game`, `suggestions` and `source` are ignored: it stays with the
// game and list it was opened for. A caller that needs another game must see the old editor gone
// first.
frmEditSuggestions *frmEditSuggestions::Open(QWidget *mainWindow, const Game &game,
                                             const QStringList &suggestions, Source source, bool *created)
{
    // Has to be read before the assignment below, after which the pointer is set in either case.
    const bool fresh = !openEditSuggestions;
    if (fresh)
        openEditSuggestions = new frmEditSuggestions(mainWindow, game, suggestions, std::move(source));
    if (created)
        *created = fresh;
    WindowRegistry::bringToFront(openEditSuggestions);
    return openEditSuggestions;
}

// Game and list are kept as copies, so the caller's own may change or go away while the window is
// open. What `source` captures, however, must outlive the window's use of it.
frmEditSuggestions::frmEditSuggestions(QWidget *mainWindow, const Game &game, const QStringList &suggestions,
                                       Source source)
    : SheetWindow(mainWindow, QStringLiteral("Edit Suggestions"), 440, 336), m_game(game),
      m_opened(suggestions), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmEditSuggestions"));

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    TabPanel1->setGeometry(20, 14, 400, 302);
    auto *suggestionsPage = new QWidget;
    auto *toolsPage = new QWidget;
    TabPanel1->addTab(suggestionsPage, QStringLiteral("Suggestions"));
    TabPanel1->addTab(toolsPage, QStringLiteral("Tools"));

    grid = new SuggestionGridModel(this);
    grid->setGrid({3, {}, {}}); // three empty columns until the first retrieval
    listSuggestions = new QTableView(suggestionsPage);
    listSuggestions->setModel(grid);
    listSuggestions->setObjectName(QStringLiteral("listSuggestions"));
    listSuggestions->setGeometry(10, 10, 376, 196);
    listSuggestions->setSelectionMode(QAbstractItemView::SingleSelection);
    listSuggestions->setSelectionBehavior(QAbstractItemView::SelectRows);
    listSuggestions->setShowGrid(true);
    listSuggestions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listSuggestions->verticalHeader()->hide();
    listSuggestions->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Columns as narrow as a two-digit number and its heading ("B1"), so a suggestion of
    // six numbers and two bonus numbers fits the list without scrolling.
    const int column = listSuggestions->fontMetrics().horizontalAdvance(QStringLiteral("B00")) + 14;
    // Minimum and default are the same, so a column can be widened but not narrowed further. If
    // "B00" measures 24 pixels, a column is 38 wide, and eight of them take 304 of the list's 376.
    listSuggestions->horizontalHeader()->setMinimumSectionSize(column);
    listSuggestions->horizontalHeader()->setDefaultSectionSize(column);
    // A cell opens on a double click, on a click when already selected, or on the platform's edit
    // key. Typing a digit does not open it, as AnyKeyPressed is not among the triggers.
    listSuggestions->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                     QAbstractItemView::EditKeyPressed);

    labRecordCount = new QLabel(QStringLiteral("0 suggestions shown."), suggestionsPage);
    labRecordCount->setObjectName(QStringLiteral("labRecordCount"));
    labRecordCount->setGeometry(10, 210, 250, 16);
    QFont italic = labRecordCount->font();
    italic.setItalic(true);
    italic.setPointSize(10);
    labRecordCount->setFont(italic);

    bevAdd = bevel(suggestionsPage, "bevAdd", QStringLiteral("Add"), QStringLiteral("+"),
                   QStringLiteral("Add suggestion"), 10, 238);
    bevDel = bevel(suggestionsPage, "bevDel", QStringLiteral("Delete"), QStringLiteral("\u2212"),
                   QStringLiteral("Delete suggestion"), 42, 238);
    // There is no row to delete until one is clicked; see listSuggestions_CellClick.
    bevDel->setEnabled(false);
    btnRetrieve = button(suggestionsPage, "btnRetrieve", QStringLiteral("Retrieve"),
                         QStringLiteral("Retrieve from Main Window"), 86, 242);
    btnReturn = button(suggestionsPage, "btnReturn", QStringLiteral("Return"),
                       QStringLiteral("Return to Main Window"), 172, 242);
    btnClose = button(suggestionsPage, "btnClose", QStringLiteral("Close"), QString(), 258, 242);
    QToolButton *help0 = bevel(suggestionsPage, "bevHelp1_0", QStringLiteral("question"), QStringLiteral("?"),
                               QStringLiteral("Invoke help system"), 358, 238);

    label(toolsPage, "StaticText1", QStringLiteral("Search for:"), 20, 20);
    popSearchFor = popup(toolsPage, "popSearchFor", 115, 20);
    label(toolsPage, "StaticText2", QStringLiteral("Replace with:"), 20, 52);
    popReplaceWith = popup(toolsPage, "popReplaceWith", 115, 52);
    btnSearchAndReplace = button(toolsPage, "btnSearchAndReplace", QStringLiteral("Search"),
                                 QStringLiteral("Start search and replace"), 210, 53);
    QToolButton *help1 =
        bevel(toolsPage, "bevHelp1_1", QStringLiteral("question"), QStringLiteral("?"), QString(), 358, 238);

    // Each call places its second widget right after its first, so the calls must follow the chain
    // from front to back. The two pages have a chain each.
    setTabOrder(btnRetrieve, btnReturn);
    setTabOrder(btnReturn, btnClose);
    setTabOrder(popSearchFor, popReplaceWith);
    setTabOrder(popReplaceWith, btnSearchAndReplace);

    connect(listSuggestions, &QTableView::clicked, this, &frmEditSuggestions::listSuggestions_CellClick);
    // The selection model exists only since setModel above. Giving the view another model later
    // would bring a new selection model, and this connection would have to be made again.
    connect(listSuggestions->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmEditSuggestions::DisplaySuggestionCount);
    connect(bevAdd, &QToolButton::clicked, this, &frmEditSuggestions::bevAdd_Action);
    connect(bevDel, &QToolButton::clicked, this, &frmEditSuggestions::bevDel_Action);
    connect(btnRetrieve, &QPushButton::clicked, this, &frmEditSuggestions::btnRetrieve_Action);
    connect(btnReturn, &QPushButton::clicked, this, &frmEditSuggestions::btnReturn_Action);
    connect(btnClose, &QPushButton::clicked, this, &frmEditSuggestions::btnClose_Action);
    connect(btnSearchAndReplace, &QPushButton::clicked, this,
            &frmEditSuggestions::btnSearchAndReplace_Action);
    connect(help0, &QToolButton::clicked, this, &frmEditSuggestions::bevHelp1_Action);
    connect(help1, &QToolButton::clicked, this, &frmEditSuggestions::bevHelp1_Action);
    handleMenuClose();

    // No fields are listed, so changes reach m_edits through the three grid connections below.
    // Picking a number on the Tools page is therefore not an edit. The last argument is the step
    // that apply() uses to hand the rows back.
    m_edits = new UnappliedValues(
        this, {}, [] { return QStringLiteral("The edits to the suggestions have not been returned to the Main Window."); },
        [this] { return returnSuggestions(); });
    // The lambdas use m_edits when a signal arrives, so it has to be created before the grid can
    // change under the user's hands.
    connect(grid, &QAbstractItemModel::dataChanged, this, [this] { m_edits->changedBeyondFields(); });
    connect(grid, &QAbstractItemModel::rowsInserted, this, [this] { m_edits->changedBeyondFields(); });
    connect(grid, &QAbstractItemModel::rowsRemoved, this, [this] { m_edits->changedBeyondFields(); });
    // Stays last: it uses the grid, the count label, Return, both number lists and m_edits.
    Retrieve();
}

// The source is asked anew on every call. Retrieve thus gets the main window's present list, and
// returnSuggestions takes its form from the list as it is at the moment of returning.
QStringList frmEditSuggestions::mainList() const
{
    return m_source ? m_source() : m_opened;
}

// Replaces the grid's contents without asking, so edits made since the last retrieval are lost.
void frmEditSuggestions::Retrieve()
{
    GlobalModule::Trap("1F3", [&] {
        const SuggestionEditing::Grid retrieved = SuggestionEditing::Retrieve(mainList(), m_game);
        grid->setGrid(retrieved);
        if (retrieved.cut)
            Prompt::message(SuggestionEditing::CutMessage());

        // The same character limit is given to NewRow in bevAdd_Action, so the entries offered
        // here and the added rows are made for one width.
        const int width = DrawingEntry::CharacterLimit(m_game);
        const QStringList items = SuggestionEditing::NumberItems(m_game, width);
        // Both lists get the same entries. Clearing comes first, or each retrieval would add them
        // once more.
        for (QComboBox *pop : {popSearchFor, popReplaceWith}) {
            pop->clear();
            pop->addItems(items);
        }
        // Starts with the first number to search for and the last as its replacement: 49 entries
        // give indexes 0 and 48. An empty list gives -1, which Qt takes as no current entry.
        popSearchFor->setCurrentIndex(0);
        popReplaceWith->setCurrentIndex(popReplaceWith->count() - 1);
        DisplaySuggestionCount();
    });
    // Follows the filling, so that the new contents, not the user, account for any change
    // signalled so far.
    m_edits->shown();
}

// Called after filling, adding and deleting, and also on a change of selection, whose signal
// arguments this slot does not take.
void frmEditSuggestions::DisplaySuggestionCount()
{
    GlobalModule::Trap("1F2", [&] {
        const int rows = grid->rowCount();
        labRecordCount->setText(SuggestionEditing::CountText(rows));
        // With no rows left the button is off, so an emptied grid cannot be sent back with it.
        btnReturn->setEnabled(rows > 0);
    });
}

void frmEditSuggestions::listSuggestions_CellClick()
{
    // The view emits clicked only for a valid cell, so a click on the empty area below the rows
    // does not enable Delete.
    bevDel->setEnabled(true);
}

void frmEditSuggestions::btnRetrieve_Action()
{
    // The message belongs to the button alone: the constructor calls Retrieve directly and opens
    // without it.
    Retrieve();
    Prompt::message(QStringLiteral("Suggestions have been retrieved from the Main Window."));
}

void frmEditSuggestions::btnReturn_Action()
{
    // Goes through m_edits and not straight to returnSuggestions, so the pending edits are settled
    // before close(). When the rows are refused, the window stays open with them for correction.
    if (m_edits->apply())
        close();
}

bool frmEditSuggestions::returnSuggestions()
{
    return GlobalModule::Trap(
        "1F0",
        [&] {
            // A reference into the model, not a copy: nothing may change the grid before Compose
            // has run.
            const QVector<QStringList> &rows = grid->rows();
            const int nof = grid->columns();
            // value(0) gives an empty string when the main list is empty, where at(0) would be out
            // of range.
            const auto form = SuggestionEditing::ReturnForm(mainList().value(0), m_game);
            // A number no playslip can carry, or a set that repeats one, is refused here, before
            // it reaches the main window.
            const QString problem = SuggestionEditing::NumberProblem(m_game, rows, nof, form);
            if (!problem.isEmpty()) {
                Prompt::message(problem);
                return false;
            }
            // The rows are emitted before the message, so a directly connected receiver has
            // already taken them when the user reads that they were returned.
            Q_EMIT suggestionsReturned(SuggestionEditing::Compose(rows, nof, form));
            Prompt::message(
                QStringLiteral("Suggestions (with your edits) have been returned to the Main Window."));
            // True lets the return count as done. A refusal above and a failure caught by Trap
            // both give false.
            return true;
        },
        false);
}

void frmEditSuggestions::btnClose_Action()
{
    // Must come before close(), which would otherwise ask about edits the user has just chosen to
    // leave behind.
    m_edits->dropped();
    close();
}

void frmEditSuggestions::btnSearchAndReplace_Action()
{
    GlobalModule::Trap("1F1", [&] {
        const QString search = popSearchFor->currentText();
        int count = 0;
        {
            // The inner block ends the wait cursor before the message opens, so the user answers
            // it with the normal cursor. This is why `count` is declared outside.
            const WaitCursor wait;
            count = grid->replace(search, popReplaceWith->currentText());
        }
        Prompt::message(SuggestionEditing::ReplacementReport(count));
    });
}

void frmEditSuggestions::bevAdd_Action()
{
    GlobalModule::Trap("1EE", [&] {
        // The new row takes its number of cells from the grid's present columns, so it fits
        // whatever the last retrieval set up.
        grid->appendRow(SuggestionEditing::NewRow(grid->columns(), DrawingEntry::CharacterLimit(m_game)));
        // Adding a row need not change the selection, so the count is refreshed here. Going from 0
        // rows to 1 also turns Return on again.
        DisplaySuggestionCount();
    });
}

void frmEditSuggestions::bevDel_Action()
{
    GlobalModule::Trap("1EF", [&] {
        const QModelIndexList selected = listSuggestions->selectionModel()->selectedRows();
        // Selection is by single whole rows, so there is at most one to remove. The button may be
        // enabled with nothing selected any more, hence the test.
        if (!selected.isEmpty())
            grid->removeRow(selected.first().row());
        // Another row has to be clicked before the next deletion, so a second press cannot take a
        // neighbour that has moved into the selection.
        bevDel->setEnabled(false);
        DisplaySuggestionCount();
    });
}

void frmEditSuggestions::bevHelp1_Action()
{
    // Both help buttons, one on each page, lead to this same topic.
    GlobalModule::InvokeHelp(QStringLiteral("02-Main Window/06-Edit Suggestions.html"));
}
