/*
 * Builds a two-page wizard that joins existing lotteries into a virtual one. Start calls
 * PopulateLotteryList, which reads the candidates from VirtualLotteries, fills the check list and
 * keeps the same records in m_candidates. Ticking a row may suggest a name; Create collects the
 * ticked records with tickedRows, has them checked and then created. List rows and m_candidates
 * are matched by position, so they must be filled together and stay in the same order. A refusal
 * or an error leaves the page open; success rebuilds the main window's list and closes the wizard.
 */
#include "lottery/ui/virtual/frmVirtualSetup.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/RuntimeErrors.h"
#include "core/ui/CloseItem.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/Picture.h"
#include "core/ui/ReturnKey.h"
#include "platform/Prompt.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The left and right margins of the selection page.
constexpr int kPageMargin = 14;

QLabel *boldLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption, const QString &tip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setMinimumWidth(90);
    return button;
}

} // namespace

frmVirtualSetup::frmVirtualSetup(MainWindowHooks *mainWindow, QWidget *parent)
    : ToolWindow(parent), m_main(mainWindow)
{
    setObjectName(QStringLiteral("frmVirtualSetup"));
    setWindowTitle(QStringLiteral("Virtual Lottery Setup Wizard"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(750, 383);
    setMaximumSize(32000, 32000);
    resize(775, 383);

    pageVL = new QStackedWidget(this);
    pageVL->setObjectName(QStringLiteral("pageVL"));
    // The pages are built first because they create the buttons and the list that the sizing and
    // the connections below use. They are made without a parent; the stack takes ownership of
    // them.
    pageVL->addWidget(buildOverviewPage());
    pageVL->addWidget(buildSelectionPage());
    pageVL->setCurrentIndex(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pageVL);
    // Wide enough for the list's columns beside its page margins; the placement keeps it
    // within the screen.
    const int listWidth = listLotteries->header()->length() + 2 * listLotteries->frameWidth() +
                          listLotteries->verticalScrollBar()->sizeHint().width();
    // For example, columns of 900 with a frame of 1 on each side and a scroll bar of 16 need 918,
    // and 918 + 2 * 14 = 946 replaces the 775 set above; narrower columns leave 775. Hidden
    // columns add nothing to the header's length.
    resize(std::max(width(), listWidth + 2 * kPageMargin), height());

    connect(btnStart, &QPushButton::clicked, this, &frmVirtualSetup::btnStart_Action);
    connect(btnBack, &QPushButton::clicked, this, &frmVirtualSetup::btnBack_Action);
    connect(btnCreate, &QPushButton::clicked, this, &frmVirtualSetup::btnCreate_Action);
    connect(listLotteries, &QTreeWidget::itemChanged, this, &frmVirtualSetup::listLotteries_CellAction);
    // The two build functions fill slots 0 and 2 only, so the null test passes over a slot without
    // a button.
    for (QToolButton *help : bevHelp) {
        if (help)
            connect(help, &QToolButton::clicked, this, &frmVirtualSetup::bevHelp_Action);
    }
    BindCloseItem(this);
    // Return presses the page's default button: Start, then Create.
    AnswerReturn(this);
}

// Makes the help button for one page and stores it in bevHelp under `member`, from where the
// constructor connects it. The number also ends the object name, as in "bevHelp2".
QToolButton *frmVirtualSetup::helpButton(QWidget *page, int member)
{
    auto *help = new QToolButton(page);
    help->setObjectName(QStringLiteral("bevHelp%1").arg(member));
    help->setIcon(Picture(QStringLiteral("help")));
    help->setIconSize(QSize(20, 20));
    help->setFixedSize(26, 26);
    help->setFocusPolicy(Qt::NoFocus);
    help->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp.at(std::size_t(member)) = help;
    return help;
}

QWidget *frmVirtualSetup::buildOverviewPage()
{
    auto *page = new QWidget;
    StaticText2 = boldLabel(page, "StaticText2", QStringLiteral("Overview"));
    ImageWell1 = new QLabel(page);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setFixedSize(220, 220);
    ImageWell1->setAlignment(Qt::AlignCenter);
    ImageWell1->setPixmap(Picture(QStringLiteral("Mandala2")).pixmap(QSize(220, 220)));
    StaticText1 = new QLabel(
        QStringLiteral(
            "This Wizard helps you setup a \"Virtual Lottery\", where multiple lottery games can be "
            "virtually joined together to be treated as, and analyzed as, a single lottery.\n\n"
            "For example, if your state lottery holds both a Midday Pick 4 and an Evening Pick 4, you "
            "can join these two separate games together to create a single virtual lottery.\n"),
        page);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnStart = pushButton(page, "btnStart", QStringLiteral("Start >"),
                          QStringLiteral("Start creating a virtual lottery"));
    btnStart->setDefault(true);

    auto *text = new QVBoxLayout;
    text->addWidget(StaticText2);
    text->addSpacing(8);
    text->addWidget(StaticText1, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(ImageWell1, 0, Qt::AlignTop);
    body->addSpacing(16);
    body->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStart);
    buttons->addSpacing(8);
    buttons->addWidget(helpButton(page, 0));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    return page;
}

// Page 1 is built with an empty list; rows arrive with PopulateLotteryList each time Start is
// pressed. The order of the headings is also the order of the texts in each row, so a new column
// must be added in both places and in the column constants.
QWidget *frmVirtualSetup::buildSelectionPage()
{
    auto *page = new QWidget;
    StaticText5 =
        boldLabel(page, "StaticText5", QStringLiteral("Select Lotteries to Include in the Virtual Lottery"));

    listLotteries = new QTreeWidget(page);
    listLotteries->setObjectName(QStringLiteral("listLotteries"));
    listLotteries->setToolTip(
        QStringLiteral("Check the lotteries you want included into this virtual lottery"));
    listLotteries->setColumnCount(ColumnCount);
    // The long headings take two lines, so that every column shows beside the others.
    listLotteries->setHeaderLabels(
        {QStringLiteral("Use"), QStringLiteral("Lottery"), QStringLiteral("Type"),
         QStringLiteral("Numbers\nDrawn"), QStringLiteral("Numbers\nPlayed"),
         QStringLiteral("Min Pool\nNumber"), QStringLiteral("Max Pool\nNumber"),
         QStringLiteral("Min Bonus Pool\nNumber 1"), QStringLiteral("Max Bonus Pool\nNumber 1"),
         QStringLiteral("Min Bonus Pool\nNumber 2"), QStringLiteral("Max Bonus Pool\nNumber 2"),
         QStringLiteral("Days"), QStringLiteral("Time"), QStringLiteral("Table")});
    listLotteries->setRootIsDecorated(false);
    listLotteries->setIndentation(0);
    listLotteries->setItemsExpandable(false);
    listLotteries->setSelectionMode(QAbstractItemView::SingleSelection);
    listLotteries->setAllColumnsShowFocus(true);
    listLotteries->header()->setStretchLastSection(false);
    listLotteries->header()->setSectionResizeMode(QHeaderView::Interactive);
    listLotteries->header()->setSectionsMovable(false);
    // No rows exist yet, so the widths come from the headings alone. The Lottery column is then
    // set to 200; done before the loop, that width would be lost.
    for (int column = 0; column < ColumnCount; ++column)
        listLotteries->resizeColumnToContents(column);
    listLotteries->setColumnWidth(Lottery, 200);
    // The drawing days and the table travel with the row for Create; the user needs neither.
    listLotteries->setColumnHidden(Days, true);
    listLotteries->setColumnHidden(Table, true);

    StaticText6 = new QLabel(
        QStringLiteral(
            "Listed above are all of the eligible lotteries you have currently installed. Check at least "
            "two lotteries that you want included in your virtual lottery. All lotteries that you check "
            "to include in this virtual lottery must be of the same type and parameters (except for the "
            "drawing time, which must be different for each lottery)."),
        page);
    StaticText6->setObjectName(QStringLiteral("StaticText6"));
    StaticText6->setWordWrap(true);
    StaticText7 = new QLabel(QStringLiteral("Virtual Lottery Name:"), page);
    StaticText7->setObjectName(QStringLiteral("StaticText7"));
    txtVLName = new QLineEdit(page);
    txtVLName->setObjectName(QStringLiteral("txtVLName"));
    // QLineEdit cuts longer text, so this limit also holds for a name suggested by AutoName.
    txtVLName->setMaxLength(40);
    txtVLName->setToolTip(QStringLiteral("Enter unique name for this virtual lottery"));
    txtVLName->setFixedWidth(300);
    btnBack = pushButton(page, "btnBack", QStringLiteral("< Back"), QStringLiteral("Go back to first page"));
    // Keeps Back from becoming the default button when it has the focus, which is Create's part on
    // this page.
    btnBack->setAutoDefault(false);
    btnCreate =
        pushButton(page, "btnCreate", QStringLiteral("Create"), QStringLiteral("Create virtual lottery"));
    btnCreate->setDefault(true);

    auto *name = new QHBoxLayout;
    name->addWidget(StaticText7);
    name->addWidget(txtVLName);
    name->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addStretch(1);
    buttons->addWidget(btnCreate);
    buttons->addSpacing(8);
    buttons->addWidget(helpButton(page, 2));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(kPageMargin, 12, kPageMargin, 12);
    layout->addWidget(StaticText5);
    layout->addWidget(listLotteries, 1);
    layout->addWidget(StaticText6);
    layout->addLayout(name);
    layout->addLayout(buttons);
    return page;
}

void frmVirtualSetup::bevHelp_Action()
{
    GlobalModule::InvokeHelp(
        QStringLiteral("03-Lottery Structure/04-Virtual Lotteries/03-Virtual Lottery Setup Wizard.html"));
}

// The list is read afresh on each Start, so ticks made before going Back are gone, while the text
// in the name field stays. A false result, as when there are no candidates, does not turn the
// page.
void frmVirtualSetup::btnStart_Action()
{
    if (PopulateLotteryList())
        pageVL->setCurrentIndex(1);
}

void frmVirtualSetup::btnBack_Action()
{
    // Index 1 becomes 0, and max() holds 0 at 0 instead of passing -1 to the stack.
    GlobalModule::Trap("36A", [&] { pageVL->setCurrentIndex(std::max(0, pageVL->currentIndex() - 1)); });
}

// Returns true when the list is ready to be shown. Having no candidates is a normal case, answered
// with a message and by closing the wizard; a missing result is raised as an exception instead.
bool frmVirtualSetup::PopulateLotteryList()
{
    return GlobalModule::Trap(
        "31B",
        [&] {
            // Mutes itemChanged until the lambda ends, so that refilling does not run
            // listLotteries_CellAction as if the user had ticked a row.
            const QSignalBlocker blocker(listLotteries);
            listLotteries->clear();
            m_candidates.clear();
            const std::optional<QList<VirtualLotteries::Candidate>> candidates =
                VirtualLotteries::Candidates(GlobalModule::Connection());
            if (!candidates)
                throw NilObjectException("no candidate list");
            if (candidates->isEmpty()) {
                Prompt::message(
                    QStringLiteral("You have no lotteries setup that are candidates for membership in a "
                                   "virtual lottery."));
                close();
                return false;
            }
            for (const VirtualLotteries::Candidate &c : *candidates) {
                // The texts follow the heading order, 14 of each; the empty first one stands under
                // Use, where the check box is drawn.
                auto *item = new QTreeWidgetItem(QStringList{
                    QString(), c.name, c.type, c.numbersDrawn, c.numbersPlayed, c.minPool, c.maxPool,
                    c.minBonus1, c.maxBonus1, c.minBonus2, c.maxBonus2, c.days, c.time, c.table});
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Use, Qt::Unchecked);
                listLotteries->addTopLevelItem(item);
            }
            m_candidates = *candidates;
            return true;
        },
        true);
}

// Suggests a name from the ticked lottery, but only into an empty field: the first tick fills it,
// a second tick leaves it, and a name typed by the user is kept. Unticking does not take a
// suggestion back.
void frmVirtualSetup::listLotteries_CellAction(QTreeWidgetItem *item, int column)
{
    if (column != Use)
        return;
    GlobalModule::Trap("31C", [&] {
        if (!txtVLName->text().isEmpty() || item->checkState(Use) != Qt::Checked)
            return;
        const QString name = VirtualLotteries::AutoName(item->text(Lottery));
        // If no name can be derived the field stays empty, and the next tick tries again.
        if (!name.isEmpty())
            txtVLName->setText(name);
    });
}

// Row n of the list stands for record n of m_candidates: with rows 0 and 2 ticked, records 0 and 2
// are returned, in list order and not in the order of ticking. This holds because the list is not
// sorted after filling.
QList<VirtualLotteries::Candidate> frmVirtualSetup::tickedRows() const
{
    QList<VirtualLotteries::Candidate> ticked;
    for (int row = 0; row < listLotteries->topLevelItemCount() && row < m_candidates.size(); ++row) {
        if (listLotteries->topLevelItem(row)->checkState(Use) == Qt::Checked)
            ticked << m_candidates.at(row);
    }
    return ticked;
}

void frmVirtualSetup::btnCreate_Action()
{
    GlobalModule::Trap("31A", [&] {
        const QList<VirtualLotteries::Candidate> members = tickedRows();
        const QString name = txtVLName->text();
        // Create is reached only when Check returns no refusal. A refusal brings its own message
        // and says whether to beep; the ticks and the name stay for the user to correct.
        if (const std::optional<VirtualLotteries::Refusal> refusal = VirtualLotteries::Check(members, name)) {
            if (refusal->beep)
                Prompt::beep();
            Prompt::message(refusal->message);
            return;
        }
        const QString error = VirtualLotteries::Create(GlobalModule::Connection(), members, name);
        // An empty string means success; otherwise the wizard stays open and Create can be pressed
        // again.
        if (!error.isEmpty()) {
            Prompt::message(error);
            return;
        }
        Prompt::message(QStringLiteral("Virtual Lottery '") + name +
                        QStringLiteral("' has been successfully created."));
        if (m_main)
            m_main->PopulatePopUp();
        close();
    });
}
