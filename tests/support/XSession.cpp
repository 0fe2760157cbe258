/*
 * Runs a private X display for a test, with Xvfb as the server, openbox as its window manager and
 * xdotool as the sender of keys, all as child processes. start() checks that the tools exist,
 * waits for the server's display number, puts it into this process's environment and only then
 * starts openbox, because the children find the display through the environment they inherit. A
 * start that fails leaves its reason in m_failure.
 */
#include "support/XSession.h"

#include <QStandardPaths>
#include <QStringList>

namespace {

// The limit of each single wait in milliseconds, not of a whole start.
constexpr int kStartMs = 10000;

// Gives the process 3 seconds to end by itself, then kills it. A null or ended process is left
// alone, so stopping twice does no harm.
void stop(QProcess *process)
{
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(3000)) {
        process->kill();
        process->waitForFinished(3000);
    }
}

} // namespace

XSession::~XSession()
{
    // The window manager goes first, being a client of the server.
    stop(m_windowManager.get());
    stop(m_server.get());
}

bool XSession::fail(const QString &why)
{
    m_failure = why;
    return false;
}

bool XSession::start(QSize screen)
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return fail(QStringLiteral("%1 is not installed (tools/setup.sh installs it)").arg(QLatin1String(tool)));

    // The server picks a free display itself and writes its number to standard output.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::SeparateChannels);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")});
    // The number may arrive in pieces, and only the newline shows that it is complete: "1" then
    // "2\n" gives ":12".
    QByteArray display;
    while (!display.contains('\n')) {
        if (!m_server->waitForReadyRead(kStartMs))
            return fail(QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server->readAllStandardError()));
        display += m_server->readAllStandardOutput();
    }
    const QByteArray name = ':' + display.trimmed();
    qputenv("DISPLAY", name);
    qputenv("QT_QPA_PLATFORM", "xcb");
    // Scaling comes from the test's own environment only.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");

    return startWindowManager();
}

void XSession::stopWindowManager()
{
    stop(m_windowManager.get());
}

bool XSession::startWindowManager()
{
    // openbox runs its start-up command once it manages the screen: that line says it is ready.
    m_windowManager = std::make_unique<QProcess>();
    m_windowManager->start(QStringLiteral("openbox"),
                           {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("echo managing")});
    QByteArray said;
    while (!said.contains("managing")) {
        if (!m_windowManager->waitForReadyRead(kStartMs))
            return fail(QStringLiteral("openbox did not start on ") + qEnvironmentVariable("DISPLAY"));
        said += m_windowManager->readAllStandardOutput();
    }
    return true;
}

bool XSession::key(const QString &key) const
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), key});
    // Also false when xdotool cannot be started or is still running at the limit.
    return xdotool.waitForFinished(kStartMs) && xdotool.exitStatus() == QProcess::NormalExit &&
           xdotool.exitCode() == 0;
}
