/*
 * Builds the four tabs of the number check window and ties their state to the lottery chosen in
 * the picker. The constructor makes the pages first, then connects their widgets, fills the picker
 * and runs the selection handler once to set the starting state. Choosing a lottery copies its row
 * into Tablename, NumbersDrawn, NumbersPlayed, LotteryType and LotterySettings. The settings page,
 * the rules handed to a check and the values stored on closing are worked out from those fields
 * together with the controls, so the fields must be set before any of these are used.
 */
#include "tools/ui/frmCheckNumbers.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/LotteryLists.h"
#include "core/ReportLineModel.h"
#include "core/ui/CloseItem.h"
#include "core/ui/DateControl.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/Picture.h"
#include "core/ui/ReportLineView.h"
#include "core/ui/WindowRegistry.h"
#include "info/ui/TextFileDrop.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"
#include "tools/CheckDrawings.h"
#include "tools/CheckLottery.h"
#include "tools/CheckSettings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

namespace {

const QString kCheckHelpPage = QStringLiteral("06-Utilities/02-Check Numbers.html");

QPushButton *checkButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    // In a dialog, Qt makes push buttons auto-default and Enter may press one of them; this keeps
    // Enter from starting an action unasked.
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

// Load, Clear and Paste under a text area; `number` tells the two areas' buttons apart.
std::tuple<QPushButton *, QPushButton *, QPushButton *> inputButtons(QWidget *page, int number)
{
    // The number is appended to the object name after creation, so "btnLoad" with number 2 becomes
    // "btnLoad2", matching the member that holds the button.
    const auto make = [&](const char *name, const char *caption, const char *tip) {
        auto *b = checkButton(page, "", QString::fromLatin1(caption), QString::fromLatin1(tip));
        b->setObjectName(QString::fromLatin1(name) + QString::number(number));
        return b;
    };
    // Callers unpack this with std::tie, so the order load, clear, paste is part of the contract.
    // All three have the same type, and a swap would compile without complaint.
    return {make("btnLoad", "Load", "Load text file"), make("btnClear", "Clear", "Clear input box"),
            make("btnPaste", "Paste", "Paste from Clipboard")};
}

QLabel *checkLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPlainTextEdit *textArea(QWidget *parent, const char *name, const QString &tip)
{
    auto *area = new QPlainTextEdit(parent);
    area->setObjectName(QString::fromLatin1(name));
    area->setToolTip(tip);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lines wrap at the widget's width, so there is never anything to scroll to sideways.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return area;
}

// The row under a page's text area: its buttons spread over the width, the help button last.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons, QToolButton *help)
{
    // One stretch comes before the first button and one after each, so three buttons sit between
    // four equal gaps. The row has no parent yet; the page's column layout takes it over in
    // addLayout, and that also gives a parentless help button its parent.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget *b : buttons) {
        row->addWidget(b);
        row->addStretch(1);
    }
    row->addWidget(help);
    return row;
}

// One checkbox of the "Pick Games" group. The entry's place in the table is also its bit number in
// the betKinds masks that are read from and stored with the lottery's settings, so reordering
// entries would change what stored settings mean.
struct BetKind
{
    const char *caption;
    const char *tip;
    // The cell in the group's grid. It affects the layout only and may change freely, unlike the
    // entry's index.
    int row;
    int column;
};

// The bet kinds of the digit games, by index, where they stand in the "Pick Games" group.
const BetKind kBetKinds[10] = {
    {"Straight", "All numbers match, in order", 0, 0},
    {"Box", "Any combination wins", 1, 0},
    {"Front Pair", "First two numbers drawn match first two numbers played", 0, 1},
    {"Back Pair", "Last two numbers drawn match last two numbers played", 1, 1},
    {"Split Pair", "First and last numbers match the first and last numbers played", 2, 1},
    {"Exact 1", "Any one number matches in exact position", 0, 2},
    {"Exact 2", "Any two numbers matches in exact positions", 1, 2},
    {"Exact 3", "Any three numbers matches in exact positions", 2, 2},
    {"First 3, any order", "First three numbers drawn match the first three numbers played, any order", 3, 2},
    {"Last 3, any order", "Last three numbers drawn match the last three numbers played, any order", 4, 2},
};

} // namespace

