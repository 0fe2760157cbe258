/*
 * Builds and runs a window that edits one lottery's assertion ranges, eleven rows of a check box
 * with a from and a to field. Edit creates the window and has labLotteryName_Open load the stored
 * text, which PopulateFields parses into the rows. The way back is PushToDB, which gathers the
 * rows, composes them into one text and stores it under m_lotId. The constructor hands PushToDB to
 * m_typed as its store step, so Accept goes through m_typed->apply() while Cancel calls dropped()
 * before closing. The controls stay disabled until a lottery has been opened.
 */
#include "main/ui/frmSetCalc.h"

#include "core/Connection.h"
#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/UnappliedValues.h"
#include "core/ui/WindowRegistry.h"
#include "main/AssertionRanges.h"
#include "main/Game.h"
#include "main/LotterySettingText.h"
#include "platform/NumberFormat.h"
#include "platform/Prompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace {

// A QPointer turns null by itself when the window object is destroyed, so Edit can test it without
// a dangling pointer and build a new window next time.
QPointer<frmSetCalc> openSetCalc;

// Makes one from or to field. The row index picks the limits, so both fields of a row accept the
// same length and the same kind of characters.
QLineEdit *boundField(QWidget *parent, const QString &name, int index, int left, int top, const QString &tip)
{
    auto *field = new QLineEdit(QStringLiteral("0"), parent);
    field->setObjectName(name);
    field->setGeometry(left, top, 75, 22);
    field->setAlignment(Qt::AlignCenter);
    field->setToolTip(tip);
    field->setMaxLength(AssertionRanges::MaxLength(index));
    // The validator restrains typing only: setText bypasses it, so a loaded value is shown even if
    // it does not match. The pattern also matches an empty field, so the user can clear it before
    // typing a new number.
    if (AssertionRanges::DigitsOnly(index))
        field->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), field));
    return field;
}

QLabel *rowLabel(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(left, top, width, 22);
    return label;
}

} // namespace

// The game is read only when a window is built. A call for another lottery while one is open
// therefore leaves the window on the lottery it was opened with.
frmSetCalc *frmSetCalc::Edit(QWidget *parent, const Game &game)
{
    if (!openSetCalc) {
        openSetCalc = new frmSetCalc(parent);
        openSetCalc->labLotteryName_Open(game.GameName);
    }
    WindowRegistry::bringToFront(openSetCalc);
    return openSetCalc;
}

