/*
 * Builds the shared window and runs one web request at a time for its subclasses. Check calls the
 * subclass's btnCheck_Action, which can call startRequest; the reply then arrives by signal and
 * goes to hp_PageReceived or, through onError, to one of the two failure handlers. startRequest
 * turns the busy state on, but no signal connected here turns it off, so a subclass's handlers
 * have to call stopWaiting. Closing the window cancels the request and ends the waiting itself.
 */
#include "info/ui/OnlineCheckWindow.h"

#include "core/ui/EscapeKey.h"
#include "info/OnlineServices.h"
#include "platform/HttpClient.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QKeyEvent>

OnlineCheckWindow::OnlineCheckWindow(const QString &name, const QString &title, const QString &explanation,
                                     const QString &checkTip)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    // The window deletes itself once closed, so it must be created with new and a plain pointer to
    // it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(420, 150);

    hp = new HttpGet(this);

    StaticText2 = new QLabel(explanation, this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setWordWrap(true);
    StaticText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText2->setGeometry(20, 14, 380, 48);

    labAdvisor = new QLabel(this);
    labAdvisor->setObjectName(QStringLiteral("labAdvisor"));
    labAdvisor->setGeometry(20, 66, 380, 18);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 0); // busy, without a measure
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setGeometry(20, 88, 380, 14);
    ProgressBar1->hide();

    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setToolTip(QStringLiteral("Close window"));
    btnCancel->setGeometry(20, 112, 90, 26);
    btnCancel->setAutoDefault(false);

    btnCheck = new QPushButton(QStringLiteral("Check"), this);
    btnCheck->setObjectName(QStringLiteral("btnCheck"));
    btnCheck->setToolTip(checkTip);
    btnCheck->setGeometry(310, 112, 90, 26);
    btnCheck->setDefault(true);

    connect(btnCancel, &QPushButton::clicked, this, &QWidget::close);
    AnswerEscape(this, btnCancel);
    // The lambdas call the pure virtual methods only when a signal comes, after the subclass is
    // built; calling them directly in this constructor would not reach the subclass.
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheck_Action(); });
    connect(hp, &HttpGet::finished, this, [this](const QByteArray &content) { hp_PageReceived(content); });
    connect(hp, &HttpGet::error, this, &OnlineCheckWindow::onError);
}

// A plain QWidget, unlike QDialog, does not press its default button on Return, so that is done
// here. While Check is disabled the key goes on to QWidget.
void OnlineCheckWindow::keyPressEvent(QKeyEvent *event)
{
    // Return presses Check, as in a dialog (and Escape Cancel).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && btnCheck->isEnabled())
        btnCheck->click();
    else
        QWidget::keyPressEvent(event);
}

void OnlineCheckWindow::showNoService(const QString &text)
{
    StaticText2->setText(text);
    btnCheck->setEnabled(false);
    btnCheck->setDefault(false);
    btnCancel->setText(QStringLiteral("Close"));
    btnCancel->setDefault(true);
}

void OnlineCheckWindow::startRequest(const QUrl &address, const QString &advice)
{
    ProgressBar1->show();
    ProgressBar1->repaint();
    labAdvisor->setText(advice);
    // Override cursors form a stack. The flag lets a second request started during the first push
    // no second wait pointer, which the single restore in stopWaiting would leave behind.
    if (!m_waiting) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_waiting = true;
    }
    hp->start(address, OnlineServices::PageMaxBytes,
              {{QByteArrayLiteral("USER-AGENT"), OnlineServices::UserAgent()}});
}

// Can be called when nothing is waiting: the flag keeps it from taking off an override cursor that
// other code has set.
void OnlineCheckWindow::stopWaiting()
{
    ProgressBar1->hide();
    ProgressBar1->repaint();
    if (m_waiting) {
        QGuiApplication::restoreOverrideCursor();
        m_waiting = false;
    }
}

// Sorts a failure by its kind, not by whether a status exists: a reply broken off after status 200
// goes to hp_Error.
void OnlineCheckWindow::onError(const QString &error)
{
    // Only a whole reply of another status than success, or a redirect not followed, is an
    // HTTP error; a reply refused for its size or broken off came with a status of success.
    if (hp->failure() == HttpFailure::HttpStatus || hp->failure() == HttpFailure::Redirect)
        hp_HttpError(hp->status(), error);
    else
        hp_Error(error);
}

void OnlineCheckWindow::closeEvent(QCloseEvent *event)
{
    // Cancelled first, so the request is ended before the busy state is cleared and the window
    // goes away.
    hp->cancel();
    stopWaiting();
    QWidget::closeEvent(event);
}
