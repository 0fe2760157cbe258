/*
 * Fetches the drawings a built-in lottery lacks and stores them, reporting how it went as an
 * Outcome that Messages turns into text. Run goes from the cheapest test to the dearest: the
 * table's first letter, the service's set-up, the table's schema, the newest date held, and only
 * then the request. The reply is parsed on a second thread and handed to PastDrawings::Insert only
 * when it is undamaged. Each step that fails sets the kind, and a reason where there is one to
 * give, and returns at once.
 */
#include "lottery/OnlineUpdate.h"

#include "core/DataService.h"
#include "core/Schema.h"
#include "lottery/PastDrawings.h"
#include "lottery/ServiceExchange.h"
#include "lottery/ServiceReplies.h"
#include "platform/Database.h"

#include <QEventLoop>
#include <QThread>

#include <memory>

namespace OnlineUpdate {

namespace {

// A history may be megabytes: it is read on a thread of its own while this thread's event
// loop runs on without user input, as it did for the GET, so that the window keeps painting.
ServiceReplies::DrawingsReply readOffThread(const QString &page, const LotteryPools &pools)
{
    // Declared before the thread because the thread writes into it by reference, as it reads the
    // page and the pools; all of them must outlive it.
    ServiceReplies::DrawingsReply reply;
    QEventLoop loop;
    const std::unique_ptr<QThread> reader(
        QThread::create([&] { reply = ServiceReplies::ReadDrawings(page, pools); }));
    // Connected before the start, or a short page could be finished before anyone listened and the
    // loop would never end. The loop belongs to this thread, so the quit is queued and still
    // arrives if the reader finishes before exec begins.
    QObject::connect(reader.get(), &QThread::finished, &loop, &QEventLoop::quit);
    reader->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The finished signal comes slightly before the thread has really ended, and destroying a
    // QThread that still runs aborts the program.
    reader->wait();
    return reply;
}

} // namespace

Outcome Run(Database &db, const Target &target)
{
    Outcome outcome;
    // An empty table name gives an empty letter and so ends as NotBuiltIn.
    const QString kind = target.table.left(1);
    if (kind == QLatin1String("V")) {
        outcome.kind = Kind::Virtual;
        return outcome;
    }
    if (kind != QLatin1String("D")) {
        outcome.kind = Kind::NotBuiltIn;
        return outcome;
    }
    if (!GlobalModule::DataServiceSetUp()) {
        outcome.kind = Kind::NoService;
        return outcome;
    }
    // The drawings received are stored in the table: its CHECKs, triggers or a view in its place
    // would run at each one.
    if (const QString problem = Schema::DrawingTableProblem(db, target.table, Schema::AnyNumbersDrawn);
        !problem.isEmpty()) {
        outcome.kind = Kind::Unreadable;
        outcome.reason = QStringLiteral("Its drawing table \"%1\" is not one the program made (%2).")
                             .arg(target.table, problem);
        return outcome;
    }
    // Gives the newest day held, or "ALL" for a table without drawings; nothing means that the
    // table could not be read.
    const std::optional<QString> date = PastDrawings::RequestDate(db, target.table);
    if (!date) {
        outcome.kind = Kind::Unreadable;
        // A bad table name is turned down before any statement runs, so the connection would have
        // no message about it.
        outcome.reason = Database::IsValidTableName(target.table) ? db.ErrorMessage()
                                                                  : Database::TableNameError(target.table);
        return outcome;
    }
    const QUrl url = ServiceExchange::DrawingsUrl(target.table, *date);
    const HttpResponse response = ServiceExchange::Get(url, ServiceExchange::DrawingsMaxBytes);
    const QString page = QString::fromUtf8(response.body);
    // A reply can arrive whole over HTTP and still not be the service's success page, so both are
    // tested.
    if (!response.ok() || !GlobalModule::GetWebpageStatus(page)) {
        // Slowness is tested before damage, so a reply that ran out of time is reported as TooSlow
        // whatever ReplyDamaged would say of it.
        if (response.failure == HttpFailure::SlowReply)
            outcome.kind = Kind::TooSlow;
        else if (ServiceExchange::ReplyDamaged(response.failure))
            outcome.kind = Kind::Damaged;
        else
            outcome.kind =
                response.failure == HttpFailure::HttpStatus || response.failure == HttpFailure::Redirect
                    ? Kind::ErrorStatus
                    : Kind::Failed;
        outcome.reason =
            ServiceExchange::FailureReason(response.failure, response.status, response.error, response.url);
        return outcome;
    }
    const ServiceReplies::DrawingsReply reply = readOffThread(page, target.pools);
    // What is not whole and well formed is not taken in part: nothing of it is stored.
    if (const QString damage = ServiceReplies::DrawingsDamage(reply); !damage.isEmpty()) {
        outcome.kind = Kind::Damaged;
        outcome.reason = damage;
        return outcome;
    }
    QString error;
    // Insert commits by itself, and no list of the stored drawings is needed here, only their
    // number.
    const std::optional<int> stored =
        PastDrawings::Insert(db, target.table, target.time, reply.drawings, nullptr, &error);
    if (!stored) {
        outcome.kind = Kind::Unreadable;
        outcome.reason = error;
        return outcome;
    }
    outcome.stored = *stored;
    // Adds the records the reader turned down to those the table did not take: with 2 refused by
    // the reader, 10 handed on and 7 stored, 2 + 10 - 7 = 5.
    outcome.refused = reply.refused + int(reply.drawings.size()) - *stored;
    // NoDrawings also covers a reply whose drawings were all refused; the user then gets both the
    // "no new drawings" text and the count.
    outcome.kind = outcome.stored > 0 ? Kind::Updated : Kind::NoDrawings;
    return outcome;
}

QString ConfirmationMessage(const QString &lotteryName)
{
    return QStringLiteral("Your database has been brought up-to-date for ") + lotteryName + QLatin1Char('.');
}

// The cases that return directly leave out the count of refused drawings; only NoDrawings and
// Updated go on to it.
QStringList Messages(const Outcome &outcome, const QString &lotteryName)
{
    const QString noNew = QStringLiteral("No new drawings are available for ") + lotteryName +
                          QStringLiteral(".\n\nPlease try again later. Lotteries are updated mid-afternoons, "
                                         "Universal Time (UTC)");
    QStringList messages;
    switch (outcome.kind) {
    case Kind::Virtual:
        return {QStringLiteral("This lottery is a virtual lottery, and cannot be updated directly.\n\n"
                               "You will have to update this virtual lottery's member lotteries individually. ")};
    case Kind::NotBuiltIn:
        return {QStringLiteral("This lottery cannot be updated online, because it was not from the built-in "
                               "lottery list.\n\nIf this lottery is in the list of built-in lotteries (found in "
                               "the Lottery Setup Wizard), you should delete this lottery and re-create it, using "
                               "the Lottery Setup Wizard.")};
    case Kind::NoService:
        return {ServiceExchange::NoServiceSentence() + QStringLiteral("\n\n") + ServiceExchange::ImportAdvice()};
    case Kind::Unreadable:
        return {QStringLiteral("The drawings of this lottery could not be read or written:\n\n") + outcome.reason};
    // An update that failed says nothing of new drawings: whether there are any is not known.
    case Kind::Failed:
        return {QStringLiteral("The remote database server could not be reached. ") + outcome.reason +
                QStringLiteral(" Please try again later.")};
    case Kind::ErrorStatus:
        return {QStringLiteral("The remote database server could not send the drawings. ") + outcome.reason +
                QStringLiteral(" Please try again later.")};
    case Kind::Damaged:
        return {QStringLiteral("The remote database server's reply was damaged, so no drawings were stored. ") +
                outcome.reason + QStringLiteral(" Please try again later.")};
    case Kind::TooSlow:
        return {
            QStringLiteral("The remote database server's reply was too slow, so no drawings were stored. ") +
            outcome.reason + QStringLiteral(" Please try again later.")};
    case Kind::NoDrawings:
        messages << noNew;
        break;
    // Adds nothing, as the confirmation is a separate message: the list stays empty unless some
    // drawings were refused.
    case Kind::Updated:
        break;
    }
    if (outcome.refused > 0)
        messages << QStringLiteral("%1 drawings the data service sent for %2 were not stored: they do not fit "
                                   "this lottery or were already there.")
                        .arg(outcome.refused)
                        .arg(lotteryName);
    return messages;
}

} // namespace OnlineUpdate