frmSetCalc::frmSetCalc(QWidget *parent)
    : SheetWindow(parent, QStringLiteral("Set Assertive Calculations"), 444, 418)
{
    setObjectName(QStringLiteral("frmSetCalc"));

    labLotteryName = new QLabel(QStringLiteral("-"), this);
    labLotteryName->setObjectName(QStringLiteral("labLotteryName"));
    labLotteryName->setGeometry(20, 14, 404, 20);
    QFont bold = labLotteryName->font();
    bold.setBold(true);
    labLotteryName->setFont(bold);

    const QStringList &captions = AssertionRanges::Captions();
    QWidget *previous = nullptr;
    // Rows stand 30 pixels apart from 46 down, so the last one, i = 10, starts at 346 and ends at
    // 368, just above the buttons at 380. Another row would need a taller window and lower
    // buttons. The captions must hold at least Rows entries, since at(i) does not tolerate an
    // index past the end.
    for (int i = 0; i < Rows; ++i) {
        const int top = 46 + 30 * i;
        const QString n = QString::number(i);
        chkVal[i] = new QCheckBox(captions.at(i), this);
        chkVal[i]->setObjectName(QStringLiteral("chkVal") + n);
        chkVal[i]->setGeometry(20, top, 160, 22);
        labFrom[i] = rowLabel(this, QStringLiteral("labFrom") + n, QStringLiteral("from"), 185, top, 40);
        txtFrom[i] = boundField(this, QStringLiteral("txtFrom") + n, i, 225, top,
                                QStringLiteral("Enter minimum value for assertion filter"));
        labTo[i] = rowLabel(this, QStringLiteral("labTo") + n, QStringLiteral("to"), 312, top, 25);
        txtTo[i] = boundField(this, QStringLiteral("txtTo") + n, i, 345, top,
                              QStringLiteral("Enter maximum value for assertion filter"));
        // Chains the tab order along each row and then on to the next: check box, from, to. After
        // the loop, previous is the last to field, from which the chain goes on to the buttons.
        for (QWidget *w : {static_cast<QWidget *>(chkVal[i]), static_cast<QWidget *>(txtFrom[i]),
                           static_cast<QWidget *>(txtTo[i])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
    }

    btnSave = new QPushButton(QStringLiteral("Accept"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setGeometry(120, 380, 80, 20);
    btnSave->setToolTip(QStringLiteral("Accept settings"));
    // Without auto-default, Enter typed in a range field does not pick this button as a dialog's
    // default.
    btnSave->setAutoDefault(false);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(244, 380, 80, 20);
    btnCancel->setAutoDefault(false);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setGeometry(396, 372, 28, 28);
    bevHelp->setIcon(HelpPicture());
    // Keeps the help button out of the tab chain and leaves the focus in the field being edited
    // when it is clicked.
    bevHelp->setFocusPolicy(Qt::NoFocus);

    setTabOrder(previous, btnSave);
    setTabOrder(btnSave, btnCancel);
    // Nothing can be edited or accepted before labLotteryName_Open has a lottery to show.
    Able(false);

    QList<QWidget *> typed;
    for (int i = 0; i < Rows; ++i)
        typed << chkVal[i] << txtFrom[i] << txtTo[i];
    // Needs the finished fields, as it receives their pointers; the two callbacks supply the text
    // about unaccepted edits and the way to store them.
    m_typed = new UnappliedValues(
        this, typed, [] { return QStringLiteral("The assertive calculations set here have not been accepted."); },
        [this] { return PushToDB(); });

    connect(btnSave, &QPushButton::clicked, this, &frmSetCalc::btnSave_Action);
    connect(btnCancel, &QPushButton::clicked, this, &frmSetCalc::btnCancel_Action);
    connect(bevHelp, &QToolButton::clicked, this, &frmSetCalc::bevHelp_Action);
    AnswerEscape(this, btnCancel);
    handleMenuClose();
}

void frmSetCalc::labLotteryName_Open(const QString &lotteryName)
{
    GlobalModule::Trap("21B", [&] {
        labLotteryName->setText(lotteryName);
        Able(true);
        // No row of that name (a placeholder of the lottery pop-up): no LOTID, so Accept
        // changes no row.
        const auto entry = LotterySettingText::Load(GlobalModule::Connection(),
                                                    LotterySettingText::Column::ASSERTCALC, lotteryName);
        // Kept for PushToDB, which stores by this id and not by the lottery's name.
        m_lotId = entry.lotId;
        m_assertCalc = entry.text;
        PopulateFields();
    });
    // Follows PopulateFields, so the loaded values are already in the fields that m_typed was
    // given.
    m_typed->shown();
}

// Switches the rows and Accept together; Cancel and help are left out, so the window can be closed
// at any time.
void frmSetCalc::Able(bool enable)
{
    GlobalModule::Trap("21C", [&] {
        for (int i = 0; i < Rows; ++i) {
            for (QWidget *w : {static_cast<QWidget *>(chkVal[i]), static_cast<QWidget *>(labFrom[i]),
                               static_cast<QWidget *>(txtFrom[i]), static_cast<QWidget *>(labTo[i]),
                               static_cast<QWidget *>(txtTo[i])})
                w->setEnabled(enable);
        }
        btnSave->setEnabled(enable);
    });
}

void frmSetCalc::PopulateFields()
{
    GlobalModule::Trap("21D", [&] {
        const AssertionRanges::Ranges ranges = AssertionRanges::Parse(m_assertCalc);
        for (int i = 0; i < Rows; ++i) {
            chkVal[i]->setChecked(ranges.asserted(i));
            // Stored with a point; shown and typed as the user writes numbers.
            txtFrom[i]->setText(UserNumberText(ranges.from[i]));
            txtTo[i]->setText(UserNumberText(ranges.to[i]));
        }
    });
}

// Returns true when the ranges were stored or there is no row to store them in, and false after
// showing the message of a failed store.
bool frmSetCalc::PushToDB()
{
    return GlobalModule::Trap(
        "21E",
        [&] {
            AssertionRanges::Ranges ranges;
            for (int i = 0; i < Rows; ++i) {
                // Row i owns bit i of the mask: with only rows 0 and 3 checked it is 1 + 8 = 9.
                // Reordering the rows would change what stored masks mean.
                if (chkVal[i]->isChecked())
                    ranges.mask |= 1 << i;
                // Reverses UserNumberText from PopulateFields. The limits of unchecked rows are
                // collected too, so clearing a check box does not discard its range.
                ranges.from[i] = PlainFromUserText(txtFrom[i]->text());
                ranges.to[i] = PlainFromUserText(txtTo[i]->text());
            }
            if (m_lotId.isEmpty())
                return true; // no lottery row to change
            QString error;
            if (LotterySettingText::Store(GlobalModule::Connection(), LotterySettingText::Column::ASSERTCALC,
                                          m_lotId, AssertionRanges::Compose(ranges), &error))
                return true;
            Prompt::message(error);
            return false;
        },
        false);
}

void frmSetCalc::btnSave_Action()
{
    // Ranges that could not be stored stay on screen, so that the edits are not lost.
    if (m_typed->apply())
        close();
}

void frmSetCalc::btnCancel_Action()
{
    // Must come before close(), so that the edits are given up first and closing has nothing left
    // to ask about.
    m_typed->dropped();
    close();
}

void frmSetCalc::bevHelp_Action()
{
    GlobalModule::InvokeHelp(QStringLiteral("02-Main Window/07-Calculation Assertion Filters.html"));
}
