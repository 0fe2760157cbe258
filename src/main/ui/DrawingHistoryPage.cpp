/*
 * Lists the stored drawings of the chosen lottery and lets the user enter or delete one. setGame
 * fits the entry boxes to the game and loads the list, directly or, for a virtual lottery, through
 * a job that can be stopped; both ways end in showLoaded, which fills the model and offers the
 * next drawing date. m_selectedDate says which day is stored or deleted, and list, calendar and
 * date calculation set it through setSelectedDate. Changes to the boxes run ValidateInput, which
 * governs the Enter button and the statistics.
 */
#include "main/ui/DrawingHistoryPage.h"

#include "core/Connection.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/ui/CalendarWeek.h"
#include "core/ui/ExportRun.h"
#include "core/ui/WaitCursor.h"
#include "main/DrawingEntry.h"
#include "main/DrawingHistoryModel.h"
#include "main/DrawingStore.h"
#include "main/DrawingValidation.h"
#include "main/NextDrawingDate.h"
#include "main/NumberSetStatistics.h"
#include "main/ui/DefaultButton.h"
#include "main/ui/HelpButton.h"
#include "main/ui/MonthCalendar.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *pushButton(const char *name, const char *caption, const char *help, QWidget *parent)
{
    auto *button = new QPushButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(QLatin1String(help));
    return button;
}

// The record count behind the lottery's name in the heading.
QString recordCount(int rows)
{
    // The texts start with a space because they are appended directly to the lottery's name.
    if (rows == 0)
        return QStringLiteral(" (no records in the database)");
    if (rows == 1)
        return QStringLiteral(" (1 record)");
    return QStringLiteral(" (") + Format(rows, u"##,##0") + QStringLiteral(" records in the database)");
}

} // namespace

DrawingHistoryPage::DrawingHistoryPage(QWidget *parent)
    : QWidget(parent), m_history(new DrawingHistoryModel(this))
{
    setObjectName(QStringLiteral("DrawingHistoryPage"));
    labLottery = new QLabel(this);
    labLottery->setObjectName(QStringLiteral("labLottery"));
    QFont heading = labLottery->font();
    heading.setBold(true);
    heading.setPointSize(10);
    labLottery->setFont(heading);
    bevAlert = new QToolButton(this);
    bevAlert->setObjectName(QStringLiteral("bevAlert"));
    bevAlert->setText(QStringLiteral("!"));
    bevAlert->setFixedSize(22, 22);
    bevAlert->setFocusPolicy(Qt::NoFocus);
    bevAlert->setStyleSheet(QStringLiteral("QToolButton { color: red; font-weight: bold; }"));
    bevAlert->hide();
    btnStopGathering = pushButton("btnStopGathering", "Stop",
                                  "Stop gathering the drawings of the member lotteries", this);
    btnStopGathering->hide();
    // The run may be gone when the click arrives, since UpdateList and clearGame reset the
    // pointer.
    connect(btnStopGathering, &QPushButton::clicked, this, [this] {
        if (m_gathering)
            m_gathering->stop();
    });

    // The build steps create the widgets that layOut and setFocusOrder use, so those two come
    // last. ValidateInput needs widgets from more than one step (the boxes, the statistics pane
    // and the Enter button), so no box text may change before buildButtons has run.
    buildList();
    buildDateColumn();
    buildEntryGroup();
    buildButtons();
    layOut();
    setFocusOrder();
}

void DrawingHistoryPage::buildList()
{
    listLottery = new QTableView(this);
    listLottery->setObjectName(QStringLiteral("listLottery"));
    listLottery->setToolTip(QStringLiteral("Click on row to edit data"));
    listLottery->setModel(m_history);
    listLottery->setSelectionBehavior(QAbstractItemView::SelectRows);
    listLottery->setSelectionMode(QAbstractItemView::SingleSelection);
    listLottery->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLottery->setShowGrid(true);
    listLottery->setWordWrap(false);
    listLottery->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLottery->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Rows keep the newest-first order they are loaded in: a heading press never re-sorts.
    listLottery->setSortingEnabled(false);
    listLottery->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    listLottery->horizontalHeader()->setDefaultSectionSize(40);
    listLottery->horizontalHeader()->hide();
    // Fixed row heights keep a list of tens of thousands of drawings quick.
    listLottery->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    listLottery->verticalHeader()->setDefaultSectionSize(listLottery->fontMetrics().height() + 6);
    listLottery->verticalHeader()->hide();
    // A header can hide or size only sections that exist, so the model gets two blank headings
    // before columns 0 and 1 are set up.
    m_history->setHeadings({QString(), QString()});
    listLottery->setColumnHidden(0, true);
    listLottery->setColumnWidth(1, 130);
    connect(listLottery, &QTableView::clicked, this,
            [this](const QModelIndex &index) { listLottery_CellClick(index.row()); });
}

