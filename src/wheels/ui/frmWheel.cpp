/*
 * Lets the user edit the tickets of one wheel in a grid and save them. The filter fills the wheel
 * list, and choosing a wheel runs LoadWheel, which takes the parameters from the file name and
 * then has LoadData put the file's lines into the ticket model. A change in the model sets
 * m_edited and enables Save; a successful save or a newly loaded wheel clears the mark. That mark
 * decides whether offerToKeepWork has anything to ask. When there are no wheels, or a wheel's file
 * is missing, the user is led to the rebuild window.
 */
#include "wheels/ui/frmWheel.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/RuntimeErrors.h"
#include "core/WheelNames.h"
#include "core/ui/CloseItem.h"
#include "core/ui/PathLabel.h"
#include "core/ui/WaitCursor.h"
#include "core/ui/WindowRegistry.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"
#include "wheels/WheelChoices.h"
#include "wheels/WheelLibrary.h"
#include "wheels/WheelLines.h"
#include "wheels/WheelTicketModel.h"
#include "wheels/ui/WheelWindowParts.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace WheelWindowParts;

namespace {

// popWheelLimiter_Change compares the current text with this constant to tell the prompt from a
// real filter.
const QString kFilterPrompt = QStringLiteral("(select wheel filter from this list)");
const QString kAllWheels = QStringLiteral("(all wheels)");
// Must match the name under which frmRebuildWheelDB::Register enters its window, or the rebuild
// cannot be opened from here.
const QString kRebuildWindow = QStringLiteral("frmRebuildWheelDB");

// The wheel list asks its window before it opens, so that an empty list can offer the rebuild.
class WheelPopup : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // May stay empty; showPopup then behaves like that of a plain combo box.
    std::function<void()> beforeOpen;

    // Qt opens the list through this virtual for the mouse and the keyboard alike, so the check
    // for an empty list runs for both. The list still opens after the hook returns, whatever the
    // user answered.
    void showPopup() override
    {
        if (beforeOpen)
            beforeOpen();
        QComboBox::showPopup();
    }
};

} // namespace

void frmWheel::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmWheel"), [] { return new frmWheel; });
}

