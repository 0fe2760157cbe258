#include "info/ui/frmTip.h"

#include "core/ErrorReporting.h"
#include "core/GlobalModule.h"
#include "core/ui/CloseItem.h"
#include "core/ui/EscapeKey.h"
#include "core/ui/Picture.h"
#include "core/ui/WindowRegistry.h"
#include "info/Tips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

namespace {
constexpr int kPictureWidth = 110;
}

frmTip::frmTip(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Wider if the user likes, never taller or shorter.
    setMinimumSize(480, 240);
    setMaximumHeight(240);
    resize(480, 240);

    btnOK = new QPushButton(QStringLiteral("Close"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setToolTip(QStringLiteral("Close window"));
    btnOK->setDefault(true);
    btnNextTip = new QPushButton(QStringLiteral("Next"), this);
    btnNextTip->setObjectName(QStringLiteral("btnNextTip"));
    btnNextTip->setToolTip(QStringLiteral("Show next tip"));
    txtTip = new QTextEdit(this);
    txtTip->setObjectName(QStringLiteral("txtTip"));
    txtTip->setReadOnly(true);
    txtTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont font = txtTip->font();
    font.setPointSize(font.pointSize() + 2);
    txtTip->setFont(font);
    chkShow = new QCheckBox(QStringLiteral("Show at Startup"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(kPictureWidth, 20, 16, 14);
    grid->addWidget(txtTip, 0, 0, 1, 4);
    grid->addWidget(chkShow, 1, 0);
    grid->setColumnStretch(1, 1);
    grid->addWidget(btnNextTip, 1, 2);
    grid->addWidget(btnOK, 1, 3);

    connect(btnOK, &QPushButton::clicked, this, &frmTip::btnOK_Action);
    connect(btnNextTip, &QPushButton::clicked, this, &frmTip::btnNextTip_Action);
    BindCloseItem(this);
    // Escape closes as the close box does, leaving "Show at Startup" as it was stored.
    AnswerEscape(this, [this] { close(); });

    // The window's Open event.
    chkShow->setChecked(GlobalModule::settings.ShowTips);
    Tips = Tips::TipList();
    DisplayTip();
}

void frmTip::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmTip"), [] { return new frmTip; });
}

void frmTip::DisplayTip()
{
    GlobalModule::Trap("0B3", [&] {
        // A position out of range (from a damaged preferences file) starts again at the first.
        const Tips::Step step = Tips::Advance(GlobalModule::settings.TipNumber);
        txtTip->setPlainText(step.tip);
        GlobalModule::settings.TipNumber = step.next;
    });
}

void frmTip::btnNextTip_Action()
{
    DisplayTip();
}

void frmTip::btnOK_Action()
{
    GlobalModule::settings.ShowTips = chkShow->isChecked();
    close();
}

void frmTip::keyPressEvent(QKeyEvent *event)
{
    // "Close" is the default button; a tool window is no dialog, so Return is passed on here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        btnOK->click();
    else
        ToolWindow::keyPressEvent(event);
}

void frmTip::paintEvent(QPaintEvent *event)
{
    ToolWindow::paintEvent(event);
    // The backdrop: the tip picture in the margin left of the tip.
    QPainter painter(this);
    const QIcon bulb = Picture(QStringLiteral("tip"));
    bulb.paint(&painter, QRect(18, 24, kPictureWidth - 36, kPictureWidth - 36));
}
