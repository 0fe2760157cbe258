// The wizard's creation of the lottery, the loading of a built-in lottery's past drawings
// from the dataset files and the data service, and the catalogue refresh.

#include "lottery/ui/frmSetupWizard.h"

#include "core/Connection.h"
#include "core/DataService.h"
#include "core/Dates.h"
#include "core/DownloadFlags.h"
#include "core/ErrorReporting.h"
#include "core/Features.h"
#include "core/ui/MainWindowHooks.h"
#include "core/ui/WaitCursor.h"
#include "lottery/CatalogueRefresh.h"
#include "lottery/DatasetLoad.h"
#include "lottery/LotteryCreation.h"
#include "lottery/PastDrawings.h"
#include "lottery/ServiceExchange.h"
#include "lottery/ServiceReplies.h"
#include "lottery/ui/ImportOffer.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Creates the lottery described by the wizard's data `d` and, when its table name begins with 'D',
// fills it with past drawings. btnFinish_Action() calls FillLottery(), which reads the dataset
// files on disk and may go on to Download(). From there the work is asynchronous: the page goes to
// a worker, and storeDownload() writes the result on the window thread. `m_waiting`, `m_download`,
// `m_reader` and `m_openImport` carry the state between these steps. RefreshLotteryList() stands
// apart: it makes its request through GetData() and has the answer before it returns.
const QString kGoOnline =
    QStringLiteral("Quorvane will now go online to get additional past drawings to bring your lottery up-to-date.");
// Shown when a sound reply adds nothing new, with refusedNote() behind it to tell how many
// drawings were passed over.
const QString kNoDrawings = QStringLiteral("No additional drawings are available for this lottery.");
const QString kNoCatalogueRefresh = QStringLiteral(
    "This copy of Quorvane has no data service, so the list of built-in lotteries cannot be refreshed "
    "online: it is the list that came with the program.\n\nIf your lottery is not in it, you can set "
    "it up as a custom lottery.");

// setText() only schedules a paint, and the callers often go straight on to long work without
// returning to the event loop. The immediate repaint() is what makes the text visible before that
// work ends.
void showNow(QLabel *label, const QString &text)
{
    label->setText(text);
    label->repaint();
}

// Gives an empty string for zero or less, so callers can append the result without testing it. For
// 3 it gives a blank line followed by "3 drawings were left out: ...", which makes it the tail of
// a message and not a message of its own.
QString refusedNote(int refused)
{
    if (refused <= 0)
        return {};
    return QStringLiteral("\n\n%1 drawings were left out: they do not fit this lottery or were already there.")
        .arg(refused);
}

// The reason stands between two fixed texts, so it should read as a sentence of its own.
QString serverFailure(const QString &reason)
{
    return QStringLiteral("Unable to connect to remote server! ") + reason +
           QStringLiteral("\n\nPlease try again later (if the problem is on our end or on the Internet), or "
                          "check your Internet, ISP, firewall and/or proxy server settings.");
}

} // namespace

