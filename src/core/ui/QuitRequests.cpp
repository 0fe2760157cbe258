#include "core/ui/QuitRequests.h"

#include "platform/TerminationSignal.h"

#include <QApplication>
#include <QSessionManager>
#include <QWidget>

QuitRequests::QuitRequests(std::function<bool()> quit, QObject *parent)
    : QObject(parent), m_quit(std::move(quit)), m_signal(new TerminationSignal(this))
{
    connect(m_signal, &TerminationSignal::received, this, &QuitRequests::request);
    m_afterBox.setSingleShot(true);
    m_afterBox.setInterval(200);
    connect(&m_afterBox, &QTimer::timeout, this, &QuitRequests::request);
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &QuitRequests::commitData,
                Qt::DirectConnection);
}

QuitRequests::~QuitRequests() = default;

void QuitRequests::request()
{
    if (m_asking)
        return;
    // A box that waits for an answer has a caller below it on the stack: closing windows
    // under it could pull its window away. The quit follows once it is answered.
    if (QApplication::activeModalWidget()) {
        m_afterBox.start();
        return;
    }
    ask();
}

void QuitRequests::commitData(QSessionManager &manager)
{
    // The session would end with a box still waiting for its answer (the quit's own or
    // another): its end is cancelled instead, and the work kept.
    if (m_asking || QApplication::activeModalWidget()) {
        manager.cancel();
        return;
    }
    // Without leave to ask, nothing is asked and nothing closes.
    if (!manager.allowsInteraction())
        return;
    if (!ask())
        manager.cancel();
}

bool QuitRequests::ask()
{
    m_asking = true;
    const bool ended = m_quit();
    m_asking = false;
    return ended;
}