void DrawingHistoryPage::buildDateColumn()
{
    StaticText1 = new QLabel(QStringLiteral("Date of Drawing"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    txtDate = new QLineEdit(this);
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setAlignment(Qt::AlignCenter);
    txtDate->setReadOnly(true);
    txtDate->setToolTip(QStringLiteral("Click on date in Calendar to enter a date"));
    // The filter lets the page see a mouse press on the read-only field, which eventFilter answers
    // with a pointer to the calendar.
    txtDate->installEventFilter(this);
    calMain = new MonthCalendar(this);
    calMain->setObjectName(QStringLiteral("calMain"));
    calMain->setToolTip(QStringLiteral("Click to select date"));
    CalendarWeek::Apply(*calMain);
    calMain->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // A click on a day starts a fresh entry and empties the boxes, while a mere change of
    // selection moves the date and keeps what was typed.
    connect(calMain, &MonthCalendar::dayClicked, this, &DrawingHistoryPage::calMain_DayClicked);
    connect(calMain, &QCalendarWidget::selectionChanged, this, &DrawingHistoryPage::calMain_SelectionChanged);
    // No date until a lottery offers one or the user clicks one.
    calMain->setSelectionShown(false);
}

void DrawingHistoryPage::buildEntryGroup()
{
    groupEntry = new QGroupBox(QStringLiteral("Lottery Drawing Entry"), this);
    groupEntry->setObjectName(QStringLiteral("groupEntry"));
    auto *grid = new QGridLayout(groupEntry);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // The pattern also accepts an empty text, so a box can be cleared. It restrains typing only:
    // setText, as used for list rows and the clipboard, bypasses a validator.
    const auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int k = 0; k < DrawingEntry::BoxCount; ++k) {
        auto *label = new QLabel(QString::number(k + 1), groupEntry);
        label->setObjectName(QStringLiteral("labDraw"));
        label->setProperty("index", k);
        label->setAlignment(Qt::AlignCenter);
        auto *box = new QLineEdit(groupEntry);
        box->setObjectName(QStringLiteral("txtDraw"));
        box->setProperty("index", k);
        box->setAlignment(Qt::AlignCenter);
        // Two characters are the starting limit; setGame sets the game's own limit on the boxes it
        // uses. txtDraw_TextChange takes a box as full when its text reaches this length.
        box->setMaxLength(2);
        box->setValidator(digits);
        box->setFixedWidth(34);
        box->setToolTip(k == 0 ? QStringLiteral("Enter the numbers drawn")
                               : QStringLiteral("Enter the numbers drawn here"));
        // The index is captured by value, so each box reports its own position after the loop has
        // moved on.
        connect(box, &QLineEdit::textChanged, this, [this, k] { txtDraw_TextChange(k); });
        box->installEventFilter(this);
        // Eight boxes share a line, each below its label: k = 9 puts the label in grid row 2 and
        // the box in row 3, both in column 1.
        grid->addWidget(label, 2 * (k / 8), k % 8);
        grid->addWidget(box, 2 * (k / 8) + 1, k % 8);
        labDraw[k] = label;
        txtDraw[k] = box;
    }
    // Rows of hidden boxes take no room: keep the boxes in use together at the top.
    grid->setRowStretch(6, 1);

    groupStats = new QGroupBox(QStringLiteral("Drawing Statistics"), this);
    groupStats->setObjectName(QStringLiteral("groupStats"));
    groupStats->setEnabled(false);
    txtStats = new QTextEdit(groupStats);
    txtStats->setObjectName(QStringLiteral("txtStats"));
    // The statistics are shown, not typed: out of the Tab order, so that the number typed
    // after the last box and Return reach the form, and read-only for a click that copies.
    txtStats->setReadOnly(true);
    txtStats->setFocusPolicy(Qt::ClickFocus);
    txtStats->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each statistic stays on its line, label and value together; the box is wide enough for
    // all but the longest labels, which a wider window or the scroll bar shows whole.
    txtStats->setLineWrapMode(QTextEdit::NoWrap);
    txtStats->setMinimumWidth(
        txtStats->fontMetrics().horizontalAdvance(QStringLiteral("Harmonic Mean (Subcontrary): 00.000")) +
        txtStats->verticalScrollBar()->sizeHint().width() + 4 * txtStats->frameWidth() +
        2 * int(txtStats->document()->documentMargin()));
    // It scrolls: the height it would like takes no row from the list above, only what the
    // entry group beside it is given anyway.
    txtStats->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto *stats = new QVBoxLayout(groupStats);
    stats->addWidget(txtStats);
}

void DrawingHistoryPage::buildButtons()
{
    btnClear = pushButton("btnClear", "Clear", "Clear the number entry boxes", this);
    btnUpdate = pushButton("btnUpdate", "Update", "Update this lottery's drawings online", this);
    btnDeleteRecord = pushButton("btnDeleteRecord", "Delete", "Delete this record from the database", this);
    // Delete waits for a click on a list row, which shows a stored drawing. Enter waits until
    // ValidateInput finds all boxes in use filled.
    btnDeleteRecord->setEnabled(false);
    btnEnterNumbers = pushButton("btnEnterNumbers", "Enter", "Enter these numbers into the database", this);
    btnEnterNumbers->setEnabled(false);
    // The last box in use passes the focus on to this button, so it needs the filter that absorbs
    // a Tab typed right after the move.
    btnEnterNumbers->installEventFilter(this);
    btnParse = pushButton("btnParse", "Scrape", "Parse clipboard contents into entry boxes", this);
    bevHelp = CreateHelpButton(this, 0);

    connect(btnClear, &QPushButton::clicked, this, &DrawingHistoryPage::btnClear_Action);
    connect(btnUpdate, &QPushButton::clicked, this, &DrawingHistoryPage::btnUpdate_Action);
    connect(btnDeleteRecord, &QPushButton::clicked, this, &DrawingHistoryPage::btnDeleteRecord_Action);
    connect(btnEnterNumbers, &QPushButton::clicked, this, &DrawingHistoryPage::btnEnterNumbers_Action);
    connect(btnParse, &QPushButton::clicked, this, &DrawingHistoryPage::btnParse_Action);
}

void DrawingHistoryPage::layOut()
{
    auto *page = new QVBoxLayout(this);
    auto *headingLine = new QHBoxLayout;
    headingLine->addWidget(labLottery, 1);
    headingLine->addWidget(btnStopGathering);
    headingLine->addWidget(bevAlert);
    page->addLayout(headingLine);
    page->addWidget(listLottery, 1);

    // The nested layouts start without a parent and get one when they are added to another layout,
    // so each one created here has to be added before the method ends.
    auto *dateColumn = new QVBoxLayout;
    dateColumn->addWidget(StaticText1);
    dateColumn->addWidget(txtDate);
    dateColumn->addWidget(calMain);
    auto *groups = new QHBoxLayout;
    groups->addWidget(groupEntry);
    groups->addWidget(groupStats, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {btnClear, btnUpdate, btnDeleteRecord, btnEnterNumbers, btnParse})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(bevHelp);
    auto *entrySide = new QVBoxLayout;
    entrySide->addLayout(groups, 1);
    entrySide->addLayout(buttons);
    auto *lower = new QHBoxLayout;
    lower->addLayout(dateColumn);
    lower->addLayout(entrySide, 1);
    // The list and the part below it share the page's height about evenly.
    page->addLayout(lower, 1);
}

void DrawingHistoryPage::setFocusOrder()
{
    // The chain covers all the boxes, hidden ones too. Qt passes over hidden widgets when Tab is
    // pressed, so the order need not be rebuilt when another game uses more or fewer boxes.
    QList<QWidget *> order = {listLottery};
    for (QLineEdit *box : txtDraw)
        order << box;
    order << txtDate << calMain << btnClear << btnUpdate << btnDeleteRecord << btnEnterNumbers << btnParse;
    // setTabOrder links one pair at a time, so the pairs have to run from front to back to form a
    // single chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void DrawingHistoryPage::setGame(const Game &game)
{
    m_game = game;
    labLottery->setText(QStringLiteral("Loading data..."));
    // Only the catalogue's lotteries and virtual lotteries can be brought up to date online.
    btnUpdate->setEnabled(game.GameTableType == QLatin1String("D") ||
                          game.GameTableType == QLatin1String("V"));
    // The limits are in place before UpdateTab1 shows the boxes, so that a full box is recognised
    // by the new game's length from the first key on.
    const int limit = DrawingEntry::CharacterLimit(game);
    for (int k = 0; k < DrawingEntry::BoxesInUse(game); ++k)
        txtDraw[k]->setMaxLength(limit);
    UpdateTab1();
}

void DrawingHistoryPage::clearGame()
{
    // The run is dropped first: left alive, its completion handler could fill the list again for a
    // lottery that is no longer chosen.
    m_gathering.reset();
    btnStopGathering->hide();
    m_history->setDrawings({});
    labLottery->clear();
    // Emptying filled boxes also disables Enter and blanks the statistics, by way of textChanged
    // and ValidateInput.
    ClearDraws();
    setSelectedDate(QString());
}

DrawingHistoryPage::~DrawingHistoryPage() = default; // a gathering under way is stopped

int DrawingHistoryPage::NumberOfDrawings() const
{
    return m_history->rowCount();
}

QString DrawingHistoryPage::SelectedDate() const
{
    return m_selectedDate;
}

QString DrawingHistoryPage::earliestDrawingDate() const
{
    const int rows = m_history->rowCount();
    // Rows are kept newest first, so the last one holds the earliest date. Without rows the result
    // is an empty text.
    return rows > 0 ? m_history->drawing(rows - 1).date : QString();
}

void DrawingHistoryPage::UpdateTab1()
{
    GlobalModule::Trap("2CD", [&] {
        const int n = DrawingEntry::BoxesInUse(m_game);
        const QStringList labels = DrawingEntry::BoxLabels(m_game);
        const QStringList help = DrawingEntry::BoxHelpTexts(m_game);
        // The loop visits the unused boxes as well, to hide those that the former game showed. The
        // labels therefore need an entry for every box, while the help texts need one only for
        // each box in use.
        for (int k = 0; k < DrawingEntry::BoxCount; ++k) {
            labDraw[k]->setText(labels.at(k));
            labDraw[k]->setVisible(k < n);
            txtDraw[k]->setVisible(k < n);
            if (k < n)
                txtDraw[k]->setToolTip(help.at(k));
        }
        m_history->setHeadings(DrawingEntry::ListHeadings(m_game));
        // A header can lose hidden and width settings when its sections are rebuilt, so both are
        // applied again after the headings change.
        listLottery->setColumnHidden(0, true);
        listLottery->setColumnWidth(1, 130);
        listLottery->horizontalHeader()->show();
        UpdateList();
        // The boxes in use changed: the completeness test must see them.
        ValidateInput();
        txtDraw[0]->setFocus();
    });
}

void DrawingHistoryPage::UpdateList()
{
    GlobalModule::Trap("2CB", [&] {
        // A gathering under way would list what the tables held before this reload.
        m_gathering.reset();
        btnStopGathering->hide();
        // The list is emptied before loading, so a load that fails or is stopped leaves no rows of
        // the former state on view.
        m_history->setDrawings({});
        // For a virtual lottery the list may still be empty when this method returns;
        // drawingsGathered tells when it has been filled. The other lotteries are loaded before
        // the return.
        if (m_game.GameIsVL) {
            gatherVirtualLottery();
            return;
        }
        const WaitCursor wait;
        QString error;
        QStringList leftOut;
        auto drawings = DrawingStore::Load(m_game, &error, &leftOut);
        showLoaded(std::move(drawings), error, leftOut);
    });
}

void DrawingHistoryPage::showLoaded(std::optional<QList<StoredDrawing>> drawings, const QString &error,
                                    const QStringList &leftOut)
{
    // Entries that were left out are reported whether or not the load worked. An absent `drawings`
    // means the read failed, while an empty list is a valid result that shows as no records.
    if (!leftOut.isEmpty())
        Prompt::message(DrawingStore::LeftOutMessage(m_game.GameName, leftOut));
    if (!drawings) {
        labLottery->setText(m_game.GameName);
        Prompt::message(QStringLiteral("The drawings of ") + m_game.GameName +
                        QStringLiteral(" could not be read.\n\n") + error);
        return;
    }
    m_history->setDrawings(std::move(*drawings));
    labLottery->setText(m_game.GameName + recordCount(m_history->rowCount()));
    // The next date is worked out from row 0 of the model, so this has to follow setDrawings.
    CalcNextDwgDate();
    txtDraw[0]->setFocus();
}

void DrawingHistoryPage::gatherVirtualLottery()
{
    struct Loaded
    {
        std::optional<QList<StoredDrawing>> drawings;
        QString error;
        QStringList leftOut;
    };
    // Job and completion handler both hold this result, so it lives as long as either of them,
    // even if the page lets go of the run.
    auto loaded = std::make_shared<Loaded>();
    // Path and game are copied for the job, which then touches no member of the page. A change of
    // lottery meanwhile cannot alter what it reads.
    const QString path = GlobalModule::Connection().path();
    const Game game = m_game;
    const auto job = [path, game, loaded](StopToken &stop, const std::function<void(int)> &progress) {
        Database db;
        // The job opens a connection of its own from the path. If that fails, `drawings` stays
        // unset and the error text reaches the user through showLoaded, like any other failed
        // load.
        if (!db.Connect(path, false)) {
            loaded->error = db.ErrorMessage();
            return QString();
        }
        // The database gets the stop request as its reason to give up waiting, so that Stop need
        // not sit out a wait there.
        db.SetWaitGiveUp([&stop] { return stop.stopRequested(); });
        loaded->drawings = DrawingStore::Load(db, game, &loaded->error, &loaded->leftOut, progress);
        if (!loaded->drawings)
            stop.checkpoint(); // a gathering that failed after Stop was pressed was stopped
        return QString();
    };
    const auto done = [this, loaded](bool stopped, const QString &, std::exception_ptr error) {
        btnStopGathering->hide();
        // An exception is handled first, then a stop, and only then the result. After either of
        // the first two the list stays as empty as UpdateList left it, and only the heading
        // changes.
        if (error) {
            labLottery->setText(m_game.GameName);
            GlobalModule::ErrHandler(QStringLiteral("2CB"), error);
            return;
        }
        if (stopped) {
            labLottery->setText(m_game.GameName +
                                QStringLiteral(" (gathering stopped: choose the lottery again to list it)"));
            return;
        }
        // Noted before the list is handed over. The signal follows showLoaded, so its receivers
        // find the model already filled, and it is not sent when the load failed.
        const bool listed = loaded->drawings.has_value();
        showLoaded(std::move(loaded->drawings), loaded->error, loaded->leftOut);
        if (listed)
            Q_EMIT drawingsGathered();
    };
    // The run exists before its Stop button appears, so a click finds something to stop. As a
    // member it also ends with the page, which the completion handler points to.
    m_gathering = std::make_unique<ExportRun>();
    btnStopGathering->show();
    m_gathering->start(job, labLottery, done, QStringLiteral("Gathering the drawings of the member lotteries"));
}

void DrawingHistoryPage::CalcNextDwgDate()
{
    GlobalModule::Trap("2BD", [&] {
        // Row 0 is the newest drawing, from which the next drawing day is sought. An empty list
        // gives an invalid date and takes the branch below.
        const QDate next = m_history->rowCount() == 0
                                   ? QDate()
                                   : NextDrawingDate::After(m_history->drawing(0).date, m_game.GameDays);
        if (!next.isValid()) {
            // No drawing yet, or no weekday is a drawing day: there is no next drawing to
            // offer, so the user picks the date in the calendar. A date kept from the
            // lottery chosen before would store a drawing under a day this one never shows.
            setSelectedDate(QString());
            // The calendar marks no date at this point, so moving it to today does not make today
            // the page's date: calMain_SelectionChanged returns at once.
            DisplayCalendar(QDate());
            return;
        }
        setSelectedDate(GlobalModule::DateToDateString(next.month(), next.day(), next.year()));
        // Sent after m_selectedDate has been set, so a receiver that asks for SelectedDate gets
        // the new day.
        Q_EMIT nextDrawingDateChanged(next);
        DisplayCalendar(next);
    });
}

void DrawingHistoryPage::DisplayCalendar(const QDate &date)
{
    GlobalModule::Trap("2C0", [&] {
        calMain->setSpecialWeekdays(m_game.GameDays);
        // Without a date to offer, the calendar still opens at the current month.
        calMain->setSelectedDate(date.isValid() ? date : Clock::today());
    });
}

void DrawingHistoryPage::setSelectedDate(const QString &sqlDate)
{
    // The member is set before the calendar moves. Moving it can call calMain_SelectionChanged,
    // which comes back here only if its date text differs from m_selectedDate, and so the two do
    // not call each other endlessly.
    m_selectedDate = sqlDate;
    txtDate->setText(sqlDate.isEmpty() ? QString() : GlobalModule::SQLDateToPreferredDate(sqlDate));
    // The calendar marks the date that Enter uses, and none while there is none.
    const GlobalModule::SQLDateParts parts = GlobalModule::ReadSQLDate(sqlDate);
    const QDate date(parts.year, parts.month, parts.day);
    if (date.isValid())
        calMain->setSelectedDate(date);
    calMain->setSelectionShown(date.isValid());
}

void DrawingHistoryPage::calMain_SelectionChanged()
{
    // A date chosen in the calendar with the keyboard is the page's date, as a click is; a
    // calendar that marks no date has none to give.
    if (!calMain->selectionShown())
        return;
    const QDate date = calMain->selectedDate();
    const QString sqlDate = GlobalModule::DateToDateString(date.month(), date.day(), date.year());
    if (sqlDate != m_selectedDate)
        setSelectedDate(sqlDate);
}

void DrawingHistoryPage::ClearDraws()
{
    GlobalModule::Trap("2BB", [&] {
        // A box that held text calls txtDraw_TextChange when cleared, so the first one in use
        // already disables Enter. The focus stays put, because an empty text is shorter than any
        // limit above zero.
        for (QLineEdit *box : txtDraw)
            box->clear();
    });
}

QStringList DrawingHistoryPage::boxTexts() const
{
    QStringList texts;
    // Hidden boxes are included, so position k in the list is always box k; users of the list rely
    // on the game to know how many count.
    for (const QLineEdit *box : txtDraw)
        texts << box->text();
    return texts;
}

void DrawingHistoryPage::ValidateInput()
{
    GlobalModule::Trap("2D0", [&] {
        const int n = DrawingEntry::BoxesInUse(m_game);
        // Starting from n > 0 keeps a game without boxes from counting as complete, since the loop
        // would then find nothing missing.
        bool complete = n > 0;
        for (int k = 0; k < n; ++k)
            complete = complete && !txtDraw[k]->text().isEmpty();
        btnEnterNumbers->setEnabled(complete);
        // The pane is enabled or emptied first and filled afterwards. With a complete entry this
        // call only enables it, and ShowStats supplies the text.
        HideStats(complete);
        if (complete)
            ShowStats();
    });
}

void DrawingHistoryPage::ShowStats()
{
    // A text that could not be built leaves the pane as it was.
    const QString text = NumberSetStatistics::ShowStatsText(m_game, boxTexts());
    if (!text.isNull())
        txtStats->setPlainText(text);
}

void DrawingHistoryPage::HideStats(bool enabled)
{
    GlobalModule::Trap("015", [&] {
        // Nothing is hidden, despite the name: the pane stays visible and is greyed out and
        // emptied, or enabled with its text kept.
        groupStats->setEnabled(enabled);
        txtStats->setEnabled(enabled);
        if (!enabled)
            txtStats->clear();
    });
}

void DrawingHistoryPage::txtDraw_TextChange(int index)
{
    GlobalModule::Trap("2D4", [&] {
        // Validation comes first because it may enable the Enter button, and a disabled button
        // cannot take the focus that the last box passes on.
        ValidateInput();
        const QLineEdit *box = txtDraw[index];
        // With a limit of 2, typing "12" moves on after the second digit, while "7" stays until
        // the user presses Tab. Texts set by the program pass through here too, so filling boxes
        // from a list row can also move the focus.
        if (box->text().size() != box->maxLength())
            return;
        QWidget *next = index < DrawingEntry::BoxesInUse(m_game) - 1
                            ? static_cast<QWidget *>(txtDraw[index + 1])
                            : btnEnterNumbers;
        next->setFocus();
        // The target is remembered only if it really got the focus; otherwise a later Tab would be
        // swallowed although no move had taken place.
        m_autoMovedTo = next->hasFocus() ? next : nullptr;
    });
}

void DrawingHistoryPage::btnClear_Action()
{
    GlobalModule::Trap("2A7", [&] {
        ClearDraws();
        txtDraw[0]->setFocus();
    });
}

void DrawingHistoryPage::btnParse_Action()
{
    GlobalModule::Trap("2AD", [&] {
        const QStringList fields = DrawingEntry::ParseClipboard(QGuiApplication::clipboard()->text());
        // The position indexes the boxes directly, so ParseClipboard must not return more fields
        // than there are boxes. Boxes beyond the last field keep their text.
        for (qsizetype e = 0; e < fields.size(); ++e)
            txtDraw[e]->setText(fields.at(e));
    });
}

void DrawingHistoryPage::calMain_DayClicked(int day, int month, int year, int /*unused*/)
{
    GlobalModule::Trap("2B3", [&] {
        // The boxes are about to be emptied for a new entry, so there is no displayed record left
        // to delete.
        btnDeleteRecord->setEnabled(false);
        setSelectedDate(GlobalModule::DateToDateString(month, day, year));
        ClearDraws();
        txtDraw[0]->setFocus();
    });
}

void DrawingHistoryPage::listLottery_CellClick(int row)
{
    GlobalModule::Trap("2B6", [&] {
        if (row < 0 || row >= m_history->rowCount())
            return;
        const StoredDrawing &drawing = m_history->drawing(row);
        setSelectedDate(drawing.date);
        // The smaller count protects both sides: a stored drawing may have fewer or more numbers
        // than the game has boxes in use.
        const int k = std::min(DrawingEntry::BoxesInUse(m_game), int(drawing.numbers.size()));
        for (int i = 0; i < k; ++i)
            txtDraw[i]->setText(QString::number(drawing.numbers.at(i)));
        btnDeleteRecord->setEnabled(true);
    });
}

void DrawingHistoryPage::txtDate_MouseDown()
{
    Prompt::beep();
    Prompt::message(QStringLiteral("Please use the Calendar to select a date."));
}

void DrawingHistoryPage::showMessages(const QStringList &messages)
{
    // An empty list shows nothing, so callers can pass the result of a check without testing it
    // first.
    for (const QString &message : messages) {
        Prompt::beep();
        Prompt::message(message);
    }
}

void DrawingHistoryPage::SortNumbers()
{
    GlobalModule::Trap("2C8", [&] {
        // All texts are read and sorted before the first box is written, because each setText sets
        // off the change handler. The result needs an entry for every box, hidden ones included.
        const QStringList sorted = DrawingEntry::SortNumbers(m_game, boxTexts());
        for (int i = 0; i < DrawingEntry::BoxCount; ++i)
            txtDraw[i]->setText(sorted.at(i));
    });
}

bool DrawingHistoryPage::CheckNumberRange()
{
    return GlobalModule::Trap(
        "2BE",
        [&] {
            const QStringList messages = DrawingValidation::RangeMessages(m_game, boxTexts());
            if (messages.isEmpty())
                return true;
            showMessages(messages);
            Question question;
            question.title = QStringLiteral("Edit Lottery?");
            question.message = DrawingValidation::EditLotteryQuestion();
            question.icon = PromptIcon::Question;
            question.actionCaption = QStringLiteral("Yes");
            question.alternateCaption = QStringLiteral("No");
            // The check fails with either answer: opening the editor does not make the present
            // numbers valid, so the user has to press Enter again afterwards.
            if (Prompt::ask(question) == Answer::Action)
                Features::open(QStringLiteral("frmEditLottery"));
            return false;
        },
        false);
}

bool DrawingHistoryPage::CheckNumberDuplicates()
{
    return GlobalModule::Trap(
        "2BC",
        [&] {
            const QStringList messages = DrawingValidation::DuplicateMessages(m_game, boxTexts());
            showMessages(messages);
            return messages.isEmpty();
        },
        false);
}

void DrawingHistoryPage::btnEnterNumbers_Action()
{
    GlobalModule::Trap("2AB", [&] {
        // A virtual lottery shows drawings gathered from its member lotteries, so entry is refused
        // before anything is sorted or checked.
        if (m_game.GameIsVL) {
            Prompt::message(DrawingValidation::VirtualEntryRefusal());
            return;
        }
        bool ok = true;
        // Sorting rewrites the boxes, and the checks below read them afresh, so they judge the
        // numbers in the order in which they will be stored.
        if (GlobalModule::settings.AutoSort)
            SortNumbers();
        if (m_selectedDate.isEmpty() || txtDate->text().isEmpty()) {
            showMessages({DrawingValidation::DateMissingMessage()});
            ok = false;
        }
        // The call stands left of && so that it runs even when the date is missing. The checks up
        // to the duplicates all run, and the user sees every complaint in one go.
        ok = CheckNumberRange() && ok;
        const QStringList bonus = DrawingValidation::BonusBallMessages(m_game, boxTexts());
        showMessages(bonus);
        ok = ok && bonus.isEmpty();
        const bool distinct = CheckNumberDuplicates();
        // From here on order and short-circuit matter: the question about a future date is asked
        // only for a valid entry, and the drawing is stored only after consent. Any refusal keeps
        // the typed numbers in the boxes for correction.
        if (!ok || !distinct || !ConfirmFutureDate() || !PushToDatabase())
            return;
        ClearDraws();
        btnDeleteRecord->setEnabled(false);
        Q_EMIT historyChanged();
    });
}

bool DrawingHistoryPage::ConfirmFutureDate()
{
    // The date offered moves on from the newest drawing, past today too: a drawing stored
    // under a day still to come would stay until the user deletes it.
    const QDate day = QDate::fromString(m_selectedDate.left(10), Qt::ISODate);
    // Only the first ten characters, read as year-month-day, are compared, so a time behind them
    // plays no part. Today passes without a question, tomorrow does not.
    if (!day.isValid() || day <= Clock::today())
        return true;
    return Prompt::confirm(
        QStringLiteral("Drawing Date"),
        DrawingValidation::FutureDateQuestion(GlobalModule::DateStringToLongDate(m_selectedDate)));
}

bool DrawingHistoryPage::PushToDatabase()
{
    return GlobalModule::Trap(
        "2C5",
        [&] {
            QList<int> numbers;
            // Numbers are taken in box order and only from the boxes in use, so hidden boxes add
            // nothing to the stored drawing.
            for (int i = 0; i < DrawingEntry::BoxesInUse(m_game); ++i)
                numbers << SaturatedInt(Val(txtDraw[i]->text()));
            QString error;
            if (!DrawingStore::Replace(m_game, m_selectedDate, numbers, &error)) {
                Prompt::message(
                    QStringLiteral(
                        "The drawing could not be stored; the stored drawings are unchanged.\n\n") +
                    error);
                return false;
            }
            // The reload also offers the next drawing date, so after this call m_selectedDate may
            // no longer be the day just stored.
            UpdateList();
            return true;
        },
        false);
}

void DrawingHistoryPage::btnDeleteRecord_Action()
{
    GlobalModule::Trap("2AA", [&] {
        if (m_game.GameIsVL) {
            Prompt::message(DrawingValidation::VirtualDeleteRefusal());
            return;
        }
        Question question;
        question.title = QStringLiteral("Delete Record");
        question.message = QStringLiteral("Delete displayed record?");
        question.icon = PromptIcon::Caution;
        // No is the default button.
        question.actionCaption = QStringLiteral("No");
        question.alternateCaption = QStringLiteral("Yes");
        // The captions are swapped, which makes Yes the alternate answer. Comparing with that one
        // alone means any other outcome keeps the record.
        if (Prompt::ask(question) != Answer::Alternate)
            return;
        QString error;
        // Game and date pick the drawing to remove; numbers changed in the boxes since the row was
        // clicked make no difference.
        if (!DrawingStore::Remove(m_game, m_selectedDate, &error)) {
            Prompt::message(QStringLiteral("The drawing could not be deleted.\n\n") + error);
            return;
        }
        UpdateList();
        ClearDraws();
        btnDeleteRecord->setEnabled(false);
        // Sent after the reload, so receivers that ask this page for its drawings no longer find
        // the deleted one.
        Q_EMIT historyChanged();
    });
}

void DrawingHistoryPage::btnUpdate_Action()
{
    GlobalModule::Trap("2B2", [&] { Features::open(QStringLiteral("LotteryUpdate")); });
}

bool DrawingHistoryPage::eventFilter(QObject *watched, QEvent *event)
{
    // The press is not consumed: after the message it goes on to the usual handling.
    if (watched == txtDate && event->type() == QEvent::MouseButtonPress)
        txtDate_MouseDown();
    // While no automatic move is pending the pointer is null and matches no watched widget.
    if (watched == m_autoMovedTo && swallowTabAfterAutoMove(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool DrawingHistoryPage::swallowTabAfterAutoMove(QEvent *event)
{
    // A user who types a full number and then Tab, as in any form, means one step: the Tab
    // that follows the automatic move right away is that same step. Any other key or a change
    // of focus ends the wait.
    if (event->type() == QEvent::FocusOut) {
        m_autoMovedTo = nullptr;
        return false;
    }
    // Other events must not end the wait. The release of the digit key that filled the box, for
    // one, can arrive at the newly focused widget before the Tab does.
    if (event->type() != QEvent::KeyPress)
        return false;
    // Forgotten before the key is examined, so at most one Tab is swallowed: after "12" the first
    // Tab stays in the box just reached, and a second one moves on.
    m_autoMovedTo = nullptr;
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Shift+Tab asks to go back, which is not the step already taken, so it passes through along
    // with the Ctrl and Alt combinations.
    return key->key() == Qt::Key_Tab &&
           !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

void DrawingHistoryPage::keyPressEvent(QKeyEvent *event)
{
    // The Enter button is the page's default button: Return presses it while it is enabled.
    if (!pressDefaultButton(event, btnEnterNumbers))
        QWidget::keyPressEvent(event);
}
