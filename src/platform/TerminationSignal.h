#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM turned into a request on the window thread. The handler does only what a signal
// handler may: it writes one byte to a pipe and restores errno. The pipe's notifier then emits
// received() from the event loop, where the program's quit can ask about unsaved work. One
// instance at a time; its end gives SIGTERM back its default action.
class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

Q_SIGNALS:
    // SIGTERM arrived (once for any number of them since the last emission).
    void received();

private:
    void drain();

    QSocketNotifier *m_notifier = nullptr;
};
