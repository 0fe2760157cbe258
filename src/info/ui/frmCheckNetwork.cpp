/*
 * Asks an online service for the network status and shows the answer in a message. The base class
 * OnlineCheckWindow supplies the window and the request; this class supplies the texts, the
 * address and the handling of each outcome. A received page, an HTTP error and a communication
 * error each have their own handler, which first ends the waiting state and then reports. Most
 * outcomes close the window, but an unreadable reply leaves it open.
 */
#include "info/ui/frmCheckNetwork.h"

#include "core/ErrorReporting.h"
#include "core/RuntimeErrors.h"
#include "core/ui/WindowRegistry.h"
#include "info/OnlineServices.h"
#include "info/OnlineReplies.h"
#include "platform/HttpClient.h"
#include "platform/Prompt.h"

frmCheckNetwork::frmCheckNetwork()
    : OnlineCheckWindow(QStringLiteral("frmCheckNetwork"), QStringLiteral("Check Network Status"),
                        QStringLiteral("Please make sure you are connected to the Internet, then click \"Check\" "
                                       "to check the current network status."),
                        QStringLiteral("Check online for network status"))
{
    // Tested while the window is being built, so the user learns that there is no service before
    // trying a check.
    if (GlobalModule::IsPlaceholderHost(OnlineServices::NetworkStatusAddress().toString()))
        showNoService(QStringLiteral("This copy of Quorvane has no online services, so there is no network "
                                     "status to check."));
}

void frmCheckNetwork::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmCheckNetwork"), [] { return new frmCheckNetwork; });
}

// Only starts the request; the outcome is dealt with in the hp_ handlers.
void frmCheckNetwork::btnCheck_Action()
{
    GlobalModule::Trap("08E", [&] {
        startRequest(OnlineServices::NetworkStatusAddress(), QStringLiteral("Checking network status..."));
    });
}

void frmCheckNetwork::hp_PageReceived(const QByteArray &content)
{
    // Done outside the trap and before the reply is read, so the waiting state ends even when
    // reading or reporting fails. The other two handlers keep the same order.
    stopWaiting();
    GlobalModule::Trap("1C3", [&] {
        const NetworkStatusReply reply = ReadNetworkStatus(content);
        switch (reply.kind) {
        // An empty reply is reported to the user as an overloaded server, and the window closes.
        case NetworkStatusReply::Kind::Empty:
            Prompt::message(QStringLiteral(
                "A connection error has occurred. Error: 'Too many connections'. Please try again later."));
            close();
            break;
        case NetworkStatusReply::Kind::Unreadable:
            // The window stays open for another try.
            Prompt::message(QStringLiteral("Online data corruption has occurred. Please try again later (1C3)."));
            break;
        // Thrown inside the trap, so this case is left to the error reporting and shows no message
        // of its own. The close() calls of the other cases are not reached.
        case NetworkStatusReply::Kind::NoText:
            throw NilObjectException("an element of the network status holds no text");
        case NetworkStatusReply::Kind::Read:
            Prompt::message(reply.text());
            close();
            break;
        }
    });
}

// Handles a server that did answer, but with an error status. The arg() calls fill the lowest free
// number in turn, so the status must come first: 404 goes to %1 and the error text to %2.
void frmCheckNetwork::hp_HttpError(int status, const QString &error)
{
    stopWaiting();
    GlobalModule::Trap("1C3", [&] {
        Prompt::message(QStringLiteral("The network status could not be fetched: the server answered with HTTP "
                                       "status %1 %2. Please try again later.")
                            .arg(status)
                            .arg(HttpClient::InParentheses(error)));
        close();
    });
}

// Handles a failed communication, where there is no HTTP status to show. The error text is joined
// on with plus signs and not through arg(), so percent signs in it stay as they are.
void frmCheckNetwork::hp_Error(const QString &error)
{
    stopWaiting();
    GlobalModule::Trap("009", [&] {
        Prompt::beep();
        // Our HTTP layer names the failure in words, which says more than a socket's number.
        Prompt::message(QStringLiteral("There was a communication error with the website. Please try again later. "
                                       "(Error Code: ") +
                        error + QStringLiteral(")"));
        close();
    });
}