frmWheel::frmWheel(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmWheel"));
    setWindowTitle(QStringLiteral("Wheel Editor"));
    setMinimumSize(480, 361);
    resize(480, 361);

    labChooseWheel = label(this, "labChooseWheel", QStringLiteral("Wheel:"));
    // Kept in a variable of its own type because popWheel is a plain QComboBox pointer, which has
    // no beforeOpen to set.
    auto *wheels = new WheelPopup(this);
    wheels->setObjectName(QStringLiteral("popWheel"));
    // The window widens to the longest wheel description instead of cutting it.
    wheels->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    wheels->setToolTip(QStringLiteral("Select wheel from this list"));
    wheels->beforeOpen = [this] { popWheel_MouseDown(); };
    popWheel = wheels;
    btnSave = button(this, "btnSave", QStringLiteral("Save"), QStringLiteral("Save wheel"));
    btnCancel = button(this, "btnCancel", QStringLiteral("Cancel"), QStringLiteral("Close window"));

    TabPanel1 = new QTabWidget(this);
    TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
    auto *info = new QWidget;
    auto *infoLayout = new QVBoxLayout(info);
    labNumbersPerTicket = label(info, "labNumbersPerTicket", QStringLiteral("Numbers Per Ticket:"));
    labNumbersInWheel = label(info, "labNumbersInWheel", QStringLiteral("Numbers in Wheel:"));
    labNumberOfTickets = label(info, "labNumberOfTickets", QStringLiteral("Number of Tickets:"));
    labNumbersMatch = label(info, "labNumbersMatch", QStringLiteral("3 Numbers Match If"));
    labFileName = label(info, "labFileName", QStringLiteral("Filename:"));
    labPath = label(info, "labPath", QStringLiteral("Path:"));
    labVariables = label(info, "labVariables", QStringLiteral("Variables:"));
    // The order here, not the order of creation, is the order on the page: file name, path and
    // variables first, then the counts. The labels stay hidden until LoadWheel has values for
    // them.
    for (QLabel *l : {labFileName, labPath, labVariables, labNumbersPerTicket, labNumbersInWheel,
                      labNumberOfTickets, labNumbersMatch}) {
        infoLayout->addWidget(l);
        l->setVisible(false);
    }
    // The ticket count is padded to five characters; a fixed-width font keeps it in line.
    labNumberOfTickets->setTextFormat(Qt::PlainText);
    infoLayout->addStretch();
    TabPanel1->addTab(info, QStringLiteral("Info"));

    tickets = new WheelTicketModel(this);
    listData = new QTableView(this);
    listData->setObjectName(QStringLiteral("listData"));
    listData->setModel(tickets);
    listData->horizontalHeader()->setVisible(false);
    listData->verticalHeader()->setVisible(false);
    listData->setSelectionMode(QAbstractItemView::SingleSelection);
    listData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The columns share the width of the grid equally, however many numbers a ticket has.
    listData->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    listData->setEditTriggers(QAbstractItemView::AllEditTriggers);
    TabPanel1->addTab(listData, QStringLiteral("Data"));

    bevHelp = helpButton(this, QStringLiteral("06-Utilities/09-Wheels/07-Wheel Editor.html"));
    Label1 = label(this, "Label1", QStringLiteral("Show:"));
    popWheelLimiter = popup(this, "popWheelLimiter", {kFilterPrompt});

    auto *layout = new QVBoxLayout(this);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(Label1);
    filterRow->addWidget(popWheelLimiter, 1);
    auto *wheelRow = new QHBoxLayout;
    wheelRow->addWidget(labChooseWheel);
    wheelRow->addWidget(popWheel, 1);
    Label1->setFixedWidth(50);
    labChooseWheel->setFixedWidth(50);
    // The later call decides the policy: the list asks for room for 20 characters, and its stretch
    // in the row supplies the rest.
    popWheel->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    popWheel->setMinimumContentsLength(20);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSave);
    buttons->addStretch();
    buttons->addWidget(btnCancel);
    buttons->addWidget(bevHelp);
    layout->addLayout(filterRow);
    layout->addLayout(wheelRow);
    layout->addWidget(TabPanel1, 1);
    layout->addLayout(buttons);

    // A filter choice unlocks the wheel list, and the first edit of a ticket unlocks Save.
    labChooseWheel->setEnabled(false);
    popWheel->setEnabled(false);
    btnSave->setEnabled(false);

    connect(popWheelLimiter, &QComboBox::currentIndexChanged, this, &frmWheel::popWheelLimiter_Change);
    connect(popWheel, &QComboBox::currentIndexChanged, this, &frmWheel::popWheel_Change);
    // LoadData fills the model after m_edited was cleared, so setLines must not emit dataChanged;
    // otherwise a freshly loaded wheel would count as edited.
    connect(tickets, &WheelTicketModel::dataChanged, this, [this] {
        btnSave->setEnabled(true);
        m_edited = true;
    });
    connect(btnSave, &QPushButton::clicked, this, &frmWheel::btnSave_Action);
    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window only once the unsaved edits were offered (ToolWindow).
    BindCloseItem(this);
    Event_Open();
}

void frmWheel::Event_Open()
{
    // The change handler is already connected when this runs; without the blocker, a change of the
    // current entry during filling would reach it.
    const QSignalBlocker quiet(popWheelLimiter);
    // Added without item data, unlike the size entries, which carry their number. PopulateWheel
    // depends on that difference.
    popWheelLimiter->addItem(kAllWheels);
    // Without a table the filter list keeps its two fixed entries.
    if (Database *db = GlobalModule::db())
        for (const int k : WheelChoices::TicketSizes(*db))
            popWheelLimiter->addItem(QString::number(k) + QStringLiteral(" size wheels"), k);
    popWheelLimiter->setCurrentIndex(0);
}

void frmWheel::popWheelLimiter_Change()
{
    GlobalModule::Trap("36C", [&] {
        // Choosing the prompt again locks the wheel list but leaves the wheel in the grid as it
        // is.
        const bool chosen = popWheelLimiter->currentText() != kFilterPrompt;
        labChooseWheel->setEnabled(chosen);
        popWheel->setEnabled(chosen);
        if (chosen)
            PopulateWheel();
    });
}

void frmWheel::PopulateWheel()
{
    GlobalModule::Trap("0FF", [&] {
        const WaitCursor wait;
        // "(all wheels)" carries no size: every wheel is listed.
        const int k = popWheelLimiter->currentData().toInt();
        // The size comes from the entry's data, so "6 size wheels" passes 6. An entry without data
        // converts to 0, which asks for the wheels of every size.
        fillWheels(popWheel, WheelChoices::WheelsOfSize(connection(), k));
    });
}

void frmWheel::popWheel_MouseDown()
{
    GlobalModule::Trap("0FD", [&] {
        // A single entry means that the list holds its leading line and no wheel. A count of 0, as
        // before the first fill, or of 2 and more returns without a question.
        if (popWheel->count() != 1)
            return;
        Prompt::beep();
        Question question;
        question.title = QStringLiteral("Rebuild Wheel Table?");
        question.message = QStringLiteral("There does not appear to be any wheels available.\n\n"
                                          "Rebuild wheels table? This is recommended.");
        question.icon = PromptIcon::Caution;
        question.actionCaption = QStringLiteral("Yes");
        question.cancelCaption = QStringLiteral("No");
        if (Prompt::ask(question) == Answer::Action)
            Features::open(kRebuildWindow);
    });
}

