/*
 * The common base of the maintenance windows: a window of fixed size with a Cancel button, a help
 * button and helpers for labels and buttons. The constructor creates Cancel and help without a
 * position, so a derived constructor has to call placeBottomRow() to lay them out. PopulateMain()
 * lets derived windows refresh the main window's lottery list.
 */
#include "lottery/ui/maintenance/MaintenanceWindow.h"

#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/MainLottery.h"
#include "core/ui/Picture.h"
#include "platform/Prompt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

void MaintenanceWindow::PopulateMain()
{
    MainLottery::rebuildList();
}

MaintenanceWindow::MaintenanceWindow(const QString &name, const QString &title, const QSize &size,
                                     const QString &helpPage, QWidget *parent)
    : ToolWindow(parent), m_helpPage(helpPage)
{
    setObjectName(name);
    setWindowTitle(title);
    // The hints name a title, close and minimize button but no maximize button, in keeping with
    // the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(size);

    btnCancel = button("btnCancel", QStringLiteral("Cancel"), QStringLiteral("Close window"), {});
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Action(); });

    bevHelp = new QToolButton(this);
    bevHelp->setObjectName(QStringLiteral("bevHelp"));
    bevHelp->setIcon(HelpPicture());
    bevHelp->setIconSize(QSize(20, 20));
    bevHelp->setToolTip(QStringLiteral("Invoke help system"));
    // Keeps the help button out of the tab order and lets a click leave the focus where it was.
    bevHelp->setFocusPolicy(Qt::NoFocus);
    connect(bevHelp, &QToolButton::clicked, this, [this] { GlobalModule::InvokeHelp(m_helpPage); });

    BindCloseItem(this);
    // Needs `btnCancel`, so it has to follow its creation.
    AnswerEscape(this, btnCancel);
}

QLabel *MaintenanceWindow::label(const char *name, const QString &text, const QRect &geometry)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    return l;
}

// The window is the parent and deletes the button. Auto-default is off, so a window that wants a
// default button must set it itself.
QPushButton *MaintenanceWindow::button(const char *name, const QString &caption, const QString &tip,
                                       const QRect &geometry)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setAutoDefault(false);
    b->setGeometry(geometry);
    return b;
}

void MaintenanceWindow::btnCancel_Action()
{
    close();
}

// Help is placed from the right edge, so the size must be set first: at width 398 it starts at
// 358.
void MaintenanceWindow::placeBottomRow(int y, int cancelX)
{
    btnCancel->setGeometry(cancelX, y, 90, 26);
    bevHelp->setGeometry(width() - 40, y, 26, 26);
}
