#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

#include <memory>

// A real X server (Xvfb) with a window manager (openbox) for the tests whose keys must come
// through the window system the way a user's do: a key sent to a widget never meets the
// window's shortcuts or a pop-up's keyboard grab. Start it before the application object, which
// then connects to it. A machine without Xvfb, openbox or xdotool gives a failure text that
// names what is missing, for the test to skip with.
class XSession
{
public:
    XSession() = default;
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // Starts the server with one screen of `screen` pixels and the window manager on it, and
    // points DISPLAY and the Qt platform at them. False when it could not; failure() says why.
    bool start(QSize screen);
    QString failure() const { return m_failure; }

    // Ends the window manager, and starts it again: a window shown meanwhile is framed where it
    // stands, without being moved. False when it could not start; failure() says why.
    void stopWindowManager();
    bool startWindowManager();

    // Presses and releases `key` (an X key name: "Escape", "Down", "alt+f") through the server,
    // to the window that has the keyboard.
    bool key(const QString &key) const;

private:
    bool fail(const QString &why);

    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    QString m_failure;
};
