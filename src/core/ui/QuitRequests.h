#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class QSessionManager;
class TerminationSignal;

// The requests to end the program that come from outside it: SIGTERM and the session
// manager's request to save at the end of a desktop session. Both go through the program's
// one quit, the one File > Quit runs, which asks every window holding unsaved work (Save,
// Discard, Cancel) and ends the program unless the user stays.
//
// SIGTERM asks as File > Quit does, and never ends the program with work it has not asked
// about: when no one answers, the program stays with the work in its windows. A desktop
// session's logout asks through the session manager first, so SIGTERM after it finds nothing
// left to ask; one from elsewhere (a shutdown without a session, a kill by hand) meets the same
// questions, since anything quieter would lose work that exists only on screen. A SIGTERM that
// comes while a box waits for an answer is taken up once the box is answered; one that comes
// while the quit already asks adds nothing.
//
// The session manager's request asks once the session manager lets the program ask: Cancel
// keeps the program and the work and cancels the end of the session. Without that leave
// nothing is asked and nothing closes: the work stays in its windows. A request that comes
// while a box waits for an answer cancels the end of the session, since the session cannot
// wait for the box.
class QuitRequests : public QObject
{
    Q_OBJECT

public:
    // `quit` runs the program's quit: false when the user stays.
    explicit QuitRequests(std::function<bool()> quit, QObject *parent = nullptr);
    ~QuitRequests() override;

    // What SIGTERM does.
    void request();

private:
    void commitData(QSessionManager &manager);
    bool ask();

    std::function<bool()> m_quit;
    TerminationSignal *m_signal;
    QTimer m_afterBox; // looks again once a box that waits for an answer is gone
    bool m_asking = false;
};