// The handlers are connected as member function pointers, which is why the class works without
// Q_OBJECT. The constructor and destructor both need Worker as a complete type for the unique_ptr
// member, while the header only declares it.
frmCheckNumbers::frmCheckNumbers(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmCheckNumbers"));
    setWindowTitle(QStringLiteral("Check Numbers"));
    // With CustomizeWindowHint the title bar gets only the buttons named here, so the window can
    // be closed and minimized but has no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setMinimumSize(499, 370);
    resize(499, 370);

    labLottery = checkLabel(this, "labLottery", QString());
    QFont bold = labLottery->font();
    bold.setBold(true);
    labLottery->setFont(bold);

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    // The build functions assign the public widget members, so all four must have run before the
    // connections below use those pointers. The tabs appear in the order they are added.
    TabPanel1->addTab(buildDrawnPage(), QStringLiteral("Numbers Drawn"));
    TabPanel1->addTab(buildPlayedPage(), QStringLiteral("Your Numbers"));
    TabPanel1->addTab(buildSettingsPage(), QStringLiteral("Settings"));
    TabPanel1->addTab(buildResultsPage(), QStringLiteral("Results"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(21, 11, 20, 20);
    layout->setSpacing(4);
    layout->addWidget(labLottery);
    layout->addWidget(TabPanel1, 1);

    // The timer is only set up here. It starts with a check and stops in finishCheck, so an idle
    // window does not poll.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, &frmCheckNumbers::pollCheck);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this,
            &frmCheckNumbers::popSelectLottery_Change);
    connect(btnPopulate, &QPushButton::clicked, this, &frmCheckNumbers::btnPopulate_Action);
    connect(btnLoad2, &QPushButton::clicked, this, &frmCheckNumbers::btnLoad2_Action);
    connect(btnLoad1, &QPushButton::clicked, this, &frmCheckNumbers::btnLoad1_Action);
    // The pairs are matched by number: the buttons ending in 2 serve the drawn lines, those ending
    // in 1 the played lines.
    for (const auto &[clear, paste, area] : {std::tuple{btnClear2, btnPaste2, txtNumbersDrawn},
                                             std::tuple{btnClear1, btnPaste1, txtNumbersPlayed}}) {
        // The lambdas outlive this loop, so they capture a copy of the pointer. The area is also
        // the connection's context object, which ends the connection when the area is destroyed.
        QPlainTextEdit *target = area;
        connect(clear, &QPushButton::clicked, target, [target] {
            target->clear();
            target->setFocus();
        });
        connect(paste, &QPushButton::clicked, target,
                [target] { target->setPlainText(QGuiApplication::clipboard()->text()); });
    }
    AcceptTextFileDrops(txtNumbersPlayed, [this](const QString &path) { txtNumbersPlayed_DropObject(path); });
    connect(btnCheck, &QPushButton::clicked, this, &frmCheckNumbers::btnCheck_Action);
    connect(btnStop, &QPushButton::clicked, this, &frmCheckNumbers::btnStop_Action);
    connect(btnSave, &QPushButton::clicked, this, &frmCheckNumbers::btnSave_Action);
    connect(btnPrint, &QPushButton::clicked, this, &frmCheckNumbers::btnPrint_Action);
    connect(btnCopy, &QPushButton::clicked, this, &frmCheckNumbers::btnCopy_Action);
    BindCloseItem(this);

    // The chooser starts at its placeholder: no lottery, so the inputs wait for one.
    popSelectLottery->fill();
    // Called directly so that the disabled starting state is set whether or not filling the picker
    // changed its index.
    popSelectLottery_Change();
}

// Closing during a check stops it and waits for the worker to end.
frmCheckNumbers::~frmCheckNumbers() = default;

// Registers a factory under the window's object name. No window exists until the lambda is called,
// and each call makes a new one without a parent.
void frmCheckNumbers::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCheckNumbers"), [] { return new frmCheckNumbers; });
}

