/*
 * Lets the user tick queued number sets and special marks, adjust the print position and send the
 * slips to a printer. Showing the window starts a short timer whose timeout runs Load, which reads
 * the queue file, the lottery and the slip definition in that order and then fills the controls.
 * The rest depends on m_slip: while it is empty, btnPrint_Action returns at once and storeNudge
 * writes nothing. The nudge goes from NUDGESETTINGS into the controls, from there into m_adjust
 * for printing, and back to the database on a reload or close if its text has changed.
 */
#include "playslips/ui/frmPrintPlayslip.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/Picture.h"
#include "core/ui/UpDownArrows.h"
#include "core/ui/WindowRegistry.h"
#include "platform/Database.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "playslips/PrintNudge.h"
#include "playslips/PrintQueue.h"
#include "playslips/SlipPrinting.h"
#include "playslips/ui/PaperDotPage.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One string serves as object name, registry key and opener key, so the opener in Register asks
// for the same window that the factory there creates.
const QString kPrintWindowName = QStringLiteral("frmPrintPlayslip");
const QString kPrintWindowTitle = QStringLiteral("Print Playslip");
// Special mark rows keep their position under this role in column 1. Load writes it and
// btnPrint_Action reads it, so both must use the same column.
constexpr int kPositionRole = Qt::UserRole;

template <typename T> T *printWindowControl(T *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// Column 0 holds only the tick box and column 1 the text; checkRow, setAllChecked and checkedRows
// rely on that split.
QTreeWidget *checkList(QWidget *parent, const char *name)
{
    auto *list = printWindowControl(new QTreeWidget(parent), name);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, 30);
    return list;
}

QTreeWidgetItem *checkRow(QTreeWidget *list, const QString &text, Qt::CheckState state)
{
    // The constructor already puts the row into the list, which then owns it. The calls below
    // therefore emit itemChanged unless the list's signals are blocked.
    auto *row = new QTreeWidgetItem(list);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, state);
    row->setText(1, text);
    return row;
}

// Each row whose state changes emits itemChanged, so for the games list the caption follows
// without a call from here. With three ticked rows, unticking all runs CalcGamesToPrint three
// times, with counts of 2, 1 and 0.
void setAllChecked(QTreeWidget *list, Qt::CheckState state)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        list->topLevelItem(i)->setCheckState(0, state);
}

// The rows come in list order, so sets are planned in the order of the queue. The pointers belong
// to the list and are dead after clearLists.
QList<QTreeWidgetItem *> checkedRows(const QTreeWidget *list)
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows << list->topLevelItem(i);
    }
    return rows;
}

// Cancelled is kept apart from Failed so that the caller stays silent when the user backs out and
// reports only real failures.
enum class SlipPrintout { Printed, Cancelled, Failed };

// The pages after the print dialog, in the printer's dots from the paper's corner, as many
// copies as the dialog asked for; a printer that stops on the way is Failed, with the reason.
SlipPrintout printSlips(const SlipPrintJob &job, const QList<SlipPage> &pages, QString &error)
{
    PaperDotPage page;
    if (!page.begin())
        return SlipPrintout::Cancelled;
    // Resolution and page offset are read only after begin has succeeded, so the frame fits the
    // printer that will really be used.
    const SlipPrintLayout::DotFrame dots =
        SlipPrinting::frame(GlobalModule::settings, job.nudge, page.horizontalResolution(), page.verticalResolution(),
                            page.pageLeft(), page.pageTop());
    // The whole run of pages is repeated, not each page: pages A and B with two copies come out as
    // A, B, A, B.
    QList<SlipPage> copies;
    for (int c = 0; c < page.copies(); ++c)
        copies << pages;
    const bool drawn = SlipPrinting::draw(page.painter(), job.slip, dots, copies, [&] { return page.newPage(); }, error);
    // The order of the operands matters: end runs even when drawing failed. Its own failure sets
    // the message only if drawing had succeeded, so an earlier reason from draw is not
    // overwritten.
    if (!page.end() && drawn) {
        error = QStringLiteral("The printer did not take the playslips.");
        return SlipPrintout::Failed;
    }
    return drawn ? SlipPrintout::Printed : SlipPrintout::Failed;
}

} // namespace

