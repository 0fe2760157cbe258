/*
 * Lays out the parts that the virtual lottery windows have in common and wires them up, leaving
 * the action itself to the derived class. The constructor sizes the window around the label and
 * the picker; a derived constructor then calls addActionRow, or setCancelButton with a button of
 * its own, and connects its slot. That slot reads chosenName and may call rebuildMainList after
 * changing the data.
 */
#include "lottery/ui/virtual/VLPickerWindow.h"

#include "core/ErrorReporting.h"
#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/Picture.h"
#include "core/ui/ReturnKey.h"
#include "lottery/ui/virtual/popSelVLLottery.h"
#include "platform/Prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

VLPickerWindow::VLPickerWindow(MainWindowHooks *mainWindow, const QString &name, const QString &title,
                               const QString &label, Qt::Alignment labelAlignment, int height,
                               const QString &helpPage, const QString &emptyMessage, QWidget *parent)
    : ToolWindow(parent), m_main(mainWindow), m_helpPage(helpPage)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);

    StaticText1 = new QLabel(label, this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(labelAlignment | Qt::AlignVCenter);
    popSelectLottery = new popSelVLLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setEmptyMessage(emptyMessage);

    // 398 pixels wide, or wider where the font needs it: the picker shows its first row whole.
    const int labelWidth = std::max(120, StaticText1->sizeHint().width());
    popSelectLottery->addItem(popSelVLLottery::Placeholder()); // replaced by the fill
    const int pickerWidth = std::max(220, popSelectLottery->sizeHint().width() + 8);
    // With the least sizes, 14 + 120 + 8 + 220 + 14 = 376, so 398 wins; a label of 150 and a
    // picker of 230 need 416 and widen the window.
    const int width = std::max(398, kMargin + labelWidth + 8 + pickerWidth + kMargin);
    setFixedSize(width, height);
    StaticText1->setGeometry(kMargin, 14, labelWidth, 24);
    popSelectLottery->setGeometry(width - kMargin - pickerWidth, 14, pickerWidth, 24);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(Picture(QStringLiteral("help")));
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setFocusPolicy(Qt::NoFocus);
    bevHelp->setGeometry(width - kMargin - 26, height - 38, 26, 26);

    connect(bevHelp, &QToolButton::clicked, this, &VLPickerWindow::bevHelp_Action);
    BindCloseItem(this);
    AnswerReturn(this);
}

void VLPickerWindow::setCancelButton(QPushButton *button)
{
    button->setAutoDefault(false);
    AnswerEscape(this, button);
    connect(button, &QPushButton::clicked, this, &QWidget::close);
}

// The caller connects the returned button's clicked signal. The handler below keeps changeCode as
// a bare pointer, so it must outlive the window, as a string literal does.
QPushButton *VLPickerWindow::addActionRow(const char *name, const QString &caption, const QString &tip,
                                          const char *changeCode)
{
    auto *action = new QPushButton(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(tip);
    const int x = popSelectLottery->x();
    action->setGeometry(x, 50, 90, 26);
    action->setEnabled(false);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));
    // The row ends at x + 190, while the help button starts at x + 194 or further right, since the
    // picker is at least 220 wide.
    btnCancel->setGeometry(x + 100, 50, 90, 26);
    setCancelButton(btnCancel);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, [this, action, changeCode] {
        // Paints the new choice at once, before the handler goes on.
        popSelectLottery->repaint();
        GlobalModule::Trap(changeCode, [&] { action->setEnabled(popSelectLottery->hasChoice()); });
    });
    return action;
}

void VLPickerWindow::rebuildMainList()
{
    if (m_main)
        m_main->PopulatePopUp();
}

// Gives the picker's text as it stands, which on the first row is the placeholder, so callers act
// only when hasChoice() holds.
QString VLPickerWindow::chosenName() const
{
    return popSelectLottery->currentText();
}

void VLPickerWindow::bevHelp_Action()
{
    GlobalModule::InvokeHelp(m_helpPage);
}