// Makes the help button of one page and records it in bevHelp; the index must be 0 to 3, one for
// each tab. The button has no parent, so the caller has to put it into a layout that belongs to
// the page. All four open the same help page.
QToolButton *frmCheckNumbers::helpButton(int index)
{
    auto *help = new QToolButton;
    help->setObjectName(QStringLiteral("bevHelp%1").arg(index));
    help->setToolTip(QStringLiteral("Invoke help system"));
    help->setIcon(HelpPicture());
    help->setIconSize(QSize(20, 20));
    help->setFixedSize(26, 26);
    help->setFocusPolicy(Qt::NoFocus);
    connect(help, &QToolButton::clicked, this, [] { GlobalModule::InvokeHelp(kCheckHelpPage); });
    bevHelp[index] = help;
    return help;
}

// Like the other build functions, returns a page without a parent; addTab takes ownership of it.
QWidget *frmCheckNumbers::buildDrawnPage()
{
    auto *page = new QWidget;
    popSelectLottery = new popSelAllLottery(page);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setMinimumWidth(280);
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(checkLabel(page, "StaticText2", QStringLiteral("Numbers Drawn from")));
    chooser->addWidget(popSelectLottery, 1);

    const auto dateField = [page](const char *name, const QString &tip) {
        auto *field = new DateControl(page);
        field->setObjectName(QString::fromLatin1(name));
        field->setToolTip(tip);
        field->setCalendarPopup(true);
        field->setMinimumWidth(115);
        return field;
    };
    dateStart = dateField("dateStart", QStringLiteral("Select starting date"));
    dateEnd = dateField("dateEnd", QStringLiteral("Select ending date"));
    btnPopulate = checkButton(page, "btnPopulate", QStringLiteral("Populate"),
                              QStringLiteral("Populate input box with drawings from the database"));
    auto *range = new QHBoxLayout;
    range->addWidget(checkLabel(page, "StaticText3", QStringLiteral("from")));
    range->addWidget(dateStart);
    range->addWidget(checkLabel(page, "StaticText4", QStringLiteral("to")));
    range->addWidget(dateEnd);
    range->addStretch(1);
    range->addWidget(btnPopulate);

    txtNumbersDrawn =
        textArea(page, "txtNumbersDrawn", QStringLiteral("Load, paste or select the numbers drawn"));
    // The suffix 2 marks the buttons of the drawn lines. The played lines use 1 although their tab
    // comes second.
    std::tie(btnLoad2, btnClear2, btnPaste2) = inputButtons(page, 2);
    QToolButton *help = helpButton(0);
    help->setToolTip(QStringLiteral("Invoke hellp system"));

    auto *column = new QVBoxLayout(page);
    column->addLayout(chooser);
    column->addLayout(range);
    column->addWidget(txtNumbersDrawn, 1);
    column->addLayout(buttonRow({btnLoad2, btnClear2, btnPaste2}, help));
    return page;
}

// Nothing here depends on the lottery: the played lines are left in place when another one is
// chosen, while the drawn lines are cleared.
QWidget *frmCheckNumbers::buildPlayedPage()
{
    auto *page = new QWidget;
    labNumbersPlayed = checkLabel(page, "labNumbersPlayed",
                                  QStringLiteral("Enter the Numbers You Played (separated by dashes):"));
    txtNumbersPlayed =
        textArea(page, "txtNumbersPlayed", QStringLiteral("Load, paste or type the numbers you played"));
    std::tie(btnLoad1, btnClear1, btnPaste1) = inputButtons(page, 1);

    auto *column = new QVBoxLayout(page);
    column->addWidget(labNumbersPlayed);
    column->addWidget(txtNumbersPlayed, 1);
    column->addLayout(buttonRow({btnLoad1, btnClear1, btnPaste1}, helpButton(1)));
    return page;
}