// Signals are connected only after the controls are filled, so adding items to the direction boxes
// does not reach CalcAdjust. The closing showNudge runs with no definition loaded and so shows
// inches until Load finds one.
frmPrintPlayslip::frmPrintPlayslip(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(kPrintWindowName);
    setWindowTitle(kPrintWindowTitle);
    resize(600, 524);
    setMinimumSize(600, 524);

    Label1 = printWindowControl(new QLabel(QStringLiteral("Lottery:"), this), "Label1");
    labLottery = printWindowControl(new QLabel(QStringLiteral("-"), this), "labLottery");
    QFont bold = labLottery->font();
    bold.setBold(true);
    labLottery->setFont(bold);
    btnReload = printWindowControl(new QPushButton(QStringLiteral("Reload"), this), "btnReload");
    btnReload->setToolTip(QStringLiteral("Reload from print queue"));

    groupGamesToPrint = printWindowControl(new QGroupBox(QStringLiteral("Games to Print"), this), "groupGamesToPrint");
    listNumbersToPrint = checkList(groupGamesToPrint, "listNumbersToPrint");
    btnSelectAll =
        printWindowControl(new QPushButton(QStringLiteral("Select All"), groupGamesToPrint), "btnSelectAll");
    btnSelectAll->setToolTip(QStringLiteral("Mark all for printing"));
    btnSelectNone =
        printWindowControl(new QPushButton(QStringLiteral("Select None"), groupGamesToPrint), "btnSelectNone");

    groupSpecialMarks = printWindowControl(new QGroupBox(QStringLiteral("Special Marks"), this), "groupSpecialMarks");
    listSpecialMarks = checkList(groupSpecialMarks, "listSpecialMarks");
    listSpecialMarks->setFixedHeight(96);

    GroupBox1 = printWindowControl(new QGroupBox(QStringLiteral("Precision Print Adjustment"), this), "GroupBox1");
    Label2 = printWindowControl(new QLabel(QStringLiteral("Horizontal:"), GroupBox1), "Label2");
    Label5 = printWindowControl(new QLabel(QStringLiteral("Move"), GroupBox1), "Label5");
    txtNudgeHor = printWindowControl(new QLineEdit(PrintNudge::shownAmount(0, SlipUnit::Inches), GroupBox1),
                                     "txtNudgeHor");
    txtNudgeHor->setToolTip(QStringLiteral("Adjust left-right"));
    udHor = printWindowControl(new UpDownArrows(GroupBox1), "udHor");
    labUOM0 = printWindowControl(new QLabel(QStringLiteral("Inches"), GroupBox1), "labUOM0");
    popHorMove = printWindowControl(new QComboBox(GroupBox1), "popHorMove");
    popHorMove->addItems({QStringLiteral("Left"), QStringLiteral("Right")});
    Label4 = printWindowControl(new QLabel(QStringLiteral("Vertical:"), GroupBox1), "Label4");
    Label6 = printWindowControl(new QLabel(QStringLiteral("Move"), GroupBox1), "Label6");
    txtNudgeVer = printWindowControl(new QLineEdit(PrintNudge::shownAmount(0, SlipUnit::Inches), GroupBox1),
                                     "txtNudgeVer");
    txtNudgeVer->setToolTip(QStringLiteral("Adjust top-down"));
    udVer = printWindowControl(new UpDownArrows(GroupBox1), "udVer");
    labUOM1 = printWindowControl(new QLabel(QStringLiteral("Inches"), GroupBox1), "labUOM1");
    popVerMove = printWindowControl(new QComboBox(GroupBox1), "popVerMove");
    popVerMove->addItems({QStringLiteral("Up"), QStringLiteral("Down")});
    btnZero = printWindowControl(new QPushButton(QStringLiteral("Zero"), GroupBox1), "btnZero");
    // The limit of five characters cuts text set by code as well as typed text, so amounts coming
    // from showNudge and the arrows have to fit into it.
    for (QLineEdit *amount : {txtNudgeHor, txtNudgeVer}) {
        amount->setMaxLength(5);
        amount->setFixedWidth(64);
    }
    // Room for the word "Inches" is reserved, so the direction boxes keep their place when
    // showNudge puts in a shorter unit label.
    for (QLabel *unit : {labUOM0, labUOM1})
        unit->setMinimumWidth(QFontMetrics(unit->font()).horizontalAdvance(QStringLiteral("Inches")) + 4);

    btnPrint = printWindowControl(new QPushButton(QStringLiteral("Print"), this), "btnPrint");
    btnPrint->setDefault(true);
    btnPrint->setEnabled(false);
    btnPrint->setMinimumWidth(100);
    bevHelp = printWindowControl(new QToolButton(this), "bevHelp");
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setFixedSize(26, 26);

    auto *lotteryLine = new QHBoxLayout;
    lotteryLine->addWidget(Label1);
    lotteryLine->addWidget(labLottery, 1);
    lotteryLine->addWidget(btnReload);

    auto *games = new QVBoxLayout(groupGamesToPrint);
    games->addWidget(listNumbersToPrint, 1);
    auto *selection = new QHBoxLayout;
    selection->addWidget(btnSelectAll);
    selection->addWidget(btnSelectNone);
    selection->addStretch(1);
    games->addLayout(selection);

    auto *specials = new QVBoxLayout(groupSpecialMarks);
    specials->addWidget(listSpecialMarks);

    auto *nudge = new QGridLayout(GroupBox1);
    const auto nudgeRow = [&](int row, QLabel *axis, QLabel *move, QLineEdit *amount, UpDownArrows *arrows,
                              QLabel *unit, QComboBox *direction) {
        nudge->addWidget(axis, row, 0);
        nudge->addWidget(move, row, 1);
        nudge->addWidget(amount, row, 2);
        nudge->addWidget(arrows, row, 3);
        nudge->addWidget(unit, row, 4);
        nudge->addWidget(direction, row, 5);
    };
    nudgeRow(0, Label2, Label5, txtNudgeHor, udHor, labUOM0, popHorMove);
    nudgeRow(1, Label4, Label6, txtNudgeVer, udVer, labUOM1, popVerMove);
    // Zero spans both rows because it resets both axes.
    nudge->addWidget(btnZero, 0, 6, 2, 1, Qt::AlignVCenter);
    nudge->setHorizontalSpacing(6);

    auto *actions = new QVBoxLayout;
    actions->addStretch(1);
    actions->addWidget(btnPrint);
    actions->addWidget(bevHelp, 0, Qt::AlignRight);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(GroupBox1);
    bottom->addStretch(1);
    bottom->addLayout(actions);

    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(20, 12, 20, 14);
    window->addLayout(lotteryLine);
    window->addWidget(groupGamesToPrint, 1);
    window->addWidget(groupSpecialMarks);
    window->addLayout(bottom);

    // Load can show messages and close the window, so it is run from the event loop and not from
    // inside showEvent.
    timerMain = new QTimer(this);
    timerMain->setSingleShot(true);
    timerMain->setInterval(250);
    connect(timerMain, &QTimer::timeout, this, &frmPrintPlayslip::timerMain_Action);

    connect(btnReload, &QPushButton::clicked, this, &frmPrintPlayslip::btnReload_Action);
    connect(btnSelectAll, &QPushButton::clicked, this, &frmPrintPlayslip::btnSelectAll_Action);
    connect(btnSelectNone, &QPushButton::clicked, this, &frmPrintPlayslip::btnSelectNone_Action);
    // Ticks made by hand and those made by Select All or Select None both arrive here. The special
    // marks list has no such connection, since its ticks do not decide whether Print is enabled.
    connect(listNumbersToPrint, &QTreeWidget::itemChanged, this, [this] { CalcGamesToPrint(); });
    connect(btnPrint, &QPushButton::clicked, this, &frmPrintPlayslip::btnPrint_Action);
    connect(udHor, &UpDownArrows::up, this, &frmPrintPlayslip::udHor_Up);
    connect(udHor, &UpDownArrows::down, this, &frmPrintPlayslip::udHor_Down);
    connect(udVer, &UpDownArrows::up, this, &frmPrintPlayslip::udVer_Up);
    connect(udVer, &UpDownArrows::down, this, &frmPrintPlayslip::udVer_Down);
    connect(btnZero, &QPushButton::clicked, this, &frmPrintPlayslip::btnZero_Action);
    // Only the direction boxes update m_adjust at once. Typed or stepped amounts are picked up by
    // the CalcAdjust call in btnPrint_Action.
    connect(popHorMove, &QComboBox::currentIndexChanged, this, &frmPrintPlayslip::CalcAdjust);
    connect(popVerMove, &QComboBox::currentIndexChanged, this, &frmPrintPlayslip::CalcAdjust);
    connect(bevHelp, &QToolButton::clicked, this,
            [] { GlobalModule::InvokeHelp(QStringLiteral("06-Utilities/06-Playslips/05-Print Playslip.html")); });
    BindCloseItem(this);
    showNudge();
}

