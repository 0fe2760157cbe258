#include "lottery/ui/virtual/VLPickerWindow.h"

#include "core/Folders.h"
#include "core/ui/CloseItem.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/Picture.h"
#include "core/ErrorReporting.h"
#include "lottery/ui/virtual/popSelVLLottery.h"
#include "platform/Prompt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

VLPickerWindow::VLPickerWindow(MainWindowHooks *mainWindow, const QString &name, const QString &title,
                               const QSize &size, const QString &helpPage, const QString &emptyMessage,
                               QWidget *parent)
    : ToolWindow(parent), m_main(mainWindow), m_helpPage(helpPage)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(size);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(14, 14, 142, 22);

    popSelectLottery = new popSelVLLottery(this);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setGeometry(162, 14, size.width() - 176, 24);
    popSelectLottery->setEmptyMessage(emptyMessage);

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(Picture(QStringLiteral("help")));
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    bevHelp->setFocusPolicy(Qt::NoFocus);
    bevHelp->setGeometry(size.width() - 40, size.height() - 38, 26, 26);

    connect(bevHelp, &QToolButton::clicked, this, &VLPickerWindow::bevHelp_Action);
    BindCloseItem(this);
}

void VLPickerWindow::setCancelButton(QPushButton *button)
{
    m_cancel = button;
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QWidget::close);
}

QPushButton *VLPickerWindow::addActionRow(const char *name, const QString &caption, const QString &tip,
                                          const char *changeCode)
{
    auto *action = new QPushButton(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(tip);
    action->setGeometry(162, 50, 90, 26);
    action->setEnabled(false);

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));
    btnCancel->setGeometry(262, 50, 90, 26);
    setCancelButton(btnCancel);

    connect(popSelectLottery, &QComboBox::currentIndexChanged, this, [this, action, changeCode] {
        popSelectLottery->repaint();
        GlobalModule::Trap(changeCode, [&] { action->setEnabled(popSelectLottery->hasChoice()); });
    });
    return action;
}

bool VLPickerWindow::confirm(const QString &title, const QString &message)
{
    Question question;
    question.title = title;
    question.message = message;
    question.icon = PromptIcon::Stop;
    // The default button is the safe one.
    question.actionCaption = QStringLiteral("No");
    question.alternateCaption = QStringLiteral("Yes");
    return Prompt::ask(question) == Answer::Alternate;
}

void VLPickerWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_cancel) {
        m_cancel->click();
        return;
    }
    // Return presses the window's default button, as in a dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (QPushButton *button : findChildren<QPushButton *>()) {
            if (button->isDefault() && button->isEnabled()) {
                button->click();
                return;
            }
        }
    }
    ToolWindow::keyPressEvent(event);
}

void VLPickerWindow::rebuildMainList()
{
    if (m_main)
        m_main->PopulatePopUp();
}

QString VLPickerWindow::chosenName() const
{
    return popSelectLottery->currentText();
}

void VLPickerWindow::bevHelp_Action()
{
    GlobalModule::InvokeHelp(m_helpPage);
}