// Holds the settings of both game families. Only one group applies to a lottery, and
// showPickSettings or showLottoSettings switches between them. The match list stays empty here
// because its length depends on how many numbers the lottery draws.
QWidget *frmCheckNumbers::buildSettingsPage()
{
    auto *page = new QWidget;
    groupLotto = new QGroupBox(QStringLiteral("Lotto and Keno Games"), page);
    groupLotto->setObjectName(QStringLiteral("groupLotto"));
    labLotto = checkLabel(groupLotto, "labLotto", QStringLiteral("Report drawings where at least"));
    popMatch = new QComboBox(groupLotto);
    popMatch->setObjectName(QStringLiteral("popMatch"));
    popMatch->setMinimumWidth(67);
    labLotto2 = checkLabel(groupLotto, "labLotto2", QStringLiteral("numbers match"));
    auto *sentence = new QHBoxLayout(groupLotto);
    sentence->addWidget(labLotto);
    sentence->addWidget(popMatch);
    sentence->addWidget(labLotto2);
    sentence->addStretch(1);

    group34 = new QGroupBox(QStringLiteral("Pick Games"), page);
    group34->setObjectName(QStringLiteral("group34"));
    auto *grid = new QGridLayout(group34);
    // The loop index ties each checkbox to its table entry and to its bit in the mask.
    for (int i = 0; i < 10; ++i) {
        const BetKind &kind = kBetKinds[i];
        chk34[i] = new QCheckBox(QString::fromLatin1(kind.caption), group34);
        chk34[i]->setObjectName(QStringLiteral("chk34_%1").arg(i));
        chk34[i]->setToolTip(QString::fromLatin1(kind.tip));
        grid->addWidget(chk34[i], kind.row, kind.column);
    }
    // A mark for the time before a lottery is chosen; choosing one replaces it with the stored
    // bits or clears it.
    chk34[0]->setChecked(true);
    grid->setColumnStretch(2, 1);

    chkNoWins = new QCheckBox(QStringLiteral("Report drawings with matching numbers only"), page);
    chkNoWins->setObjectName(QStringLiteral("chkNoWins"));
    // Neither group applies until the type of the lottery is known.
    groupLotto->setEnabled(false);
    group34->setEnabled(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(chkNoWins);
    bottom->addStretch(1);
    bottom->addWidget(helpButton(2));
    auto *column = new QVBoxLayout(page);
    column->addWidget(groupLotto);
    column->addWidget(group34);
    column->addStretch(1);
    column->addLayout(bottom);
    return page;
}

// Starts in the state without a report and without a check: Stop, the list and the report's
// commands are off, and the progress row is hidden.
QWidget *frmCheckNumbers::buildResultsPage()
{
    auto *page = new QWidget;
    btnCheck =
        checkButton(page, "btnCheck", QStringLiteral("Check"), QStringLiteral("Check for winning numbers"));
    labCheck = checkLabel(page, "labCheck", QStringLiteral("for Winning Numbers"));
    btnStop = checkButton(page, "btnStop", QStringLiteral("Stop"), QStringLiteral("Stop the check"));
    btnStop->setEnabled(false);
    auto *checkRow = new QHBoxLayout;
    checkRow->addWidget(btnCheck);
    checkRow->addWidget(labCheck);
    checkRow->addStretch(1);
    checkRow->addWidget(btnStop);

    labProgress = checkLabel(page, "labProgress", QStringLiteral("Progress:"));
    ProgressBar1 = new QProgressBar(page);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A placeholder range. Each check sets the maximum to its number of drawn lines.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    for (QWidget *w : {static_cast<QWidget *>(labProgress), static_cast<QWidget *>(ProgressBar1)}) {
        // Hidden between checks, without moving the report up and down.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        w->hide();
    }
    labReportSize = checkLabel(page, "labReportSize", QString());
    auto *progressRow = new QHBoxLayout;
    progressRow->addWidget(labProgress);
    progressRow->addWidget(ProgressBar1, 1);
    progressRow->addWidget(labReportSize);

    txtResults = new ReportLineView(page);
    txtResults->setObjectName(QStringLiteral("txtResults"));
    txtResults->setToolTip(QStringLiteral("Winning results"));
    txtResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The view is the model's parent and deletes it, so m_results stays valid as long as
    // txtResults does.
    m_results = new ReportLineModel(txtResults);
    txtResults->setLineModel(m_results);
    btnSave = checkButton(page, "btnSave", QStringLiteral("Save"), QStringLiteral("Save results to file"));
    btnPrint = checkButton(page, "btnPrint", QStringLiteral("Print"), QStringLiteral("Print report"));
    btnCopy =
        checkButton(page, "btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy results to Clipboard"));
    // The same four widgets that showReport switches; keep the two lists in step.
    for (QWidget *w : {static_cast<QWidget *>(txtResults), static_cast<QWidget *>(btnSave),
                       static_cast<QWidget *>(btnPrint), static_cast<QWidget *>(btnCopy)})
        w->setEnabled(false);

    auto *column = new QVBoxLayout(page);
    column->addLayout(checkRow);
    column->addLayout(progressRow);
    column->addWidget(txtResults, 1);
    column->addLayout(buttonRow({btnSave, btnPrint, btnCopy}, helpButton(3)));
    return page;
}