void frmPrintPlayslip::Register()
{
    WindowRegistry::registerWindow(kPrintWindowName, [] { return new frmPrintPlayslip; });
    // Whoever asks for the window has just queued new sets: an open window reads them too.
    Features::registerOpener(kPrintWindowName, [] {
        // Showing a hidden window already requests a load through showEvent; the timer merges that
        // request with this one.
        if (auto *window = qobject_cast<frmPrintPlayslip *>(WindowRegistry::show(kPrintWindowName)))
            window->requestLoad();
    });
}

// Starting a running timer begins its 250 ms again, so requests close together end in one Load. A
// request at 0 ms and another at 100 ms load once, at about 350 ms.
void frmPrintPlayslip::requestLoad()
{
    timerMain->start();
}

void frmPrintPlayslip::showEvent(QShowEvent *event)
{
    ToolWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Loading then would throw away the ticks the user has set.
    if (!event->spontaneous())
        requestLoad();
}

void frmPrintPlayslip::timerMain_Action()
{
    timerMain->stop();
    Load();
}

// Clearing deletes the rows without emitting itemChanged, so the caller has to run
// CalcGamesToPrint itself, as Load does.
void frmPrintPlayslip::clearLists()
{
    listNumbersToPrint->clear();
    listSpecialMarks->clear();
}

