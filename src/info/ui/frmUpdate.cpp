/*
 * Asks the update service for its reply and tells the user what it means. btnCheck_Action() starts
 * the request, and one of the three hp_ handlers takes up the outcome: a page, an HTTP error
 * status or a failed connection. Each of them ends the waiting state before it shows a message. A
 * page is first parsed by ReadUpdate(), then judged against the running version by JudgeUpdate().
 */
#include "info/ui/frmUpdate.h"

#include "core/DataService.h"
#include "core/Dates.h"
#include "core/ErrorReporting.h"
#include "core/RuntimeErrors.h"
#include "core/ui/SystemLauncher.h"
#include "core/ui/WindowRegistry.h"
#include "info/OnlineServices.h"
#include "info/OnlineReplies.h"
#include "platform/HttpClient.h"
#include "platform/Prompt.h"

frmUpdate::frmUpdate()
    : OnlineCheckWindow(QStringLiteral("frmUpdate"), QStringLiteral("Check for Program Update and Bulletins"),
                        QStringLiteral("Please make sure you are connected to the Internet, then click \"Check\" "
                                       "to check for updates and bulletins."),
                        QStringLiteral("Check online for update"))
{
    // Read once for each window, so a window made after a change of host asks for the address
    // afresh.
    UpdateURL = OnlineServices::UpdateAddress();
    if (!GlobalModule::UpdateServiceSetUp())
        showNoService(
            QStringLiteral("This copy of Quorvane has no update service: there are no program updates "
                           "or bulletins to check for online."));
}

void frmUpdate::Register()
{
    WindowRegistry::registerWindow(QStringLiteral("frmUpdate"), [] { return new frmUpdate; });
}

void frmUpdate::btnCheck_Action()
{
    GlobalModule::Trap("017", [&] { startRequest(UpdateURL, QStringLiteral("Checking for updates...")); });
}

// Works in two guarded steps: the first reads the reply and may leave the window open, the second
// acts on it and closes the window.
void frmUpdate::hp_PageReceived(const QByteArray &content)
{
    stopWaiting();
    const UpdateReply reply = GlobalModule::Trap("318", [&] {
        const UpdateReply read = ReadUpdate(content);
        // Thrown inside the guard so that it is handled as a runtime error. The fallback value
        // given to Trap has the same kind, NoText, so a failed read also ends at the return below.
        if (read.kind == UpdateReply::Kind::NoText)
            throw NilObjectException("an element of the update reply holds no text");
        if (read.kind == UpdateReply::Kind::Unreadable)
            Prompt::message(QStringLiteral("Error communicating with remote host. Please try again later (318)."
                                           "\n\nIf this problem persists, please contact Tessarine."));
        return read;
    }, UpdateReply{UpdateReply::Kind::NoText, {}, {}, {}});
    // An unreadable reply leaves the window open for another try.
    if (reply.kind == UpdateReply::Kind::Unreadable || reply.kind == UpdateReply::Kind::NoText)
        return;

    GlobalModule::Trap("317", [&] {
        if (reply.kind == UpdateReply::Kind::Empty) {
            Prompt::message(QStringLiteral("The update service sent an empty reply. Please try again later (317)."));
        } else if (reply.kind == UpdateReply::Kind::NoBulletin) {
            Prompt::message(QStringLiteral("The update service's reply holds no bulletin, so it could not be "
                                           "read. Please try again later (317)."));
        } else {
            const UpdateVerdict verdict = JudgeUpdate(reply, GlobalModule::ProgramVersion);
            switch (verdict.kind) {
            case UpdateVerdict::Kind::Unreadable:
                Prompt::message(verdict.message);
                break;
            case UpdateVerdict::Kind::Current:
                Prompt::message(verdict.message);
                // The date moves only when a verdict was reached, here or under Available; an
                // empty or unreadable reply leaves it as it was.
                GlobalModule::settings.LastUpdateCheckDate = GlobalModule::CalcJulian();
                break;
            case UpdateVerdict::Kind::Available: {
                Question question;
                question.title = QStringLiteral("Update Available");
                question.message = verdict.message;
                question.actionCaption = QStringLiteral("Yes");
                question.alternateCaption = QStringLiteral("No");
                const bool visit = Prompt::ask(question) == Answer::Action;
                // Stored whether the answer is Yes or No, and before the browser is launched, so
                // the check counts even if the page does not open.
                GlobalModule::settings.LastUpdateCheckDate = GlobalModule::CalcJulian();
                if (visit)
                    SystemLauncher::openUrl(OnlineServices::UpgradePage());
                break;
            }
            }
        }
        // Reached after each message of this step, also those that ask the user to try again
        // later.
        close();
    });
}

void frmUpdate::hp_HttpError(int status, const QString &error)
{
    stopWaiting();
    GlobalModule::Trap("317", [&] {
        // The status fills %1 first and the error text %2 last, so a percent sign within the error
        // text is not taken for a place marker.
        Prompt::message(QStringLiteral("The update service answered with HTTP status %1 %2. Please try again "
                                       "later (317).")
                            .arg(status)
                            .arg(HttpClient::InParentheses(error)));
        close();
    });
}

// The error's own text is not used. Switch() has to run before the message, which names the host
// it returns.
void frmUpdate::hp_Error(const QString &)
{
    stopWaiting();
    GlobalModule::Trap("095", [&] {
        Prompt::beep();
        // The update check and the data service move to the other host together.
        const QString host = GlobalModule::Switch();
        Prompt::message(QStringLiteral("There was a communication error with the website (095). Switching to ") +
                        host + QStringLiteral(" database. Please try again."));
        close();
    });
}