// The picker's first choice is told apart by its text, not by its index, so it must show exactly
// the string that LotteryPlaceholder returns.
bool frmCheckNumbers::lotteryChosen() const
{
    return popSelectLottery->currentText() != GlobalModule::LotteryPlaceholder();
}

bool frmCheckNumbers::digitGame() const
{
    return GlobalModule::IsDigitGame(LotteryType);
}

// Switches what needs a chosen lottery. The dates and Populate are left out because they also need
// the lottery to have drawings, and the report's buttons because they follow the report.
void frmCheckNumbers::enableInputs(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtNumbersDrawn, btnLoad2, btnClear2, btnPaste2,
                                                       labNumbersPlayed, txtNumbersPlayed, btnLoad1,
                                                       btnClear1, btnPaste1, btnCheck, labCheck, chkNoWins})
        w->setEnabled(enabled);
}

// Brings the window in line with the picker. There are three outcomes: the placeholder turns the
// inputs off, a row that CheckLottery refuses does the same and tells the user why, and a valid
// row is taken into the fields and shown. An exception thrown inside goes to the enclosing Trap.
void frmCheckNumbers::popSelectLottery_Change()
{
    GlobalModule::Trap("197", [&] {
        if (!lotteryChosen()) {
            labLottery->clear();
            enableInputs(false);
            for (QWidget *w : std::initializer_list<QWidget *>{dateStart, dateEnd, btnPopulate})
                w->setEnabled(false);
            return;
        }
        const QString name = popSelectLottery->currentText();
        labLottery->setText(name);
        Database &db = GlobalModule::Connection();
        QString refusal;
        const std::optional<CheckLottery> lottery = CheckLottery::Load(db, name, &refusal);
        if (!lottery) {
            // Nothing of the refused row is taken, and the settings of the lottery chosen
            // before are not stored under it when the window closes.
            Tablename.clear();
            enableInputs(false);
            for (QWidget *w : std::initializer_list<QWidget *>{dateStart, dateEnd, btnPopulate})
                w->setEnabled(false);
            Prompt::message(refusal);
            return;
        }
        enableInputs(true);
        // These five assignments must come before digitGame() and the two show functions, which
        // read the fields and would otherwise work with the previous lottery.
        Tablename = lottery->table;
        NumbersDrawn = lottery->numbersDrawn;
        NumbersPlayed = lottery->numbersPlayed;
        LotteryType = lottery->lotteryType;
        LotterySettings = lottery->settings;

        if (digitGame())
            showPickSettings();
        else
            showLottoSettings();
        // Despite its name, noWins set means that only drawings with matching numbers are
        // reported; a check passes this mark on as winsOnly. It applies to both game families, so
        // it is set here and not in the show functions.
        chkNoWins->setChecked(CheckSettings::Read(LotterySettings, LotteryType).noWins);

        QString error;
        // Two kinds of absence are kept apart: an empty optional is a failed query with its text
        // in error, while an invalid date means the lottery simply has no drawings.
        const std::optional<QDate> latest = CheckDrawings::LatestDay(db, Tablename, &error);
        if (!latest)
            throw KeyNotFoundException(error.toStdString());
        const bool hasDrawings = latest->isValid();
        for (QWidget *w : std::initializer_list<QWidget *>{dateStart, dateEnd, btnPopulate})
            w->setEnabled(hasDrawings);
        if (hasDrawings) {
            // Both ends start at the latest drawing, so Populate at first fetches a single day.
            // Equal dates are accepted there; only a start after the end is refused.
            dateStart->setDate(*latest);
            dateEnd->setDate(*latest);
        } else {
            Prompt::beep();
            Prompt::message(QStringLiteral("This lottery has no data."));
        }
    });
}