void frmPrintPlayslip::Load()
{
    GlobalModule::Trap("0DF", [&] {
        // This has to come before the resets: storeNudge gives up once m_slip or LOTID is empty.
        storeNudge(); // the adjustment made for the lottery shown so far is not lost by a reload
        clearLists();
        m_slip.reset();
        m_lottery = {};
        LOTID.clear();
        NUDGESETTINGS.clear();
        setWindowTitle(kPrintWindowTitle);
        labLottery->setText(QStringLiteral("-"));
        // Updates the caption and disables Print now, because each early return below leaves the
        // lists and m_slip empty.
        CalcGamesToPrint();

        QFile file(PrintQueue::path());
        // A missing queue file closes the window. An unreadable queue, a closed database or a
        // lottery that cannot be read leaves it open, so that Reload can try again.
        if (!file.exists()) {
            Prompt::beep();
            Prompt::message(QStringLiteral("There is nothing to print!"));
            close();
            return;
        }
        PrintQueue queue;
        QString error;
        if (!PrintQueue::read(file, queue, error)) {
            Prompt::message(error);
            return;
        }
        Database *db = GlobalModule::db();
        if (!db) {
            Prompt::message(QStringLiteral("No lottery database is open, so nothing can be printed."));
            return;
        }
        // The queue's id is mapped first; the lottery, the definition and the stored nudge are all
        // looked up or saved under the mapped id.
        const QString lotId = PrintLotteries::realLotId(*db, queue.lotId);
        if (!PrintLotteries::read(*db, lotId, m_lottery, error)) {
            Prompt::beep();
            Prompt::message(error);
            return;
        }
        LOTID = lotId;
        NUDGESETTINGS = m_lottery.nudge;
        labLottery->setText(m_lottery.name);

        m_slip = loadDefinition(LOTID);
        // An empty result means that loadDefinition has already asked the user and closed the
        // window.
        if (!m_slip)
            return;
        setWindowTitle(QStringLiteral("%1 [%2]").arg(kPrintWindowTitle, LOTID));
        // Without the blocker each added row would run CalcGamesToPrint. It holds to the end of
        // this block, and the single call at the end does the count.
        QSignalBlocker quiet(listNumbersToPrint);
        for (const QString &line : std::as_const(queue.lines))
            checkRow(listNumbersToPrint, PrintQueue::setText(line), Qt::Checked);
        for (const MarkPosition &mark : std::as_const(m_slip->specialMarks))
            checkRow(listSpecialMarks, mark.name, Qt::Unchecked)->setData(1, kPositionRole, QPointF(mark.h, mark.v));
        // The nudge can be shown only now, since its unit comes from m_slip and its values from
        // NUDGESETTINGS.
        showNudge();
        CalcGamesToPrint();
    });
}

