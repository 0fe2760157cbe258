#include "main/ui/frmMain.h"

#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/LotteryLists.h"
#include "core/Preferences.h"
#include "core/ui/Menu.h"
#include "core/ui/frmSplash.h"
#include "main/LotteryChooser.h"
#include "main/ui/MonthCalendar.h"
#include "platform/Clock.h"
#include "platform/Database.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

frmMain *frmMain::instance()
{
    static frmMain *window = new frmMain;
    return window;
}

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quorvane\u2122 : Main Window"));
    resize(750, 582);
    setMinimumSize(750, 582);
    setMaximumSize(32000, 32000);
    setMenuBar(Menu::instance());
    // Close belongs to whichever window is in front: this one answers it only then.
    if (QAction *close = Menu::instance()->item(QStringLiteral("mnuClose")))
        connect(close, &QAction::triggered, this, [this] {
            if (isActiveWindow())
                _mnuClose_Action();
        });

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 8, 16, 16);
    auto *chooserRow = new QHBoxLayout;
    labStep1 = new QLabel(QStringLiteral("Select Lottery:"), central);
    labStep1->setObjectName(QStringLiteral("labStep1"));
    labStep1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    popSelectLottery = new QComboBox(central);
    popSelectLottery->setObjectName(QStringLiteral("popSelectLottery"));
    popSelectLottery->setToolTip(QStringLiteral("Select lottery"));
    popSelectLottery->addItem(GlobalModule::LotteryPlaceholder());
    chooserRow->addWidget(labStep1);
    chooserRow->addWidget(popSelectLottery, 1);
    layout->addLayout(chooserRow);

    tabMain = new QTabWidget(central);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    tabMain->addTab(buildDrawingHistoryPage(), QStringLiteral("Drawing History"));
    for (const char *caption : {"Projection Parameters", "Projection Results", "Analysis", "Notes"})
        tabMain->addTab(new QWidget(tabMain), QLatin1String(caption));
    layout->addWidget(tabMain, 1);
    setCentralWidget(central);

    TimerMain = new QTimer(this);
    TimerMain->setObjectName(QStringLiteral("TimerMain"));
    TimerMain->setInterval(100);
    TimerMain->setSingleShot(true);
    connect(TimerMain, &QTimer::timeout, this, &frmMain::TimerMain_Action);
    timer2 = new QTimer(this);
    timer2->setObjectName(QStringLiteral("timer2"));
    timer2->setInterval(250);
    connect(timer2, &QTimer::timeout, this, &frmMain::timer2_Action);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Features::registerOpener(QStringLiteral("frmMain"), [this] { showMain(); });
}

QWidget *frmMain::buildDrawingHistoryPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *heading = new QHBoxLayout;
    labLottery = new QLabel(page);
    labLottery->setObjectName(QStringLiteral("labLottery"));
    bevAlert = new QToolButton(page);
    bevAlert->setObjectName(QStringLiteral("bevAlert"));
    bevAlert->setText(QStringLiteral("!"));
    bevAlert->setFixedSize(22, 22);
    bevAlert->setFocusPolicy(Qt::NoFocus);
    bevAlert->setStyleSheet(QStringLiteral("QToolButton { color: red; font-weight: bold; }"));
    bevAlert->hide();
    bevAlert->installEventFilter(this);
    heading->addWidget(labLottery, 1);
    heading->addWidget(bevAlert);
    layout->addLayout(heading);

    m_calMain = new MonthCalendar(page);
    m_calMain->setObjectName(QStringLiteral("calMain"));
    m_calMain->setToolTip(QStringLiteral("Click to select date"));
    m_calMain->setFirstDayOfWeek(Qt::Sunday);
    m_calMain->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    for (Qt::DayOfWeek weekend : {Qt::Saturday, Qt::Sunday}) // no weekday is special until a lottery says so
        m_calMain->setWeekdayTextFormat(weekend, QTextCharFormat());
    layout->addWidget(m_calMain, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addStretch(1);
    return page;
}

QCalendarWidget *frmMain::calMain() const
{
    return m_calMain;
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        // Hiding from inside the show would be undone by the show itself: do it right after.
        QMetaObject::invokeMethod(this, &frmMain::Event_Open, Qt::QueuedConnection);
    }
}

void frmMain::Event_Open()
{
    GlobalModule::Trap("014", [&] {
        QTextCharFormat today;
        today.setFontWeight(QFont::Bold);
        m_calMain->setDateTextFormat(Clock::today(), today);
        hide();
        TimerMain->start();
    });
}

void frmMain::TimerMain_Action()
{
    GlobalModule::Trap("2D3", [&] {
        TimerMain->stop();
        auto *splash = new frmSplash(this);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->setWindowModality(Qt::ApplicationModal);
        splash->show();
    });
}

void frmMain::setMainTitle(const QString &title)
{
    setWindowTitle(title);
}

void frmMain::applyCalendarSettings()
{
    const int first = GlobalModule::settings.FirstDay;
    // 0 Sunday to 6 Saturday; Qt counts Monday 1 to Sunday 7.
    m_calMain->setFirstDayOfWeek(first >= 1 && first <= 6 ? Qt::DayOfWeek(first) : Qt::Sunday);
    m_calMain->setNeighbourDaysShown(GlobalModule::settings.DisplayExtraneous);
}

void frmMain::showMain()
{
    show();
    raise();
    activateWindow();
}

void frmMain::PopulatePopUp()
{
    GlobalModule::Trap("087", [&] {
        const QStringList items = LotteryChooser::Items(GlobalModule::SelAllLotteryNames());
        popSelectLottery->clear();
        popSelectLottery->addItems(items);
        popSelectLottery->setCurrentIndex(LotteryChooser::InitialIndex(int(items.size())));
        tabMain->setCurrentIndex(0);
    });
}

void frmMain::startUpdateAlert()
{
    bevAlert->show();
    timer2->start();
}

void frmMain::timer2_Action()
{
    bevAlert->setText(bevAlert->text() == QLatin1String("!") ? QString() : QStringLiteral("!"));
    bevAlert->repaint();
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bevAlert && event->type() == QEvent::Enter)
        bevAlert_MouseEnter();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::bevAlert_MouseEnter()
{
    timer2->stop();
    bevAlert->hide();
    Features::open(QStringLiteral("frmUpdate"));
}

bool frmMain::_mnuClose_Action()
{
    close();
    return true;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    GlobalModule::Trap("2B5", [&] {
        GlobalModule::WritePrefFile();
        if (GlobalModule::DBOpen) {
            if (Database *db = GlobalModule::db())
                db->Close();
            GlobalModule::DBOpen = false;
        }
        QCoreApplication::quit();
    });
    event->accept();
}
