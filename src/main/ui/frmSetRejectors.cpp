/*
 * Edits the rejector string of one lottery in a single text field. Edit builds the window and
 * Event_Open fills the field from the lottery's REJ setting, keeping the row's id in m_lotId.
 * PushtoDB passes the typed text through RejectionList::FixString and stores it under that id. It
 * is handed to m_typed as the store step, so Accept runs through m_typed->apply(), and Cancel
 * drops the edit before closing.
 */
#include "main/ui/frmSetRejectors.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/Picture.h"
#include "core/ui/UnappliedValues.h"
#include "core/ui/WindowRegistry.h"
#include "main/Game.h"
#include "main/LotterySettingText.h"
#include "main/RejectionList.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <limits>

namespace {

// Becomes null by itself once the window is destroyed, which is what makes Edit build and load a
// fresh one.
QPointer<frmSetRejectors> openSetRejectors;

} // namespace

// Loading happens only in the branch that creates the window, so `game` has no effect while one is
// already open.
frmSetRejectors *frmSetRejectors::Edit(QWidget *parent, const Game &game)
{
    if (!openSetRejectors) {
        openSetRejectors = new frmSetRejectors(parent);
        openSetRejectors->Event_Open(game.GameName);
    }
    WindowRegistry::bringToFront(openSetRejectors);
    return openSetRejectors;
}

frmSetRejectors::frmSetRejectors(QWidget *parent)
    : SheetWindow(parent, QStringLiteral("Set Rejectors"), 480, 126)
{
    setObjectName(QStringLiteral("frmSetRejectors"));

    Label1 = new QLabel(QStringLiteral("Comma-Delimited Rejector String:\n"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // The caption ends in a line break: held to the top, its words stay whole above the field.
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(20, 20, 440, 30);

    txtString = new QLineEdit(this);
    txtString->setObjectName(QStringLiteral("txtString"));
    txtString->setGeometry(20, 52, 440, 22);
    // QLineEdit stops at 32,767 characters by default and setText cuts at that limit too. Without
    // this line a longer stored list would be shortened on loading and then saved short.
    txtString->setMaxLength(std::numeric_limits<int>::max());
    txtString->setToolTip(QStringLiteral("Enter comma-delimited string of numbers to be rejected"));

    btnAccept = new QPushButton(QStringLiteral("Accept"), this);
    btnAccept->setObjectName(QStringLiteral("btnAccept"));
    btnAccept->setGeometry(71, 86, 80, 20);
    btnAccept->setAutoDefault(false);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(330, 86, 80, 20);
    btnCancel->setAutoDefault(false);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setGeometry(432, 86, 28, 28);
    bevHelp->setIcon(HelpPicture());
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setFocusPolicy(Qt::NoFocus);

    // Created after txtString, whose pointer it takes.
    m_typed = new UnappliedValues(
        this, {txtString}, [] { return QStringLiteral("The rejector string typed here has not been accepted."); },
        [this] { return PushtoDB(); });

    connect(btnAccept, &QPushButton::clicked, this, &frmSetRejectors::btnAccept_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmSetRejectors::btnCancel_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmSetRejectors::bevHelp_Action);
}

// Loads the list by lottery name. An unknown name throws before m_lotId and the field are set, so
// both stay empty.
void frmSetRejectors::Event_Open(const QString &lotteryName)
{
    GlobalModule::Trap("393", [&] {
        const auto entry = LotterySettingText::Load(GlobalModule::Connection(),
                                                    LotterySettingText::Column::REJ, lotteryName);
        if (!entry.found)
            throw NilObjectException("no lottery of that name");
        m_lotId = entry.lotId;
        txtString->setText(entry.text);
    });
    // Comes after setText, so the loaded list is already in the field.
    m_typed->shown();
}

void frmSetRejectors::btnAccept_Action()
{
    // A list that could not be stored stays on screen, so that it is not lost.
    if (m_typed->apply())
        close();
}

void frmSetRejectors::btnCancel_Action()
{
    // Gives up the typed text before close(), or the window would ask about it.
    m_typed->dropped();
    close();
}

void frmSetRejectors::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("02-Main Window/02-Projection Parameters.html"));
}

// Returns true only when Store succeeds; otherwise the error is shown and false is returned. The
// text stored is the one FixString gives back, which need not equal what was typed, and the field
// itself is not rewritten.
bool frmSetRejectors::PushtoDB()
{
    return GlobalModule::Trap(
        "391",
        [&] {
            QString error;
            if (LotterySettingText::Store(GlobalModule::Connection(), LotterySettingText::Column::REJ,
                                          m_lotId, RejectionList::FixString(txtString->text()), &error))
                return true;
            Prompt::message(error);
            return false;
        },
        false);
}
