#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWidget>

class HttpGet;
class QLabel;
class QProgressBar;
class QPushButton;

// The frame that the update check and the network status share: an explanation, a progress
// line with a busy bar, Cancel and Check. Check fetches one page in the background; the
// subclass reads the reply or reports the failure. While it is open the other windows take
// no input, and however it closes the standard pointer comes back.
class OnlineCheckWindow : public QWidget
{
    Q_OBJECT

protected:
    OnlineCheckWindow(const QString &name, const QString &title, const QString &explanation,
                      const QString &checkTip);

    // Shows the busy bar and the wait pointer, puts `advice` on the progress line and starts
    // the GET of `address` with the service's browser name.
    void startRequest(const QUrl &address, const QString &advice);
    // Hides the busy bar and brings the standard pointer back.
    void stopWaiting();
    // For a service whose host is a placeholder: `text` says so in place of the explanation,
    // and Check stays disabled, so nothing is asked of a server that does not exist.
    void showNoService(const QString &text);

    virtual void btnCheck_Action() = 0;
    virtual void hp_PageReceived(const QByteArray &content) = 0;
    // No reply at all: no connection, a lost connection, a time-out.
    virtual void hp_Error(const QString &error) = 0;
    // The server answered, but with an HTTP error status.
    virtual void hp_HttpError(int status, const QString &error) = 0;

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    HttpGet *hp;
    QProgressBar *ProgressBar1;
    QPushButton *btnCancel;
    QLabel *labAdvisor;
    QLabel *StaticText2;
    QPushButton *btnCheck;

private:
    void onError(const QString &error);

    bool m_waiting = false;
};