// Runs in a fixed order: check, create, then either load past drawings or say how to enter them.
// Each failure returns early and leaves the wizard open with its data, so the user can correct it
// and finish again.
void frmSetupWizard::btnFinish_Action()
{
    GlobalModule::Trap("303", [&] {
        // A refusal carries the text to show. It is tested before anything is written, so a
        // refused lottery leaves the database as it was.
        if (const std::optional<QString> refusal = LotteryCreation::Refusal(d)) {
            Prompt::beep();
            Prompt::message(*refusal);
            return;
        }
        UpdateSummary();
        // An empty string means success. The inner Trap has its own fallback text, so an exception
        // in Create() ends in the same failure branch as a message Create() returns, and the steps
        // below never run for a lottery that was not created.
        const QString failure = GlobalModule::Trap(
            "308", [&] { return LotteryCreation::Create(GlobalModule::Connection(), d, popTime->currentText()); },
            QStringLiteral("The lottery could not be created."));
        if (!failure.isEmpty()) {
            Prompt::message(failure);
            return;
        }
        m_created = d.LotName;
        // The first letter of the table name decides the path: with 'D' the past drawings are
        // loaded here, with another letter the user is told to enter or import them and the wizard
        // closes.
        if (d.LotTableName.startsWith(u'D')) {
            PagePanel1->setCurrentIndex(10);
            // FillLottery() starts before the event loop runs again, so the page has to be painted
            // now for its labels to be seen during the load.
            PagePanel1->repaint();
            FillLottery();
            // Must come before the import window opens, because that window relies on the main
            // window already showing the new lottery.
            rebuildMainList();
            if (m_openImport) {
                // The main window shows the new lottery, so the import window opens on it.
                close();
                Features::open(QStringLiteral("frmImport"));
            }
            // Without an import the wizard stays open here: a download may still be under way, and
            // its handlers write to this window's labels.
            return;
        }
        Prompt::message(QStringLiteral("\"") + d.LotName +
                        QStringLiteral("\" successfully created. \n\nYou can now manually enter previous drawings "
                                       "into the database, or import previous drawing numbers by using the menu "
                                       "item Lottery Data > Import Lottery Data."));
        rebuildMainList();
        close();
    });
}

// Loads the lottery's past drawings from the dataset copies there are: the application's and
// the one the user's earlier download left. The data service is asked only when the user holds
// no copy of their own; without a data service the user hears once how to import drawings.
void frmSetupWizard::FillLottery()
{
    // Every path shows its result in `labLoadResults` and ends by enabling `btnDone`. Download()
    // and offerImport() exclude each other: the first is used where there is a data service, the
    // second where there is none.
    GlobalModule::Trap("309", [&] {
        // An empty path counts as absent, and so does a folder of that name.
        const auto present = [](const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); };
        const QString appCopy = DatasetLoad::AppCopyPath(d.LotTableName);
        const QString userCopy = DatasetLoad::UserCopyPath(d.LotTableName);
        const bool haveAppCopy = present(appCopy);
        const bool haveUserCopy = present(userCopy);
        if (!haveAppCopy && !haveUserCopy) {
            if (GlobalModule::DataServiceSetUp()) {
                showNow(labLoadResults, kGoOnline);
                Prompt::message(kGoOnline);
                Download();
            } else {
                offerImport(
                    QStringLiteral("No past drawings of \"") + d.LotName +
                    QStringLiteral("\" come with this copy of Quorvane, and it has no data service to "
                                   "download them from.\n\n") +
                    ServiceExchange::ImportAdvice());
            }
            // Download() only starts the request, so the button is enabled before the reply has
            // arrived.
            btnDone->setEnabled(true);
            return;
        }
        showNow(labLoading, QStringLiteral("Loading Historical Data"));
        // When both copies are there, the wording for the built-in dataset is used for the whole
        // load.
        showNow(labLoadResults, haveAppCopy
                                    ? QStringLiteral("Loading historical lottery drawings from built-in "
                                                     "dataset, please wait...")
                                    : QStringLiteral("Loading the lottery drawings you downloaded before, "
                                                     "please wait..."));
        Database &db = GlobalModule::Connection();
        const LotteryPools pools = PoolsOf(d);
        int stored = 0;
        int refused = 0;
        QString problems;
        // The application's copy is read first, then the user's. An absent copy becomes an empty
        // path, which the loop skips.
        for (const QString &path : {haveAppCopy ? appCopy : QString(), haveUserCopy ? userCopy : QString()}) {
            if (path.isEmpty())
                continue;
            const DatasetLoad::Loaded loaded =
                DatasetLoad::LoadFile(db, path, d.LotTableName, d.LotTime, pools);
            // The totals run over both files: 1000 stored and 2 refused from the first, then 30
            // stored and 5 refused from the second, give one sentence about 1030 drawings and one
            // note about 7.
            stored += loaded.stored;
            refused += loaded.refused;
            // A file that fails does not stop the loop, so the other copy still counts. The errors
            // are collected one to a line.
            if (!loaded.error.isEmpty())
                problems += (problems.isEmpty() ? QString() : QStringLiteral("\n")) + loaded.error;
        }
        // The last date is read from the table after both loads, so it covers whatever either file
        // brought.
        QString sentence = PastDrawings::CountSentence(stored, QStringLiteral(" past drawings (up to "),
                                                       PastDrawings::GetLastDate(db, d.LotTableName),
                                                       QStringLiteral(") have been loaded for you.")) +
                           refusedNote(refused);
        if (!problems.isEmpty())
            sentence += QStringLiteral("\n\nA dataset file could not be read: ") + problems;
        // The user's own copy settles the matter first: with it there is no online trip, whether
        // or not the lottery is flagged or a service exists. The order of these branches is
        // therefore part of the rule.
        if (haveUserCopy) {
            showNow(labLoadResults, sentence);
            Prompt::message(sentence);
        } else if (GlobalModule::IsFlagged(d.LotTableName)) {
            // Brought up to date online once before: no second trip.
            showNow(labLoadResults, sentence + QStringLiteral("\n\n"));
        } else if (!GlobalModule::DataServiceSetUp()) {
            // The load result and the import advice go into one message, so the user answers a
            // single box.
            offerImport(sentence + QStringLiteral("\n\n") + ServiceExchange::NoServiceSentence() +
                        QLatin1Char(' ') + ServiceExchange::ImportAdvice());
        } else {
            sentence += QStringLiteral("\n\n") + kGoOnline;
            showNow(labLoadResults, sentence);
            Prompt::message(sentence);
            Download();
        }
        btnDone->setEnabled(true);
    });
}