std::optional<SlipPrintDefinition> frmPrintPlayslip::loadDefinition(const QString &lotId)
{
    const SlipPrintDefinitions::Lookup lookup = SlipPrintDefinitions::find(lotId);
    if (lookup.definition)
        return lookup.definition;
    // Answering No, or Yes to a copy that then cannot be read, ends in close and an empty result.
    // Only a copy that was read returns early and keeps the window open.
    if (lookup.offerProgramCopy) {
        Prompt::beep();
        Question question;
        question.message = QStringLiteral("Your playslip setup file for this lottery cannot be read.");
        question.explanation = lookup.error
            + QStringLiteral("\n\nWould you like to print with the playslip setup file that came with Quorvane?");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("Yes");
        question.cancelCaption = QStringLiteral("No");
        if (Prompt::ask(question) == Answer::Action) {
            QString error;
            if (auto programCopy = SlipPrintDefinitions::readProgramCopy(lotId, error))
                return programCopy;
            Prompt::message(error);
        }
        close();
        return std::nullopt;
    }
    // An error text means that a setup file was found but is unusable; with no text there is no
    // file, and the question is worded to match.
    if (!lookup.error.isEmpty())
        offerWizard(QStringLiteral("The playslip setup file for this lottery cannot be read.\n\n") + lookup.error);
    else
        offerWizard(QStringLiteral("No playslip setup file exists for this lottery."));
    return std::nullopt;
}

void frmPrintPlayslip::offerWizard(const QString &message)
{
    Prompt::beep();
    Question question;
    question.message = message;
    question.explanation = QStringLiteral("Would you like to run the Lottery Playslip Setup Wizard?");
    question.actionCaption = QStringLiteral("Yes");
    question.cancelCaption = QStringLiteral("No");
    if (Prompt::ask(question) == Answer::Action)
        Features::open(QStringLiteral("frmPlaySlipWizard"));
    // Closes whatever the answer. The next showing runs Load again and so looks for the definition
    // afresh.
    close();
}

// Counts the ticks anew at each call, so no running total can drift from the list. Zero, one and
// two ticks give "No Games to Print", "1 Game to Print" and "2 Games to Print".
int frmPrintPlayslip::CalcGamesToPrint()
{
    return GlobalModule::Trap("0DC", [&] {
        const int count = int(checkedRows(listNumbersToPrint).size());
        if (count == 0)
            groupGamesToPrint->setTitle(QStringLiteral("No Games to Print"));
        else if (count == 1)
            groupGamesToPrint->setTitle(QStringLiteral("1 Game to Print"));
        else
            groupGamesToPrint->setTitle(Format(count, u"###,##0") + QStringLiteral(" Games to Print"));
        // Print without a ticked set would send blank slips through the printer.
        btnPrint->setEnabled(count > 0 && m_slip.has_value());
        return count;
    });
}