// Shows the stored bet kinds of a digit game and turns the lotto group off.
void frmCheckNumbers::showPickSettings()
{
    const CheckSettings settings = CheckSettings::Read(LotterySettings, LotteryType);
    group34->setEnabled(true);
    for (int i = 0; i < 10; ++i) {
        // Bit i belongs to the checkbox at index i. A mask of 5 is binary 101, which ticks index
        // 0, "Straight", and index 2, "Front Pair".
        chk34[i]->setChecked((settings.betKinds >> i) & 1u);
        // "Exact 3" and the two three-digit kinds belong to Pick 4; elsewhere they keep their mark.
        chk34[i]->setEnabled(i < 7 || LotteryType == 4);
    }
    // The drawn lines and the report belong to the lottery chosen before. Keeping them would check
    // or save them under the new name.
    txtNumbersDrawn->clear();
    showReport(nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{groupLotto, labLotto, labLotto2, popMatch})
        w->setEnabled(false);
}

// The counterpart for lotto and keno games: clears and disables the bet kinds and rebuilds the
// list of match counts.
void frmCheckNumbers::showLottoSettings()
{
    group34->setEnabled(false);
    for (QCheckBox *box : chk34) {
        box->setEnabled(false);
        // The marks are removed as well as disabled, because rules() looks at the marks alone. A
        // lotto check therefore carries no bet kinds.
        box->setChecked(false);
    }
    txtNumbersDrawn->clear();
    showReport(nullptr);
    // Enabling the group is not enough: showPickSettings disabled the children one by one, and Qt
    // keeps an explicitly disabled child off when its parent is enabled.
    for (QWidget *w : std::initializer_list<QWidget *>{groupLotto, labLotto, labLotto2, popMatch})
        w->setEnabled(true);
    // The row is always one less than the count it stands for. A lottery that draws 6 numbers gets
    // the rows 0 to 5 for the counts 1 to 6, so a stored index of 2 means at least 3.
    popMatch->clear();
    for (int n = 1; n <= NumbersDrawn; ++n)
        popMatch->addItem(QString::number(n));
    // A stored minimum beyond the lottery's numbers (it draws fewer now) asks for them all.
    const int index = CheckSettings::Read(LotterySettings, LotteryType).matchIndex;
    // With 5 numbers drawn and a stored index of 5, min(5, 4) selects row 4, the count 5. An empty
    // list gives -1, which Qt takes as no selection.
    popMatch->setCurrentIndex(std::min(index, int(popMatch->count()) - 1));
}

// Takes a snapshot of the lottery's fields and the settings controls by value, so later changes in
// the window do not reach a check already running.
CheckRules frmCheckNumbers::rules() const
{
    CheckRules r;
    r.lotteryType = LotteryType;
    r.numbersDrawn = NumbersDrawn;
    r.numbersPlayed = NumbersPlayed;
    // The text of the row is the count itself, so no offset is needed here. An empty list has an
    // empty text, which toInt turns into 0.
    r.minimum = popMatch->currentText().toInt();
    // The reverse of showPickSettings: "Straight" and "Box" ticked give 1 | 2 = 3. A ticked box
    // counts even while it is disabled.
    for (int i = 0; i < 10; ++i)
        r.betKinds |= chk34[i]->isChecked() ? 1u << i : 0u;
    return r;
}

// The settings are read from the controls before the base class handles the close.
void frmCheckNumbers::closeEvent(QCloseEvent *event)
{
    Event_Close();
    ToolWindow::closeEvent(event);
}

// Stores the settings as the controls show them, under the lottery chosen at the moment of
// closing. Without a chosen lottery nothing is written.
void frmCheckNumbers::Event_Close()
{
    GlobalModule::Trap("198", [&] {
        // Starts from the stored value and overwrites only what the window edits, then packs the
        // result again for the same lottery type.
        CheckSettings settings = CheckSettings::Read(LotterySettings, LotteryType);
        settings.noWins = chkNoWins->isChecked();
        if (!lotteryChosen())
            return;
        // The row index is stored, not the count: at least 3 matching numbers is stored as 2.
        settings.matchIndex = popMatch->currentIndex();
        settings.betKinds = rules().betKinds;
        // The settings are the user's convenience: a lottery deleted meanwhile, or a database
        // that refuses the write, is no reason to keep the window open.
        CheckLottery::StoreSettings(GlobalModule::Connection(), Tablename, settings.Value(LotteryType));
    });
}