// Only records the user's answer. btnFinish_Action() acts on `m_openImport` after FillLottery()
// has returned and the main list is rebuilt; opening the window here would be too early for that.
void frmSetupWizard::offerImport(const QString &message)
{
    showNow(labLoadResults, message);
    m_openImport = OfferImportWindow(message);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The guard keeps the
// pairs matched: storeDownload() ends the waiting and may then call HTTPSock_Error(), which ends
// it again, and the second call does nothing.
void frmSetupWizard::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

// Asks for consent, works out the date to ask from, and starts the request. It returns before any
// data is there; the outcome arrives in the HTTPSock handlers.
void frmSetupWizard::Download()
{
    GlobalModule::Trap("14B", [&] {
        Question question;
        question.message = QStringLiteral("Quorvane needs to download the latest drawing data to bring this lottery "
                                          "up-to-date.");
        question.explanation = QStringLiteral("Please make sure you are connected to the Internet.");
        question.icon = PromptIcon::Note;
        question.actionCaption = QStringLiteral("OK");
        question.alternateCaption = QStringLiteral("Cancel");
        if (Prompt::ask(question) != Answer::Action)
            return;
        // Without a date there is nothing to request. This is settled before setWaiting(true), so
        // leaving here cannot strand the wait cursor.
        const std::optional<QString> date = PastDrawings::RequestDate(GlobalModule::Connection(), d.LotTableName);
        if (!date)
            return;
        // The wait cursor outlives this method. It is taken back by storeDownload() after the page
        // has been read, or by HTTPSock_Error() when the transfer fails.
        setWaiting(true);
        showNow(labLoadResults, QStringLiteral("Going online to download recent lottery drawings, please wait..."));
        HTTPSock->start(ServiceExchange::DrawingsUrl(d.LotTableName, *date),
                        ServiceExchange::DrawingsMaxBytes, ServiceExchange::Headers(),
                        ServiceExchange::DownloadTimeoutMs);
    });
}

void frmSetupWizard::HTTPSock_ReceiveProgress()
{
    showNow(labLoadResults, QStringLiteral("Retrieving past drawings..."));
}

// What the worker hands to the window thread. The worker fills it and storeDownload() reads it
// after the worker has finished, so the two never use it at the same time and it needs no lock.
struct frmSetupWizard::HistoryRead
{
    bool success = false; // the page carries the success mark
    ServiceReplies::DrawingsReply reply;
};

// A whole history may be megabytes: it is read on a worker, so that the window keeps
// painting meanwhile, and stored by storeDownload() on the window thread.
void frmSetupWizard::HTTPSock_PageReceived(const QByteArray &body)
{
    // Both the window and the worker's function hold this result, so it stays alive as long as
    // either needs it.
    auto download = std::make_shared<HistoryRead>();
    m_download = download;
    // The body, the pools and the result pointer are captured by value, so the worker touches no
    // member of the window. Keep it so: `d` and the widgets belong to the window thread.
    m_reader = std::make_unique<Worker>([body, pools = PoolsOf(d), download](StopToken &) {
        const QString page = QString::fromUtf8(body);
        download->success = GlobalModule::GetWebpageStatus(page);
        if (download->success)
            download->reply = ServiceReplies::ReadDrawings(page, pools);
    });
    // Connected before start(), since a short page could be finished before a later connection was
    // made.
    connect(m_reader.get(), &Worker::finished, this, &frmSetupWizard::storeDownload);
    m_reader->start();
}

void frmSetupWizard::storeDownload()
{
    // Comes first and outside the Trap, so the normal cursor is back before a message box opens
    // and also when a later step throws.
    setWaiting(false);
    GlobalModule::Trap("14D", [&] {
        // An exception from the worker is thrown again here, so this Trap deals with it as with
        // one of its own. It has to precede the use of `m_download`, which may then be only partly
        // filled.
        if (const std::exception_ptr failure = m_reader->failure())
            std::rethrow_exception(failure);
        // Nothing of a page that is not a success page is used.
        if (!m_download->success) {
            HTTPSock_Error(ServiceExchange::NotSuccessReason());
            return;
        }
        const ServiceReplies::DrawingsReply &reply = m_download->reply;
        // Nor anything of one that is not whole and well formed.
        if (const QString damage = ServiceReplies::DrawingsDamage(reply); !damage.isEmpty()) {
            HTTPSock_Error(damage);
            return;
        }
        Database &db = GlobalModule::Connection();
        QList<PastDrawing> stored;
        QString error;
        // An empty result means that storing failed and `error` says why; zero is a valid count.
        // `stored` receives the drawings that are later kept in the user's dataset copy.
        const std::optional<int> count =
            PastDrawings::Insert(db, d.LotTableName, d.LotTime, reply.drawings, &stored, &error);
        if (!count) {
            showNow(labLoadResults, QStringLiteral("The downloaded drawings could not be stored:\n\n") + error);
            Prompt::message(labLoadResults->text());
            return;
        }
        // Adds the drawings the reader refused to those Insert() did not store. With 2 refused in
        // reading, 50 passed on and 45 stored, this is 2 + 50 - 45 = 7.
        const int refused = reply.refused + int(reply.drawings.size()) - *count;
        // Flagged as soon as the service sent usable drawings, even if none of them was new.
        // FillLottery() reads the flag to spare a second trip; an empty reply sets none, so a
        // later setup asks again.
        if (!reply.drawings.isEmpty())
            GlobalModule::FlagLottery(d.LotTableName);
        // Also the end for an empty reply. Returning here means that no user copy is written
        // without new drawings.
        if (*count < 1) {
            showNow(labLoadResults, kNoDrawings + refusedNote(refused));
            Prompt::message(labLoadResults->text());
            return;
        }
        QString saveError;
        QString text = PastDrawings::CountSentence(*count, QStringLiteral(" additional past drawings (up to "),
                                                   PastDrawings::GetLastDate(db, d.LotTableName),
                                                   QStringLiteral(") have been downloaded to bring this lottery "
                                                                  "up-to-date.")) +
                       refusedNote(refused);
        // The drawings are in the database by now, so a failure to save the copy only adds a line
        // to the text. A saved copy is what FillLottery() looks for at the next setup of this
        // lottery.
        if (!DatasetLoad::SaveUserCopy(d.LotTableName, stored, GlobalModule::Rand, &saveError))
            text += QStringLiteral("\n\nThe drawings could not be kept for a later setup: ") + saveError;
        showNow(labLoadResults, text);
    });
}

// Serves failed transfers as well as pages that storeDownload() rejects. The socket's failure
// state tells them apart: with a failure the reason is built from the status, address and time
// limit, without one `text` is used as it stands.
void frmSetupWizard::HTTPSock_Error(const QString &text)
{
    setWaiting(false);
    GlobalModule::Trap("14E", [&] {
        Prompt::beep();
        // A page that came whole but is no success page, or is damaged, is told in its own words.
        QString reason = text;
        if (HTTPSock->failure() != HttpFailure::None)
            reason = ServiceExchange::FailureReason(HTTPSock->failure(), HTTPSock->status(), text,
                                                    HTTPSock->url(), ServiceExchange::DownloadTimeoutMs);
        Prompt::message(serverFailure(reason));
    });
}

void frmSetupWizard::RefreshLotteryList()
{
    GlobalModule::Trap("30D", [&] {
        // The button is disabled after the explanation, as another click could only repeat it.
        if (!GlobalModule::DataServiceSetUp()) {
            Prompt::message(kNoCatalogueRefresh);
            btnRefresh->setEnabled(false);
            return;
        }
        int added = 0;
        QString message;
        bool ok = false;
        {
            // The block ends the wait cursor before the message boxes below. The locale list is
            // refilled inside it, whether or not the exchange succeeded.
            const WaitCursor wait;
            ok = GetData(&added, &message);
            PopulateLocale();
        }
        if (!ok)
            Prompt::beep();
        // Not tied to failure: a successful refresh may also have a message, about entries left
        // out, and then the count follows in a second box.
        if (!message.isEmpty())
            Prompt::message(message);
        if (ok)
            Prompt::message(CatalogueRefresh::CountMessage(added));
        btnRefresh->setEnabled(false);
        ReportLotteryCount();
    });
}

// The catalogue exchange. False when it failed, with `message` saying why; `added` gets the
// entries written and `message` names those left out.
bool frmSetupWizard::GetData(int *added, QString *message)
{
    // The last argument is the result when an exception is caught: it counts as a failed exchange,
    // and `message` may then still be empty.
    return GlobalModule::Trap(
        "30A",
        [&] {
            showNow(labStatus, QStringLiteral("Attempting to connect to server, please wait..."));
            const QUrl url = ServiceExchange::CatalogueUrl(GlobalModule::settings.LastUpdate);
            const HttpResponse response = ServiceExchange::Get(url, ServiceExchange::CatalogueMaxBytes);
            const QString page = QString::fromUtf8(response.body);
            // Both tests are needed: a request can succeed and still bring a page without the
            // success mark.
            if (!response.ok() || !GlobalModule::GetWebpageStatus(page)) {
                showNow(labStatus, QStringLiteral("Unable to connect to remote database."));
                *message = CatalogueRefresh::FailureMessage(
                    ServiceExchange::FailureReason(response.failure, response.status, response.error, response.url));
                return false;
            }
            showNow(labStatus, QStringLiteral("Connection made."));
            showNow(labStatus, QStringLiteral("Retrieving lottery information..."));
            const CatalogueRefresh::Outcome outcome =
                CatalogueRefresh::Apply(GlobalModule::Connection(), page);
            // A damaged catalogue counts as a failure, and `added` keeps the caller's value.
            if (!outcome.damage.isEmpty()) {
                showNow(labStatus, QString());
                *message = CatalogueRefresh::DamagedMessage(outcome.damage);
                return false;
            }
            *added = outcome.added;
            // The date goes into the next catalogue request, so it moves on only when the outcome
            // counts as current. Otherwise the next refresh asks from the same earlier date.
            if (outcome.current()) {
                const QDate today = Clock::now().date();
                // The order is month, day, year: 4 March 2021 is passed as 3, 4, 2021.
                GlobalModule::settings.LastUpdate =
                    GlobalModule::DateToDateString(today.month(), today.day(), today.year());
            }
            showNow(labStatus, QString());
            *message = CatalogueRefresh::RefusedMessage(outcome);
            return true;
        },
        false);
}