// Loads at once, without the timer. Every queued set comes back ticked and every special mark
// unticked, so choices made in the lists are lost, while a changed nudge is stored first.
void frmPrintPlayslip::btnReload_Action()
{
    GlobalModule::Trap("157", [&] { Load(); });
}

void frmPrintPlayslip::btnSelectAll_Action()
{
    GlobalModule::Trap("051", [&] { setAllChecked(listNumbersToPrint, Qt::Checked); });
}

void frmPrintPlayslip::btnSelectNone_Action()
{
    GlobalModule::Trap("052", [&] { setAllChecked(listNumbersToPrint, Qt::Unchecked); });
}

// Builds the job from the ticked rows and plans all pages before the printer is involved, so a set
// that cannot be planned stops the run before any paper is used. The ticks stay as they are, and a
// second Print repeats the same sets.
void frmPrintPlayslip::btnPrint_Action()
{
    GlobalModule::Trap("0E4", [&] {
        if (!m_slip)
            return;
        // Typing in an amount field triggers no recalculation, so m_adjust may be behind the
        // controls until this call.
        CalcAdjust();
        const std::optional<SlipPrintLayout::SetRules> rules = m_lottery.rules(*m_slip);
        if (!rules) {
            Prompt::message(
                QStringLiteral("Playslips cannot be printed for this kind of lottery (type %1).\n\nNothing was printed.")
                    .arg(m_lottery.type));
            return;
        }
        SlipPrintJob job{*m_slip, *rules, {}, {}, m_adjust};
        // The row's text is the data: what PrintQueue::setText gave in Load is what the planner
        // receives.
        for (const QTreeWidgetItem *row : checkedRows(listNumbersToPrint))
            job.sets << row->text(1);
        for (const QTreeWidgetItem *row : checkedRows(listSpecialMarks))
            job.specialMarks << row->data(1, kPositionRole).toPointF();
        QList<SlipPage> pages;
        QString error;
        if (!SlipPrinting::plan(job, pages, error)) {
            Prompt::beep();
            Prompt::message(error + QStringLiteral("\n\nNothing was printed."));
            return;
        }
        // Pages printed before a failure are already out, hence the wording. A cancelled dialog
        // gets no message.
        if (printSlips(job, pages, error) == SlipPrintout::Failed)
            Prompt::message(QStringLiteral("The playslips were not printed completely. ") + error);
    });
}

// Showing, stepping, converting and storing the nudge all take their unit from here, so an amount
// is read in the unit its label names.
SlipUnit frmPrintPlayslip::nudgeUnit() const
{
    return m_slip ? m_slip->unit : SlipUnit::Inches;
}

void frmPrintPlayslip::showNudge()
{
    const SlipUnit unit = nudgeUnit();
    // Text that cannot be parsed falls back to a default NudgeSetting instead of stopping the
    // load.
    const NudgeSetting nudge = NudgeSetting::fromText(NUDGESETTINGS).value_or(NudgeSetting{});
    // The permitted pattern depends on the unit, so the validators are set again at each load.
    // They restrict typing; the setText calls below are not checked by them.
    const QRegularExpression amount(PrintNudge::amountPattern(unit));
    for (QLineEdit *field : {txtNudgeHor, txtNudgeVer})
        field->setValidator(new QRegularExpressionValidator(amount, field));
    for (QLabel *label : {labUOM0, labUOM1})
        label->setText(SlipUnits::UnitLabel(unit));
    txtNudgeHor->setText(PrintNudge::shownAmount(nudge.horizontal, unit));
    txtNudgeVer->setText(PrintNudge::shownAmount(nudge.vertical, unit));
    {
        // Blocked so that CalcAdjust does not run with one direction new and the other still old;
        // it runs once at the end.
        const QSignalBlocker h(popHorMove);
        const QSignalBlocker v(popVerMove);
        popHorMove->setCurrentIndex(nudge.horizontalDirection);
        popVerMove->setCurrentIndex(nudge.verticalDirection);
    }
    // Taken back from the controls and not from NUDGESETTINGS, so a stored text that is merely
    // formatted differently does not count as a change by the user.
    m_shownNudge = nudgeText();
    CalcAdjust();
}