void frmWheel::popWheel_Change()
{
    // Entry 0 is not a wheel and -1 means no selection; for both, the loaded wheel stays in the
    // grid.
    if (popWheel->currentIndex() > 0)
        LoadWheel();
}

void frmWheel::LoadWheel()
{
    GlobalModule::Trap("26E", [&] {
        WFileName = chosenWheel(popWheel);
        // Cuts the four characters of ".dat", so "abc.dat" becomes "abc" and the last field of the
        // name is read without the extension.
        const QString name = WFileName.left(WFileName.size() - 4);
        auto field = [&](int index) { return GlobalModule::WheelNameField(name, index); };
        // The first field is k, the numbers per ticket, and sets the column count of the grid. It
        // must be known before either call of setLines.
        NOC = wholeNumber(field(1));
        // A row gone since the list was filled leaves no location: the program's copy is read.
        const QString location = GlobalModule::WHEELS_GetLocation(connection(), WFileName);
        const QString path = GlobalModule::WheelFilePath(WFileName, location);

        labFileName->setText(QStringLiteral("Filename: ") + WFileName);
        ShowPath(labPath, QStringLiteral("Path: "), path);
        labVariables->setText(QStringLiteral("Variables: ") + GlobalModule::WHEEL_GetInfo(name));
        labNumbersPerTicket->setText(QStringLiteral("Numbers Per Ticket: ") + field(1));
        labNumbersInWheel->setText(QStringLiteral("Numbers in Wheel: ") + field(2));
        // A count of 42 is shown with three spaces before it; a count longer than five characters
        // is not cut.
        labNumberOfTickets->setText(QStringLiteral("Number of Tickets: ") + field(3).rightJustified(5, u' '));
        // With 3 in the fourth field and 4 in the fifth, the label reads "3 Numbers Match if 4
        // Numbers are Correct".
        labNumbersMatch->setText(field(4) + QStringLiteral(" Numbers Match if ") + field(5) +
                                 QStringLiteral(" Numbers are Correct"));
        for (QLabel *l : {labFileName, labPath, labVariables, labNumbersPerTicket, labNumbersInWheel,
                          labNumberOfTickets, labNumbersMatch})
            l->setVisible(true);

        // Empties the grid and sets its new width before the file is touched, so a missing or
        // unreadable file does not leave the previous wheel's tickets under the new labels.
        tickets->setLines({}, NOC);
        m_edited = false;
        LoadData(name, location);
    });
}

void frmWheel::LoadData(const QString &name, const QString &location)
{
    GlobalModule::Trap("26D", [&] {
        const QString path = GlobalModule::WheelFilePath(name, location);
        // A name without a path and a path without a file are treated alike: the user is told and
        // taken to the rebuild. A file that exists but cannot be read goes the other way, through
        // the exception below.
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            Prompt::message(QStringLiteral("This wheel is missing. You should run the \"Rebuild Wheel Table\" function."));
            Features::open(kRebuildWindow);
            return;
        }
        const WaitCursor wait;
        QStringList lines;
        QString error;
        if (!GlobalModule::ReadWheelLines(path, lines, &error))
            throw RuntimeException(error.toStdString());
        tickets->setLines(lines, NOC);
    });
}

void frmWheel::btnSave_Action()
{
    saveWheel();
}

// Returns true just when the wheel was stored. The false after the body is the result Trap gives
// when something throws, so an error counts as not saved, like a refusal.
bool frmWheel::saveWheel()
{
    return GlobalModule::Trap(
        "26C",
        [&] {
            QString refusal;
            // Takes the lines from the model, so what is stored is the grid as edited. On a
            // refusal m_edited stays set and the work still counts as unsaved.
            if (!WheelLines::Save(connection(), WFileName, tickets->lines(), &refusal)) {
                Prompt::message(refusal);
                return false;
            }
            Prompt::message(QStringLiteral("Wheel saved."));
            m_edited = false;
            return true;
        },
        false);
}

// True means that the window may be left. Without edits the question is skipped; otherwise
// askBeforeLeaving decides, using saveWheel for the choice to save, whose result tells it whether
// the edits were really stored.
bool frmWheel::offerToKeepWork(Leaving leaving)
{
    return !m_edited ||
           askBeforeLeaving(leaving, windowTitle(),
                            QStringLiteral("The edits to the wheel %1 have not been saved.").arg(WFileName),
                            [this] { return saveWheel(); });
}
