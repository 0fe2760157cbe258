#include "core/ui/frmSplash.h"

#include "core/Copyright.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/Maker.h"
#include "core/StartUp.h"
#include "core/WebSites.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/SplashPicture.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace {
int g_splashPeriod = 500;
int g_handOverPeriod = 2500;

QLabel *label(QWidget *parent, const QRect &geometry, const QString &text = {})
{
    auto *result = new QLabel(text, parent);
    result->setGeometry(geometry);
    result->setAlignment(Qt::AlignCenter);
    QFont font = result->font();
    font.setPointSize(10);
    result->setFont(font);
    return result;
}
} // namespace

void frmSplash::Register()
{
    Features::registerOpener(QStringLiteral("frmSplash"), [] {
        auto *splash = new frmSplash(nullptr);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->setWindowModality(Qt::ApplicationModal);
        splash->show();
    });
}

frmSplash::frmSplash(MainWindowHooks *main)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_main(main)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Quorvane v8"));
    setFixedSize(520, 453);
    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid #808080; }"));

    ImageWell1 = new QLabel(this);
    ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    ImageWell1->setGeometry(20, 14, 480, 360);
    ImageWell1->installEventFilter(this);

    labTrademark = label(this, QRect(10, 380, 500, 18),
                         Maker::programName() + QStringLiteral("\u2122 is a trademark of ") + Maker::name() +
                             QLatin1Char('.'));
    labTrademark->setObjectName(QStringLiteral("labTrademark"));
    labCopyright = label(this, QRect(10, 400, 500, 18));
    labCopyright->setObjectName(QStringLiteral("labCopyright"));
    labStatus = label(this, QRect(0, 424, 520, 20));
    labStatus->setObjectName(QStringLiteral("labStatus"));
    labStatus->setStyleSheet(QStringLiteral("color: #FF0000;"));

    timerSplash = new QTimer(this);
    timerSplash->setSingleShot(true);
    timerSplash->setInterval(g_splashPeriod);
    connect(timerSplash, &QTimer::timeout, this, &frmSplash::timerSplash_Action);
    timer2 = new QTimer(this);
    timer2->setSingleShot(true);
    timer2->setInterval(g_handOverPeriod);
    connect(timer2, &QTimer::timeout, this, &frmSplash::timer2_Action);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::setPeriods(int splashMs, int handOverMs)
{
    g_splashPeriod = splashMs;
    g_handOverPeriod = handOverMs;
}

void frmSplash::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_opened) {
        m_opened = true;
        Event_Open();
        // The picture is painted once the window is on its way to the screen: its gradients
        // and lettering (the first text the program draws, which loads the fonts) took longer
        // than all else before the splash could map. The window's first paint still has it.
        QMetaObject::invokeMethod(
            this, [this] { ImageWell1->setPixmap(SplashPicture()); }, Qt::QueuedConnection);
    }
}

void frmSplash::Event_Open()
{
    labCopyright->setText(GlobalModule::CalcCopyright() + QStringLiteral(" All rights reserved."));
    labCopyright->repaint();
    timerSplash->start();
}

MainWindowHooks *frmSplash::mainWindow() const
{
    return m_main ? m_main : MainWindowHooks::registered();
}

void frmSplash::timerSplash_Action()
{
    timerSplash->stop();
    // The steps title the main window and set its calendar: they wait for it to be built.
    if (!mainWindow()) {
        timerSplash->start();
        return;
    }
    Initialize();
}

void frmSplash::Status(const QString &text)
{
    labStatus->setText(text);
    labStatus->repaint();
}

void frmSplash::Initialize()
{
    m_stage = Stage::Running;
    StartUp startUp(
        {[this](const QString &text) { Status(text); }, [this] { mainWindow()->applyCalendarSettings(); }});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const StartUp::Outcome outcome = startUp.Initialize();
    QApplication::restoreOverrideCursor();
    switch (outcome) {
    case StartUp::Outcome::Ready:
        mainWindow()->setMainTitle(StartUp::MainTitle());
        Status(QString());
        m_stage = Stage::HandedOver;
        timer2->start();
        break;
    case StartUp::Outcome::Failed:
        // The splash window stays with its last status text; a press shows the main window.
        m_stage = Stage::Failed;
        break;
    case StartUp::Outcome::Quit:
        // The user has been told why. exit() rather than quit(): quit() asks every window to
        // close first, and this one (like the main window) refuses, so the program ran on.
        m_stage = Stage::Done;
        done(QDialog::Rejected);
        QCoreApplication::exit(EXIT_FAILURE);
        break;
    }
}

void frmSplash::timer2_Action()
{
    timer2->stop();
    Process();
}

bool frmSplash::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImageWell1 && event->type() == QEvent::MouseButtonPress)
        return ImageWell1_MouseDown();
    return QDialog::eventFilter(watched, event);
}

bool frmSplash::ImageWell1_MouseDown()
{
    if (m_stage == Stage::HandedOver || m_stage == Stage::Failed)
        Process();
    return false;
}

void frmSplash::Process()
{
    timer2->stop();
    GlobalModule::Trap("212", [&] {
        MainWindowHooks *main = mainWindow();
        main->showMain();
        main->PopulatePopUp();
        const auto &settings = GlobalModule::settings;
        // The alert invites an update check: only while the user wants such alerts and an
        // update service exists to ask.
        if (settings.InetAlert && GlobalModule::UpdateServiceSetUp() &&
            UpdateCheckDue(settings.UpdateCheckInterval, settings.LastUpdateCheckDate,
                           GlobalModule::CalcJulian()))
            main->startUpdateAlert();
        if (settings.ShowTips)
            Features::open(QStringLiteral("frmTip"));
        m_stage = Stage::Done;
        done(QDialog::Accepted);
    });
}

void frmSplash::reject() {}