// The direction is the index in the box: 0 for Left or Up, 1 for Right or Down. The constructor's
// item order must therefore match what NudgeSetting expects.
NudgeSetting frmPrintPlayslip::nudgeControls() const
{
    return {PrintNudge::readAmount(txtNudgeHor->text()), popHorMove->currentIndex(),
            PrintNudge::readAmount(txtNudgeVer->text()), popVerMove->currentIndex()};
}

QString frmPrintPlayslip::nudgeText() const
{
    return nudgeControls().text(nudgeUnit());
}

// Works from the controls, not from NUDGESETTINGS, so an adjustment takes effect in print before
// it has been stored.
void frmPrintPlayslip::CalcAdjust()
{
    GlobalModule::Trap("0DB", [&] { m_adjust = nudgeControls().adjustment(nudgeUnit()); });
}

// Steps from whatever the field holds, typed amounts included. Like the other three arrow handlers
// it changes only the text and leaves m_adjust to a later CalcAdjust.
void frmPrintPlayslip::udHor_Up()
{
    GlobalModule::Trap("0D7", [&] { txtNudgeHor->setText(PrintNudge::stepUp(txtNudgeHor->text(), nudgeUnit())); });
}

void frmPrintPlayslip::udHor_Down()
{
    GlobalModule::Trap("10A", [&] { txtNudgeHor->setText(PrintNudge::stepDown(txtNudgeHor->text(), nudgeUnit())); });
}

void frmPrintPlayslip::udVer_Up()
{
    GlobalModule::Trap("0D9", [&] { txtNudgeVer->setText(PrintNudge::stepUp(txtNudgeVer->text(), nudgeUnit())); });
}

void frmPrintPlayslip::udVer_Down()
{
    GlobalModule::Trap("0D8", [&] { txtNudgeVer->setText(PrintNudge::stepDown(txtNudgeVer->text(), nudgeUnit())); });
}

// Resets the amounts but leaves the direction boxes alone. Nothing is written here; storeNudge
// saves the change on the next reload or close.
void frmPrintPlayslip::btnZero_Action()
{
    GlobalModule::Trap("0D6", [&] {
        txtNudgeHor->setText(PrintNudge::shownAmount(0, nudgeUnit()));
        txtNudgeVer->setText(PrintNudge::shownAmount(0, nudgeUnit()));
        CalcAdjust();
    });
}

void frmPrintPlayslip::storeNudge()
{
    if (!m_slip || LOTID.isEmpty())
        return;
    const QString text = nudgeText();
    Database *db = GlobalModule::db();
    if (text == m_shownNudge || !db)
        return;
    QString error;
    // On failure m_shownNudge keeps its old value, so the text still counts as changed and a later
    // call with the same lottery loaded tries again.
    if (!PrintNudge::storeNudge(*db, LOTID, text, error)) {
        Prompt::message(
            QStringLiteral("The print adjustment of \"%1\" could not be saved. %2").arg(m_lottery.name, error));
        return;
    }
    // Both copies move to the saved text, so a Load that follows a close finds no difference and
    // does not write again.
    NUDGESETTINGS = text;
    m_shownNudge = text;
}

void frmPrintPlayslip::closeEvent(QCloseEvent *event)
{
    // A failed write is only reported by storeNudge; the event is still passed on, so it does not
    // keep the window open.
    GlobalModule::Trap("0DA", [&] { storeNudge(); });
    ToolWindow::closeEvent(event);
}
