/*
 * Drives the setup wizard, the update command and the reply reader against a scripted HTTP server,
 * and checks what the user is told, what is stored and what the service was asked. A typical test
 * builds a WizardFixture, gives its server a page for one of two service paths, clicks through the
 * wizard or runs the update, then reads back the prompter's messages, the server's requests and
 * the database. Pages, settings and scripted answers have to be in place before the step that uses
 * them. Pages are built by shared helpers, and table-driven tests take their rows from a matching
 * _data slot.
 */
#include "WizardFixture.h"

#include "core/DownloadFlags.h"
#include "core/Features.h"
#include "lottery/BdsCodec.h"
#include "lottery/Catalogue.h"
#include "lottery/DatasetLoad.h"
#include "lottery/OnlineUpdate.h"
#include "lottery/ServiceExchange.h"
#include "lottery/ServiceReplies.h"
#include "lottery/ui/LotteryUpdateCommand.h"
#include "main/Game.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Random.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// The list a fixture starts from. Its two entries are the base of the counts checked below: a
// count of 2 after a refresh means that nothing was added, and a record for CA_ON1 changes an
// entry instead of adding one.
const QList<QByteArray> kCatalogue = {
    catalogueLine("CA_ON1", "D101", "Ontario 49", "Ontario"),
    catalogueLine("CA_ON2", "D102", "Daily Keno", "Ontario", 6, "2200", "1,70,0,0,0,0", 20, 10),
};

// One catalogue record of 19 "key=value" items, each ended by a four-character tag.
QByteArray record(const QByteArray &lotId, const QByteArray &table, const QByteArray &name, const QByteArray &state,
                  const QByteArray &time = "2200")
{
    // Position decides meaning here, since the loop numbers the items by their place: the
    // lottery's id becomes K2, its table K3, its name K4, its draw time K7, its state K17 and the
    // URL K18. A value inserted in the middle would shift the keys after it.
    const QList<QByteArray> values = {"7",  lotId, table, name, "0", "72", time, "1", "49", "0",
                                      "0",  "0",   "0",   "6",  "6", "1",  state, "https://service", "2"};
    QByteArray text;
    // Keys count from 1 while the list counts from 0. For the id US_NEW and the table D201 the
    // text starts "K1=7<br>K2=US_NEW<br>K3=D201<br>".
    for (qsizetype i = 0; i < values.size(); ++i)
        text += "K" + QByteArray::number(i + 1) + '=' + values.at(i) + "<br>";
    return text;
}

// The count is written as given and not taken from the list, so a caller has to keep the two in
// step. With 0 and no records the body is just "0<br>", the reply for nothing new. The title
// carries the success mark, which is open to the caller so that its spelling can be varied.
QByteArray cataloguePage(int count, const QList<QByteArray> &records, const QByteArray &title = "ok")
{
    QByteArray body = QByteArray::number(count) + "<br>";
    for (const QByteArray &r : records)
        body += r;
    return successPage(body, title);
}

// Each record, a date followed by its numbers, is scrambled by itself and then ended by '&', the
// last one too. Two strings therefore give two complete records, and a test can put an unscrambled
// piece such as "abc&" beside them to damage a single record.
QByteArray drawingsPage(const QList<QByteArray> &plain)
{
    QByteArray body;
    for (const QByteArray &p : plain)
        body += scramble(p) + '&';
    return successPage(body);
}

// The questions the user was asked, in order.
QList<Question> questions(WizardFixture &f)
{
    // Plain messages are left out, because the prompter keeps them under messages(). A test can
    // thus show that something was told without being asked, or the reverse.
    QList<Question> asked;
    for (const ScriptedPrompter::Request &request : f.prompter->requestsOf(ScriptedPrompter::Kind::Ask))
        asked << request.question;
    return asked;
}

// "Pick Three", a built-in digit game in D007, with its drawing of 2012-11-30.
bool addPickThree(WizardFixture &f)
{
    // A digit game differs from the 6 of 49 lotteries of the catalogue: 0 is a valid number and a
    // number may repeat, so 0,0,0 is a good drawing here.
    FixtureDatabase::Lottery lottery;
    lottery.name = QStringLiteral("Pick Three");
    lottery.table = QStringLiteral("D007");
    lottery.tableType = QStringLiteral("D");
    lottery.lotteryType = 3;
    lottery.numbersDrawn = 3;
    lottery.minPool = 0;
    lottery.maxPool = 9;
    // The drawing is added only once the lottery was, since its table has to exist first. Its date
    // is the one an update then asks from, and its row is why a count of 1 in D007 means that an
    // update stored nothing. Callers check the result with QVERIFY.
    return f.fx.addLottery(lottery) &&
           f.fx.addDrawing(QStringLiteral("D007"), QStringLiteral("2012-11-30"), QStringLiteral("2100"), {1, 2, 3});
}

// The main window's Update of Pick Three.
OnlineUpdate::Outcome updatePickThree(WizardFixture &f)
{
    // Calls the update itself instead of the window's command, so that a test can look at the
    // outcome's kind before it is turned into messages. The table, the time and the pool of 0 to 9
    // repeat what addPickThree stored and have to change together with it.
    return OnlineUpdate::Run(f.fx.db(),
                             {QStringLiteral("D007"), QStringLiteral("2100"), LotteryPools{3, 3, 0, 9, 0, 0, 0, 0}});
}

// The refresh of the lottery list asks the first path; the download after creation and the update
// both ask the second. A test sets a page for the path it expects to be asked.
const QString kCataloguePath = QStringLiteral("/remacc/nt-08.php");
const QString kDrawingsPath = QStringLiteral("/remacc/rdtf2-070400.php");

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table for the slot of the same name, which then runs once for each
// row. A new test has to be declared among these slots to be run at all.
class tst_DataService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void refreshCounts_data();
    void refreshCounts();
    void refreshKeepsTheUrlOfAKnownEntry();
    void refreshRefusesUnsafeEntries();
    void damagedCountIsToldAsDamage_data();
    void damagedCountIsToldAsDamage();
    void notListedOffersTheRefreshOnce();
    void failuresSayWhatFailed_data();
    void failuresSayWhatFailed();
    void downloadAfterCreation();
    void downloadRefusedWithoutSuccessMark();
    void datasetLoadGoesOnlineUnlessFlagged_data();
    void datasetLoadGoesOnlineUnlessFlagged();
    void closingAbortsTheDownload();
    void downloadRefusedAndToldWhy_data();
    void downloadRefusedAndToldWhy();
    void updateRefusesVirtualAndCustom_data();
    void updateRefusesVirtualAndCustom();
    void updateStoresNewDrawings();
    void updateTellsADamagedReply_data();
    void updateTellsADamagedReply();
    void readerTakesTomorrowButNoLaterDay();
    void updateTellsATooSlowReply_data();
    void updateTellsATooSlowReply();
    void updateTellsARedirectItDoesNotFollow_data();
    void updateTellsARedirectItDoesNotFollow();
    void updateNamesTheHostItCouldNotFind();
    void withoutAServiceNothingIsAsked();
    void userCopyReadInsteadOfADownload();
};

// Expected entries start from the two of kCatalogue. One new record makes 3; the row with three
// records makes 4, because CA_ON1 is already there, although the message still speaks of 3 added
// or changed. The date of the last update moves on in the rows that bring records and stays where
// it was when nothing is new.
void tst_DataService::refreshCounts_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("lastUpdate");

    QTest::newRow("nothing new") << cataloguePage(0, {}) << "Your lottery setups are already up-to-date." << 2
                                 << "2020-01-02";
    QTest::newRow("one new entry") << cataloguePage(1, {record("US_NEW", "D201", "New One", "Texas")})
                                   << "The lottery list has been brought up to date.\n\nOne lottery was added or "
                                      "changed."
                                   << 3 << "2024-06-03";
    // The title is "OK" where the other pages have "ok", so the success mark has to be recognised
    // whatever its case. The second record also gives its time with three digits, "930".
    QTest::newRow("three, success mark in capitals")
        << cataloguePage(3,
                         {record("US_A", "D202", "A", "Texas"), record("US_B", "D203", "B", "Texas", "930"),
                          record("CA_ON1", "D101", "Ontario 49 Renamed", "Ontario")},
                         "OK")
        << "The lottery list has been brought up to date.\n\n3 lotteries were added or changed." << 4 << "2024-06-03";
}

void tst_DataService::refreshCounts()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, message);
    QFETCH(int, entries);
    QFETCH(QString, lastUpdate);
    WizardFixture f(kCatalogue);
    f.server.setPage(kCataloguePath, 200, "text/html", page);
    frmSetupWizard &w = f.open();
    w.btnRefresh->click();

    // The whole list is compared, so a second message would fail the test as surely as a wrong
    // one.
    QCOMPARE(f.prompter->messages(), QStringList{message});
    // A count that could not be read becomes -1, which matches no expected number, so it fails the
    // comparison instead of reading an empty optional.
    QCOMPARE(Catalogue::Count(f.fx.db()).value_or(-1), entries);
    QCOMPARE(GlobalModule::settings.LastUpdate, lastUpdate);
    // The button goes dead after one refresh, even when that brought nothing new.
    QVERIFY(!w.btnRefresh->isEnabled());
    QCOMPARE(w.labStatus->text(), QStringLiteral("%1 built-in lotteries in database.").arg(entries));
    QCOMPARE(f.server.requests().size(), 1);
    // The query carries the date the settings held before the click. By now the settings may
    // already say 2024-06-03, as in the rows that brought records.
    QCOMPARE(f.server.requests().first().query, QStringLiteral("D=2020-01-02"));
    QCOMPARE(f.server.requests().first().headers.value("user-agent"),
             QByteArray("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_6_8) AppleWebKit/534.59.10 (KHTML, like Gecko)"));
    // Qt returns null when no override cursor is set. A wait cursor left on its stack would stay
    // over the whole application after the work is done.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_DataService::refreshKeepsTheUrlOfAKnownEntry()
{
    WizardFixture f(kCatalogue);
    // The record has the id, table and name of an entry already listed, but another time and a URL
    // of its own. The checks tell the two fields apart: the time has to be taken over while the
    // entry keeps the URL it had.
    f.server.setPage(kCataloguePath, 200, "text/html",
                     cataloguePage(1, {record("CA_ON1", "D101", "Ontario 49", "Ontario", "0700")}));
    frmSetupWizard &w = f.open();
    w.btnRefresh->click();
    const std::optional<CatalogueEntry> entry = Catalogue::Find(f.fx.db(), QStringLiteral("Ontario 49"));
    QVERIFY(entry);
    QCOMPARE(entry->url, QStringLiteral("https://x"));
    // Compared in padded form, so that the check does not hang on how the stored time writes its
    // leading zero.
    QCOMPARE(LotteryTypes::padTime(entry->time), QStringLiteral("0700"));
    QCOMPARE(Catalogue::Count(f.fx.db()).value_or(-1), 2);
}

void tst_DataService::refreshRefusesUnsafeEntries()
{
    WizardFixture f(kCatalogue);
    // Four records arrive and one is fit to be stored. The others fail for a reason each: a table
    // name that is a path, a name with characters a typed name may not have, and a name of 41
    // characters, one over the limit of 40. One bad entry must not cost the good one its place.
    f.server.setPage(kCataloguePath, 200, "text/html",
                     cataloguePage(4, {record("US_OK", "D301", "Fine", "Texas"),
                                       record("US_BAD", "../../etc", "Path", "Texas"),
                                       record("US_SLASH", "D302", "Lotto 6/49 & More", "Texas"),
                                       record("US_LONG", "D303", QByteArray(41, 'L'), "Texas")}));
    frmSetupWizard &w = f.open();
    w.btnRefresh->click();
    const QStringList messages = f.prompter->messages();
    // One message gathers the refusals and comes first; the second reports the result.
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.at(0).contains(QLatin1String("\"../../etc\" is not a valid table name")),
             qPrintable(messages.at(0)));
    // Names follow the rule and the length limit of a name the user types.
    QVERIFY2(messages.at(0).contains(
                 QLatin1String("\"Lotto 6/49 & More\" (US_SLASH): its name holds characters other")),
             qPrintable(messages.at(0)));
    QVERIFY2(messages.at(0).contains(QLatin1String("(US_LONG): its name is longer than 40 characters")),
             qPrintable(messages.at(0)));
    // Refused entries are not counted: of the four sent, the message speaks of one.
    QCOMPARE(
        messages.at(1),
        QStringLiteral("The lottery list has been brought up to date.\n\nOne lottery was added or changed."));
    QVERIFY(!Catalogue::Find(f.fx.db(), QStringLiteral("Path")));
    // An entry was lost: the next refresh asks again from the same date.
    QCOMPARE(GlobalModule::settings.LastUpdate, QStringLiteral("2020-01-02"));
}

// A success page whose count of lottery setups is no number, or that goes on after its end
// (a second page would go unread), is damaged: the user is told so, never that the list is
// already up to date.
void tst_DataService::damagedCountIsToldAsDamage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("damage");
    // The record after the count is a good one, so the unreadable count alone has to be enough to
    // refuse the page.
    QTest::newRow("count no number") << successPage("many<br>" + record("US_NEW", "D201", "New One", "Texas"))
                                     << QStringLiteral(
                                            "its count of lottery setups, \"many\", is not a number");
    QTest::newRow("a second page after the first")
        << cataloguePage(0, {}) + cataloguePage(1, {record("US_NEW", "D201", "New One", "Texas")})
        << QStringLiteral("it goes on after the end of its page");
}

void tst_DataService::damagedCountIsToldAsDamage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, damage);
    WizardFixture f(kCatalogue);
    f.server.setPage(kCataloguePath, 200, "text/html", page);
    frmSetupWizard &w = f.open();
    w.btnRefresh->click();
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("The data service's reply is damaged: ") + damage +
                         QStringLiteral(". Nothing was changed.\n\nRefresh the list again later.")});
    QCOMPARE(f.prompter->beeps(), 1);
    // Neither the list nor the date may move. With the date left alone, the next refresh asks from
    // 2020-01-02 again and can still get the entry that this reply failed to deliver.
    QCOMPARE(Catalogue::Count(f.fx.db()).value_or(-1), 2);
    QCOMPARE(GlobalModule::settings.LastUpdate, QStringLiteral("2020-01-02"));
}

void tst_DataService::notListedOffersTheRefreshOnce()
{
    WizardFixture f(kCatalogue);
    f.server.setPage(kCataloguePath, 200, "text/html",
                     cataloguePage(1, {record("US_NEW", "D201", "New One", "Ontario")}));
    frmSetupWizard &w = f.open();
    // The answer is queued first because choosing the entry below brings up the question while
    // chooseText is still at work.
    f.prompter->queueAnswer(Answer::Action); // refresh
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("(My lottery is not listed)")));
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).size(), 1);
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question.message,
             QStringLiteral("Would you like to refresh the list to see if your lottery has been added recently?"));
    QVERIFY(!w.btnRefresh->isEnabled());
    // findText gives -1 when there is no match, and 0 would be the first item of the list, so the
    // new lottery has to stand somewhere after that one.
    QVERIFY(w.popLotteryName->findText(QStringLiteral("New One")) > 0);
    // Refreshing leaves the wizard on its first page, so that the user can pick from the longer
    // list.
    QCOMPARE(f.page(), 0);

    // Now only the custom lottery is offered.
    f.prompter->queueAnswer(Answer::Action);
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("(My lottery is not listed)")));
    const auto asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
    // The prompter keeps earlier requests, so the 2 is the refresh question from before plus the
    // new one.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last().question.message,
             QStringLiteral("If your lottery is not listed here, you may be able to set it up as a 'custom lottery'."));
    QCOMPARE(f.page(), 1);
    QCOMPARE(w.currentPos(), 2);
    // Accepting the offer moves the wizard on and makes the lottery one of type L, the letter that
    // also starts the table name of the custom lottery in updateRefusesVirtualAndCustom.
    QCOMPARE(w.definition().LotTableType, QStringLiteral("L"));
    QVERIFY(!w.btnYes->isEnabled());
    // Still the one request of the refresh: choosing the entry a second time did not go to the
    // server again.
    QCOMPARE(f.server.requests().size(), 1);
}

void tst_DataService::failuresSayWhatFailed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    // The reason depends on the limit the test sets: 1000 ms is told as "1 second".
    QTest::newRow("time-out") << "timeout"
                              << "did not answer within 1 second.";
    QTest::newRow("refused connection") << "refused" << "refused the connection";
    // The test has no branch for this kind. It sets no page for the catalogue's path, and the
    // server's own answer to that is the 404 expected here.
    QTest::newRow("HTTP status") << "status" << "answered with HTTP status 404";
    QTest::newRow("no success mark") << "nomark"
                                     << "reply was not a success page";
}

void tst_DataService::failuresSayWhatFailed()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    WizardFixture f(kCatalogue);
    // Set before the click that starts the exchange. The slow page is held back for 3000 ms, three
    // times this limit, so the time-out is reached well before the answer.
    ServiceExchange::TimeoutMs = 1000;
    std::unique_ptr<TestHttpServer> closed;
    if (kind == QLatin1String("timeout")) {
        f.server.setPage(kCataloguePath, 200, "text/html", cataloguePage(0, {}), 3000);
    } else if (kind == QLatin1String("refused")) {
        // A second server is started just to get a port of its own. Its address has to be read
        // before it is closed, after which a connection to that port is refused. SetIPath comes
        // after the host is changed, as in the other tests that point the service elsewhere.
        closed = std::make_unique<TestHttpServer>();
        GlobalModule::DataServicePrimaryHost = closed->hostAndPort();
        closed.reset(); // nothing listens there any more
        GlobalModule::SetIPath();
    } else if (kind == QLatin1String("nomark")) {
        // The body is the one that would mean "nothing new", and the status is 200. What is
        // lacking is the success mark in the title, so the reply must not be taken for an
        // up-to-date list.
        f.server.setPage(kCataloguePath, 200, "text/html", "<html><body>0<br></body></html>");
    }
    frmSetupWizard &w = f.open();
    w.btnRefresh->click();
    const QStringList messages = f.prompter->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QLatin1String("Unable to connect to remote database! ")), qPrintable(messages.first()));
    QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
    QVERIFY(!messages.first().contains(QLatin1String("Too many connections")));
    QCOMPARE(w.labStatus->text(), QStringLiteral("2 built-in lotteries in database."));
    QCOMPARE(f.prompter->beeps(), 1);
    // A failed refresh uses up the button just as a successful one does.
    QVERIFY(!w.btnRefresh->isEnabled());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_DataService::downloadAfterCreation()
{
    WizardFixture f(kCatalogue);
    // Two of the five records fit a lottery of 6 numbers up to 49. The other three can be read but
    // do not fit, so they are left out and counted while the good ones are stored. That differs
    // from a page made up of junk, which is refused as a whole in downloadRefusedAndToldWhy.
    f.server.setPage(kDrawingsPath, 200, "text/html",
                     drawingsPage({"2024-05-01,3,14,15,27,41,49", "2024-05-04,8,9,22,30,44,45",
                                   "2024-05-08,1,2,3,4,5,50", // above the pool
                                   "2024-02-30,1,2,3,4,5,6",   // no such day
                                   "2024-05-11,1,2,3"}));      // too few numbers
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    f.prompter->queueAnswer(Answer::Action); // go online
    w.btnFinish->click();
    // The last page is shown, with Done enabled, as soon as Finish returns. The download goes on
    // behind it, so the result is waited for with QTRY_VERIFY, which keeps the event loop running.
    QCOMPARE(f.page(), 10);
    QVERIFY(w.btnDone->isEnabled());
    QTRY_VERIFY(w.labLoadResults->text().contains(QLatin1String("additional past drawings")));

    QCOMPARE(f.server.requests().size(), 1);
    // A lottery just created has no drawing to count from and asks for the whole history. An
    // update asks from the date of its last drawing instead, as updateStoresNewDrawings shows.
    QCOMPARE(f.server.requests().first().query, QStringLiteral("T=D101&D=ALL"));
    QVERIFY2(w.labLoadResults->text().startsWith(QLatin1String("2 additional past drawings (up to ")),
             qPrintable(w.labLoadResults->text()));
    QVERIFY(w.labLoadResults->text().contains(QLatin1String("3 drawings were left out")));
    // Fields are numbered from 1 in the order of the select: 1 is the date, 2 the time and 3 the
    // sixth number.
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select DRAWDATE, DRAWTIME, N6 from D101 order by DRAWDATE"));
    QCOMPARE(rs->RecordCount(), 2);
    QCOMPARE(rs->IdxField(1).toString(), QStringLiteral("2024-05-01"));
    // The records carry no time, only a date and numbers, so the stored time has to come from the
    // lottery's setup.
    QCOMPARE(rs->IdxField(2).toString(), QStringLiteral("2200"));
    QCOMPARE(rs->IdxField(3).toInt(), 49);

    // The user's copy holds the stored drawings only, and a later setup reads it.
    QFile copy(DatasetLoad::UserCopyPath(QStringLiteral("D101")));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(BdsCodec::Read(copy, 6).drawings.size(), 2);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(GlobalModule::IsFlagged(QStringLiteral("D101"))); // brought up to date once
    QVERIFY(!GlobalModule::IsFlagged(QStringLiteral("D102")));
    QCOMPARE(f.prompter->messages().first(),
             QStringLiteral("Quorvane will now go online to get additional past drawings to bring your lottery "
                            "up-to-date."));
}

void tst_DataService::downloadRefusedWithoutSuccessMark()
{
    WizardFixture f(kCatalogue);
    // The record inside is a good one and the status is 200. The title "busy" is what makes this
    // no success page, so the refusal rests on the mark alone.
    f.server.setPage(kDrawingsPath, 200, "text/html",
                     "<html><head><title>busy</title></head><body>" + scramble("2024-05-01,1,2,3,4,5,6") +
                         "&</body></html>");
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    f.prompter->queueAnswer(Answer::Action);
    w.btnFinish->click();
    // The first message is the note about going online. The second tells of the failure and
    // arrives later, when the reply has been read, hence the wait.
    QTRY_COMPARE(f.prompter->messages().size(), 2);
    QVERIFY(f.prompter->messages().last().contains(QLatin1String("not a success page")));
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D101"));
    QCOMPARE(rs->IdxField(1).toInt(), 0);
    // A copy left here would be read at the next setup in place of a download, as in
    // userCopyReadInsteadOfADownload.
    QVERIFY(!QFile::exists(DatasetLoad::UserCopyPath(QStringLiteral("D101"))));
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Without the flag a later setup still goes online for this lottery, so a failed download does
    // not count as one that was made.
    QVERIFY(!GlobalModule::IsFlagged(QStringLiteral("D101")));
}

// The application's dataset without the user's copy: a lottery not yet brought up to date
// online goes online after the load; one that was (its download flag set) reports the load
// alone, with no message box and no request.
void tst_DataService::datasetLoadGoesOnlineUnlessFlagged_data()
{
    QTest::addColumn<bool>("flagged");
    QTest::newRow("never downloaded") << false;
    QTest::newRow("downloaded before") << true;
}

void tst_DataService::datasetLoadGoesOnlineUnlessFlagged()
{
    QFETCH(bool, flagged);
    WizardFixture f(kCatalogue);
    // A drawing that is not in the dataset. Had the page been fetched and stored, the table would
    // end with 3 rows instead of 2.
    f.server.setPage(kDrawingsPath, 200, "text/html", drawingsPage({"2024-05-08,3,14,15,27,41,49"}));
    const QString appCopy = DatasetLoad::AppCopyPath(QStringLiteral("D101"));
    // The dataset's folder need not exist yet, and the file has to be in place before Finish, when
    // the wizard looks for it.
    QVERIFY(QDir().mkpath(QFileInfo(appCopy).path()));
    Random random(3);
    int skipped = 0;
    QString error;
    const QList<PastDrawing> drawings = {{QDate(2024, 5, 1), {1, 2, 3, 4, 5, 6}},
                                         {QDate(2024, 5, 4), {7, 8, 9, 10, 11, 12}}};
    QVERIFY2(BdsCodec::WriteFile(appCopy, drawings, random, &skipped, &error), qPrintable(error));
    if (flagged)
        GlobalModule::FlagLottery(QStringLiteral("D101"));
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    // Queued in both rows on purpose. What is left of it at the end shows whether a question was
    // asked: 1 means untouched, 0 means used.
    f.prompter->queueAnswer(Answer::Alternate); // "Cancel" if it asks to go online
    w.btnFinish->click();
    QCOMPARE(f.page(), 10);
    QVERIFY(w.btnDone->isEnabled());
    const QString loaded = w.labLoadResults->text();
    QVERIFY2(loaded.startsWith(QLatin1String("2 past drawings (up to ")), qPrintable(loaded));
    // Takes the text before the first blank line, that is, the report of the load without whatever
    // follows it. The same sentence is then expected in the label or at the head of the message.
    const QString sentence = loaded.section(QStringLiteral("\n\n"), 0, 0);
    QVERIFY(sentence.endsWith(QLatin1String(") have been loaded for you.")));
    if (flagged) {
        // The label keeps the blank line after the sentence even when nothing follows it.
        QCOMPARE(loaded, sentence + QStringLiteral("\n\n"));
        QVERIFY(f.prompter->messages().isEmpty());
        QCOMPARE(f.prompter->remaining(), 1); // nothing asked
    } else {
        QCOMPARE(
            f.prompter->messages(),
            QStringList{sentence + QStringLiteral("\n\nQuorvane will now go online to get additional past "
                                                  "drawings to bring your lottery up-to-date.")});
        QCOMPARE(f.prompter->remaining(), 0); // the download asked, and was cancelled
    }
    // Holds for both rows, for different reasons: the flagged lottery does not try to go online,
    // and the other one is cancelled at the question.
    QCOMPARE(f.server.requests().size(), 0);
    // The two drawings of the dataset stay stored although the download was called off.
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D101"));
    QCOMPARE(rs->IdxField(1).toInt(), 2);
}

// A server that sends without end is cut off at the limit of a history's size, or of a
// reply's head, and the wizard says why; so it does for a reply whose chunks are malformed and
// for a whole page whose records are no drawings. Nothing is stored.
void tst_DataService::downloadRefusedAndToldWhy_data()
{
    QTest::addColumn<TestHttpServer::Page>("page");
    QTest::addColumn<QString>("reason");
    TestHttpServer::Page endless;
    // Four times the limit, so that the limit ends the transfer and not the server. With the
    // 16,000,000 bytes named in the reason, that is 64,000,000 on offer.
    endless.streamed = 4 * ServiceExchange::DrawingsMaxBytes;
    QTest::newRow("body without end")
        << endless
        << QStringLiteral(
               "sent more than any genuine reply holds. The reply was larger than 16,000,000 bytes");
    TestHttpServer::Page endlessHead;
    // The status line is followed by header lines that repeat and by no blank line, so the head
    // does not end and no body starts. The limit that applies is therefore the one for the head,
    // 65,536 bytes, long before that for the body.
    endlessHead.raw = "HTTP/1.1 200 OK\r\n";
    endlessHead.streamed = 4 * ServiceExchange::DrawingsMaxBytes;
    endlessHead.streamUnit = "X-Filler: 0123456789\r\n";
    QTest::newRow("header lines without end")
        << endlessHead
        << QStringLiteral("sent was no whole HTTP reply (The reply's head passed 65,536 bytes");
    TestHttpServer::Page chunks;
    // The chunk size is hexadecimal: 7e is 126, just the number of bytes that follow. The plus
    // sign is thus the sole thing wrong, and a number parser that accepts signs would let the
    // chunk through.
    chunks.raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n+7e\r\n" + QByteArray(126, '~') +
                 "\r\n0\r\n\r\n";
    QTest::newRow("malformed chunks")
        << chunks << QStringLiteral("sent was no whole HTTP reply (The reply's chunks were malformed)");
    // The page is whole and has its success mark, but its three records were not scrambled, so
    // none of them can be read as a drawing.
    QTest::newRow("records that are not drawings")
        << TestHttpServer::Page{200, "text/html", successPage("abc&def&ghi&"), 0, {}}
        << QStringLiteral("3 of its 3 records are no drawings");
}

void tst_DataService::downloadRefusedAndToldWhy()
{
    QFETCH(TestHttpServer::Page, page);
    QFETCH(QString, reason);
    WizardFixture f(kCatalogue);
    f.server.setPage(kDrawingsPath, page);
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    f.prompter->queueAnswer(Answer::Action);
    w.btnFinish->click();
    // QTRY_COMPARE alone gives up after 5 seconds. The rows without end have to send megabytes
    // before they are cut off, so this one may take up to a minute.
    QTRY_COMPARE_WITH_TIMEOUT(f.prompter->messages().size(), 2, 60000);
    QVERIFY2(f.prompter->messages().last().contains(reason), qPrintable(f.prompter->messages().last()));
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D101"));
    QCOMPARE(rs->IdxField(1).toInt(), 0);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_DataService::closingAbortsTheDownload()
{
    WizardFixture f(kCatalogue);
    // The server holds the answer back for 1500 ms, which leaves time to close the window while
    // the download is under way.
    f.server.setPage(kDrawingsPath, 200, "text/html", drawingsPage({"2024-05-01,3,14,15,27,41,49"}), 1500);
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    f.prompter->queueAnswer(Answer::Action);
    w.btnFinish->click();
    // The wait cursor shows that the download is running at this moment. Without this check the
    // test could pass with a download that had not started.
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    w.btnDone->click();
    // Closing has to take the cursor off at once, without waiting for the reply.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    // Longer than the server's 1500 ms, so a reply that still got through would have shown its
    // message or stored its drawing by the checks below.
    QTest::qWait(2000);
    const int messages = int(f.prompter->messages().size());
    QCOMPARE(messages, 1); // only the "go online" note: no reply reached the closed window
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D101"));
    QCOMPARE(rs->IdxField(1).toInt(), 0);
}

// The kind of lottery shows in the first letter of its table, V for virtual and L for custom. The
// texts are compared in full, including the space that ends the virtual one.
void tst_DataService::updateRefusesVirtualAndCustom_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");

    QTest::newRow("virtual") << "V001"
                             << "This lottery is a virtual lottery, and cannot be updated directly.\n\nYou will have "
                                "to update this virtual lottery's member lotteries individually. ";
    QTest::newRow("custom") << "L001"
                            << "This lottery cannot be updated online, because it was not from the built-in lottery "
                               "list.\n\nIf this lottery is in the list of built-in lotteries (found in the Lottery "
                               "Setup Wizard), you should delete this lottery and re-create it, using the Lottery "
                               "Setup Wizard.";
}

void tst_DataService::updateRefusesVirtualAndCustom()
{
    QFETCH(QString, table);
    QFETCH(QString, message);
    WizardFixture f;
    // Only the table name is set, and neither table was created, so the refusal has to come from
    // the name before anything is looked up or asked.
    Game game;
    game.GameTable = table;
    QVERIFY(!LotteryUpdateCommand::Run(game, QStringLiteral("Mine")));
    QCOMPARE(f.prompter->messages(), QStringList{message});
    QVERIFY(f.server.requests().isEmpty());
}

// The main window's Update runs on the lottery it shows, read afresh by name, and has the
// window refresh its pages once the drawings are stored; with no lottery shown it asks nothing.
void tst_DataService::updateStoresNewDrawings()
{
    WizardFixture f;
    // The command works on the lottery the main window shows, so both the window's hooks and the
    // command itself have to be registered before it is opened by name.
    MainWindowHooks::registerMain(&f.main);
    LotteryUpdateCommand::Register();
    // No lottery has been chosen yet. This first call must end without a request, and the count of
    // 1 further down shows that it did not refresh the window either.
    Features::open(QStringLiteral("LotteryUpdate"));
    QVERIFY(f.server.requests().isEmpty());

    QVERIFY(addPickThree(f));
    // The first and the last record fit. The middle one holds a 10 where the pool ends at 9, so it
    // is left out and reported: 1 drawing from the setup plus 2 new ones gives the 3 rows checked
    // below.
    f.server.setPage(kDrawingsPath, 200, "text/html",
                     drawingsPage({"2012-12-01,4,5,6", "2012-12-02,7,8,10", "2012-12-03,0,0,0"}));
    f.main.chosen = QStringLiteral("Pick Three");
    Features::open(QStringLiteral("LotteryUpdate"));
    QCOMPARE(f.main.updated, 1);
    // The date is that of the newest drawing stored before the update, 2012-11-30 from
    // addPickThree.
    QCOMPARE(f.server.requests().first().query, QStringLiteral("T=D007&D=2012-11-30"));
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D007"));
    QCOMPARE(rs->IdxField(1).toInt(), 3);
    QCOMPARE(f.prompter->messages(),
             texts({"1 drawings the data service sent for Pick Three were not stored: they do not fit this lottery "
                    "or were already there.",
                    "Your database has been brought up-to-date for Pick Three."}));

    // A service that answers with an error says so, without a word of being unreachable,
    // and nothing changes.
    f.server.setPage(kDrawingsPath, 500, "text/html", "oops");
    const OnlineUpdate::Outcome failed = updatePickThree(f);
    QCOMPARE(failed.kind, OnlineUpdate::Kind::ErrorStatus);
    QCOMPARE(OnlineUpdate::Messages(failed, QStringLiteral("Pick Three")),
             QStringList{QStringLiteral("The remote database server could not send the drawings. The data service "
                                        "at 127.0.0.1 answered with HTTP status 500. Please try again later.")});

    // One that cannot be reached says that alone: whether new drawings wait there is not known.
    auto closed = std::make_unique<TestHttpServer>();
    // Same way of getting a refused connection as in failuresSayWhatFailed: borrow a port, note
    // its address, close the server, then rebuild the path from the new host.
    GlobalModule::DataServicePrimaryHost = closed->hostAndPort();
    closed.reset(); // nothing listens there any more
    GlobalModule::SetIPath();
    const OnlineUpdate::Outcome unreachable = updatePickThree(f);
    QCOMPARE(unreachable.kind, OnlineUpdate::Kind::Failed);
    const QStringList told = OnlineUpdate::Messages(unreachable, QStringLiteral("Pick Three"));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith(QLatin1String("The remote database server could not be reached. ")),
             qPrintable(told.first()));
}

// A reply that broke off, had no end or was no success page came from a service that was
// reached: the user is told the reply was damaged, and nothing of new drawings, which the
// update could not learn.
void tst_DataService::updateTellsADamagedReply_data()
{
    QTest::addColumn<TestHttpServer::Page>("page");
    QTest::addColumn<QString>("reason");
    const QByteArray drawings = drawingsPage({"2012-12-01,4,5,6", "2012-12-02,7,8,9"});
    // The values in braces are the status, the content type, the body, the delay in milliseconds
    // and the extra headers. Special behaviour, such as breaking off part of the way, is set
    // afterwards by name.
    TestHttpServer::Page cut{200, "text/html", drawings, 0, {}};
    cut.cutAt = drawings.size() / 2;
    TestHttpServer::Page endless{200, "text/html", {}, 0, {}};
    // A million bytes past the limit is enough: the refusal has to come when the limit is passed,
    // not when the server stops.
    endless.streamed = ServiceExchange::DrawingsMaxBytes + 1'000'000;
    QTest::newRow("broken off") << cut << QStringLiteral("broke off before its end");
    QTest::newRow("without end") << endless << QStringLiteral("sent more than any genuine reply holds");
    QTest::newRow("no success page") << TestHttpServer::Page{200, "text/html", "<html><body>4,5,6</body></html>", 0, {}}
                                     << QStringLiteral("reply was not a success page");
    // A hostile or broken server's replies: each is told as damaged, and nothing is stored.
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n";
    // Sent under a head that gives no length, where the closing of the connection is the sole end
    // HTTP can offer. Cut before "</body>", such a reply looks complete to the client, and the
    // page's own missing end is what shows the loss.
    const QByteArray oneRecord = drawingsPage({"2012-12-01,4,5,6"});
    // For replies that do not keep to HTTP: the bytes go out as they stand, so the head, right or
    // wrong, is part of them.
    const auto raw = [](const QByteArray &bytes) {
        TestHttpServer::Page page;
        page.raw = bytes;
        return page;
    };
    QTest::newRow("success page cut without a length")
        << raw(head + oneRecord.left(oneRecord.indexOf("</body>"))) << QStringLiteral("ended before the end of its page");
    QTest::newRow("records that are not drawings")
        << TestHttpServer::Page{200, "text/html", successPage("abc&def&ghi&"), 0, {}}
        << QStringLiteral("3 of its 3 records are no drawings");
    QTest::newRow("junk status line") << raw("SPAM 200 OK\r\nContent-Type: text/html\r\n\r\n" + drawings)
                                      << QStringLiteral("sent was no whole HTTP reply");
    QByteArray binary;
    // Bytes that are the same in every run. As 151 is odd, 256 steps in a row go through each byte
    // value once, starting 0, 151, 46; the 4096 bytes repeat that 16 times, so zero bytes and line
    // ends are among them.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 151) % 256);
    QTest::newRow("binary reply") << raw(binary) << QStringLiteral("sent was no whole HTTP reply");
    QTest::newRow("cut headers") << raw("HTTP/1.1 200 OK\r\nContent-Ty") << QStringLiteral("sent was no whole HTTP reply");
    // Just the body, with neither status line nor headers. It holds good drawings, which must not
    // be stored on the strength of the body alone.
    QTest::newRow("HTTP/0.9 reply") << raw(drawings) << QStringLiteral("sent was no whole HTTP reply");
    // A server that answered, however badly, is not one that could not be reached: a head
    // without end is refused at its bound, long before the time is up.
    const auto endlessHead = [&](const QByteArray &start, const QByteArray &unit) {
        TestHttpServer::Page page = raw(start);
        // 128 shifted by 20 bits is 134,217,728 bytes, far beyond the 65,536 allowed for a head.
        page.streamed = qint64(128) << 20;
        page.streamUnit = unit;
        return page;
    };
    const QString headTooLong =
        QStringLiteral("sent was no whole HTTP reply (The reply's head passed 65,536 bytes");
    // One line that does not end, while the next row sends short lines that do not stop. A bound
    // on the length of a line would miss that second case, and a bound on the number of lines
    // would miss this one, so the head is measured as a whole.
    QTest::newRow("head line of 128 MB") << endlessHead("HTTP/1.1 200 OK\r\nX-Long: ", "x") << headTooLong;
    QTest::newRow("header lines without end")
        << endlessHead("HTTP/1.1 200 OK\r\n", "X-Filler: 0123456789\r\n") << headTooLong;
    QTest::newRow("a second page after the first")
        << TestHttpServer::Page{200, "text/html", drawings + drawingsPage({"2012-12-03,1,2,3"}), 0, {}}
        << QStringLiteral("The reply goes on after the end of its page.");
    // Malformed chunks are a damaged reply, not one that broke off before its end.
    QTest::newRow("malformed chunks")
        << raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n0x7e\r\n" + QByteArray(126, '~') +
               "\r\n0\r\n\r\n")
        << QStringLiteral("sent was no whole HTTP reply (The reply's chunks were malformed)");
    // The number is right but has four digits, where a status code has exactly three.
    QTest::newRow("status 0200") << raw("HTTP/1.1 0200 OK\r\nContent-Type: text/html\r\n\r\n" + drawings)
                                 << QStringLiteral("sent was no whole HTTP reply (The server's answer was not");
    // An unscrambled "abc&" is slipped in behind a good record. One unreadable record is enough to
    // refuse the reply, so the good one is not stored either.
    QTest::newRow("one record that is no drawing")
        << TestHttpServer::Page{200,
                                "text/html",
                                drawingsPage({"2012-12-01,4,5,6"}).replace("</body>", "abc&</body>"),
                                0,
                                {}}
        << QStringLiteral("1 of its 2 records is no drawing.");
    // No drawing has taken place after tomorrow (the day a lottery in a time zone ahead of
    // the user's may already have drawn): stored, it would have the next update ask for later ones.
    QTest::newRow("a drawing dated 9999-12-31")
        << TestHttpServer::Page{200, "text/html", drawingsPage({"2012-12-01,4,5,6", "9999-12-31,1,2,3"}), 0, {}}
        << QStringLiteral("1 of its 2 records is dated 9999-12-31, a day still to come.");
    // Worked out from the clock, because two days ahead is the first day that is refused whatever
    // day the test runs on.
    const QByteArray afterTomorrow = Clock::today().addDays(2).toString(Qt::ISODate).toLatin1();
    QTest::newRow("drawings dated after tomorrow")
        << TestHttpServer::Page{200, "text/html",
                                drawingsPage({afterTomorrow + ",1,2,3", "2012-12-01,4,5,6", "9999-12-31,1,2,3"}),
                                0, {}}
        << QStringLiteral("2 of its 3 records are dated after today, the first %1.")
               .arg(QString::fromLatin1(afterTomorrow));
}

// Tomorrow is a day a drawing may have: the reader takes it, and refuses the day after.
void tst_DataService::readerTakesTomorrowButNoLaterDay()
{
    // Half an hour before midnight: what counts is the calendar day, so the 2nd is tomorrow and is
    // taken, though it is 30 minutes away, and the 3rd is refused.
    Clock::setTestTime(QDateTime(QDate(2024, 5, 1), QTime(23, 30)));
    // The check macros return from the function when they fail. The guard drops the set time on
    // that way out too, so that later tests do not run on the 1st of May.
    const auto restore = qScopeGuard([] { Clock::setTestTime({}); });
    const LotteryPools pools{3, 3, 0, 9, 0, 0, 0, 0};
    const ServiceReplies::DrawingsReply tomorrow =
        ServiceReplies::ReadDrawings(QString::fromLatin1(drawingsPage({"2024-05-02,1,2,3"})), pools);
    QCOMPARE(tomorrow.drawings.size(), 1);
    // An empty text means that no damage was found.
    QCOMPARE(ServiceReplies::DrawingsDamage(tomorrow), QString());
    const ServiceReplies::DrawingsReply later =
        ServiceReplies::ReadDrawings(QString::fromLatin1(drawingsPage({"2024-05-03,1,2,3"})), pools);
    QVERIFY(later.drawings.isEmpty());
    QCOMPARE(ServiceReplies::DrawingsDamage(later),
             QStringLiteral("1 of its 1 records is dated 2024-05-03, a day still to come."));
    // The reader of a single unscrambled record keeps to the same limit, so a late date cannot
    // come in by that way either.
    QVERIFY(!ServiceReplies::ReadPlainDrawing(QStringLiteral("2024-05-03,1,2,3"), pools));
}

void tst_DataService::updateTellsADamagedReply()
{
    QFETCH(TestHttpServer::Page, page);
    QFETCH(QString, reason);
    WizardFixture f;
    MainWindowHooks::registerMain(&f.main);
    LotteryUpdateCommand::Register();
    QVERIFY(addPickThree(f));
    f.server.setPage(kDrawingsPath, page);
    f.main.chosen = QStringLiteral("Pick Three");
    // Goes through the window's command, so the text checked below is what the user sees and not
    // just what the update returns.
    Features::open(QStringLiteral("LotteryUpdate"));

    const QStringList messages = f.prompter->messages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(
                 QLatin1String("The remote database server's reply was damaged, so no drawings were stored. ")),
             qPrintable(messages.first()));
    QVERIFY2(messages.first().contains(reason), qPrintable(messages.first()));
    QVERIFY2(messages.first().endsWith(QLatin1String(" Please try again later.")), qPrintable(messages.first()));
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D007"));
    // The one row is the drawing addPickThree put there. Several of the replies held good drawings
    // as well, and those must not be stored from a damaged reply.
    QCOMPARE(rs->IdxField(1).toInt(), 1);
}

// A server that answered, but sends its head a byte at a time, or answers each request late
// with a redirect, is told as too slow, not as one that could not be reached.
void tst_DataService::updateTellsATooSlowReply_data()
{
    QTest::addColumn<TestHttpServer::Page>("page");
    TestHttpServer::Page trickled;
    trickled.raw = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" +
                   drawingsPage({"2012-12-01,4,5,6"});
    // A byte every 300 ms keeps the connection busy, and each pause is far shorter than the 1500
    // ms allowed. A limit that started afresh with each byte would not run out here, so the time
    // has to be counted over the whole reply.
    trickled.dripMs = 300;
    QTest::newRow("a head a byte at a time") << trickled;
    // The page redirects to its own path. Each answer takes 400 ms, within the limit by itself,
    // but no more than three fit into 1500 ms, so the limit has to cover the chain of redirects as
    // a whole.
    QTest::newRow("answers 400 ms apart")
        << TestHttpServer::Page{302, "text/html", "moved", 400, {{"Location", kDrawingsPath.toLatin1()}}};
}

void tst_DataService::updateTellsATooSlowReply()
{
    QFETCH(TestHttpServer::Page, page);
    WizardFixture f;
    QVERIFY(addPickThree(f));
    f.server.setPage(kDrawingsPath, page);
    // The message tells this limit in whole seconds, so 1500 ms appears below as "2 seconds".
    ServiceExchange::TimeoutMs = 1500;
    const OnlineUpdate::Outcome outcome = updatePickThree(f);
    QCOMPARE(outcome.kind, OnlineUpdate::Kind::TooSlow);
    QCOMPARE(
        OnlineUpdate::Messages(outcome, QStringLiteral("Pick Three")),
        QStringList{QStringLiteral("The remote database server's reply was too slow, so no drawings were "
                                   "stored. The data service at 127.0.0.1 answered, but its reply had not "
                                   "ended after 2 seconds. Please try again later.")});
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D007"));
    QCOMPARE(rs->IdxField(1).toInt(), 1);
}

// A redirect the update does not follow is told as one: to another scheme than the request's,
// or without a Location to go to. The server answered, so it is not said to be out of reach,
// and nothing else is asked for or stored.
void tst_DataService::updateTellsARedirectItDoesNotFollow_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<QString>("reason");
    // The clients' own words for the redirect are theirs (tst_httpclient reads them).
    for (const QByteArray &target : {QByteArray("file:///etc/passwd"), QByteArray("ftp://127.0.0.1/drawings"),
                                     QByteArray("data:text/plain,drawings")})
        QTest::newRow(target.left(target.indexOf(':')).constData())
            << target << HttpClient::RefusedRedirectText(QUrl::fromEncoded(target));
    // An empty value stands for a reply without the header: the test then adds no Location at all,
    // not an empty one.
    QTest::newRow("no Location") << QByteArray() << HttpClient::RedirectWithoutLocationText(302);
}

void tst_DataService::updateTellsARedirectItDoesNotFollow()
{
    QFETCH(QByteArray, location);
    QFETCH(QString, reason);
    WizardFixture f;
    QVERIFY(addPickThree(f));
    // The body is a success page with a good drawing that is not yet stored. If the body of a
    // redirect were read like a normal reply, the table would end with 2 rows.
    TestHttpServer::Page redirect{302, "text/html", successPage(scramble("2012-12-01,4,5,6") + '&'), 0, {}};
    if (!location.isEmpty())
        redirect.headers = {{"Location", location}};
    f.server.setPage(kDrawingsPath, redirect);
    const OnlineUpdate::Outcome outcome = updatePickThree(f);
    // The same kind as for a status of 500: the server was reached and gave an answer that is of
    // no use.
    QCOMPARE(outcome.kind, OnlineUpdate::Kind::ErrorStatus);
    QCOMPARE(OnlineUpdate::Messages(outcome, QStringLiteral("Pick Three")),
             QStringList{
                 QStringLiteral("The remote database server could not send the drawings. The data service at "
                                "127.0.0.1 sent a redirect that was not followed. ") +
                 reason + QStringLiteral(" Please try again later.")});
    QCOMPARE(f.server.requests().size(), 1);
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D007"));
    QCOMPARE(rs->IdxField(1).toInt(), 1);
}

// A redirect to a host that cannot be found is told with that host's name, not the service's.
void tst_DataService::updateNamesTheHostItCouldNotFind()
{
    WizardFixture f;
    QVERIFY(addPickThree(f));
    // Names ending in .invalid are reserved and do not resolve, so the lookup fails without
    // depending on the network the test runs in.
    f.server.setPage(kDrawingsPath,
                     TestHttpServer::Page{302, "text/html", "moved", 0, {{"Location", "http://nowhere.quorvane.invalid/"}}});
    const OnlineUpdate::Outcome outcome = updatePickThree(f);
    // Unlike the redirects that are not followed, this one was, and it led nowhere. It therefore
    // counts as not reached, the kind a refused connection gives too.
    QCOMPARE(outcome.kind, OnlineUpdate::Kind::Failed);
    QCOMPARE(OnlineUpdate::Messages(outcome, QStringLiteral("Pick Three")),
             QStringList{QStringLiteral("The remote database server could not be reached. The data service's host "
                                        "\"nowhere.quorvane.invalid\" could not be found. Please try again later.")});
}

// A copy whose data service is only a placeholder asks nothing of it: Refresh, the "not
// listed" entries, the loading after creation and Update each say so once, and the loading and
// Update offer the import window, which opens on the lottery concerned.
void tst_DataService::withoutAServiceNothingIsAsked()
{
    WizardFixture f(kCatalogue);
    GlobalModule::DataServicePrimaryHost = QStringLiteral("data.quorvane.invalid");
    GlobalModule::SetIPath();
    QStringList opened;
    // Stands in for the import window. It notes which lottery the main window showed last at the
    // moment of opening, so the list tells both how often the window was opened and for which
    // lottery.
    Features::registerOpener(QStringLiteral("frmImport"), [&] { opened << f.main.lastShown(); });
    frmSetupWizard &w = f.open();

    w.btnRefresh->click();
    QCOMPARE(f.prompter->messages().size(), 1);
    QVERIFY2(
        f.prompter->messages().last().startsWith(QLatin1String("This copy of Quorvane has no data service")),
        qPrintable(f.prompter->messages().last()));
    QVERIFY(!w.btnRefresh->isEnabled());

    // "Not listed" goes straight to the custom lottery offer.
    f.prompter->queueAnswer(Answer::Alternate); // no custom lottery
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("(My lottery is not listed)")));
    // One question, where notListedOffersTheRefreshOnce gets the offer to refresh first.
    QCOMPARE(questions(f).size(), 1);
    QVERIFY(questions(f).last().message.contains(QLatin1String("'custom lottery'")));

    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    f.prompter->queueAnswer(Answer::Action); // Import...
    w.btnFinish->click();
    QCOMPARE(questions(f).size(), 2);
    const Question offer = questions(f).last();
    QCOMPARE(offer.message,
             QStringLiteral("No past drawings of \"Ontario 49\" come with this copy of Quorvane, and "
                            "it has no data service to download them from.\n\n") +
                 ServiceExchange::ImportAdvice());
    QCOMPARE(offer.actionCaption, QStringLiteral("Import..."));
    // The offer to import is a question, so the number of plain messages stays at 1.
    QCOMPARE(f.prompter->messages().size(), 1); // nothing but the refresh's word
    // Taking up the offer closes the wizard before the import window is looked at.
    QVERIFY(!w.isVisible());
    QCOMPARE(opened, QStringList{QStringLiteral("Ontario 49")});
    QCOMPARE(f.prompter->beeps(), 0);

    // The main window's Update of that lottery.
    Game game;
    // The table the wizard has just created, with a D in front, so the refusal for virtual and
    // custom lotteries does not come first.
    game.GameTable = QStringLiteral("D101");
    f.prompter->queueAnswer(Answer::Alternate); // Not Now
    QVERIFY(!LotteryUpdateCommand::Run(game, QStringLiteral("Ontario 49")));
    QCOMPARE(questions(f).last().message,
             ServiceExchange::NoServiceSentence() + QStringLiteral("\n\n") + ServiceExchange::ImportAdvice());
    // Still the one opening from the wizard: declining must not open the import window.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(f.prompter->messages().size(), 1);
    QVERIFY(f.server.requests().isEmpty());
}

// The copy the user's earlier download left is read when the lottery is set up again, with no
// dataset shipped, and nothing is downloaded.
void tst_DataService::userCopyReadInsteadOfADownload()
{
    WizardFixture f(kCatalogue);
    QString error;
    // Written through the same call and to the same place that a later setup reads. It has to be
    // there before Finish is clicked, when the wizard looks for past drawings.
    QVERIFY2(DatasetLoad::SaveUserCopy(QStringLiteral("D101"),
                                       {PastDrawing{QDate(2024, 5, 1), {3, 14, 15, 27, 41, 49}},
                                        PastDrawing{QDate(2024, 5, 4), {8, 9, 22, 30, 44, 45}}},
                                       GlobalModule::Rand, &error),
             qPrintable(error));
    frmSetupWizard &w = f.open();
    QVERIFY(f.chooseText(w.popLotteryName, QStringLiteral("Ontario 49")));
    w.btnYes->click();
    // No answer is queued, because no question is expected. Nothing in this test sets the download
    // flag of D101, so it is the copy that keeps the wizard from going online.
    w.btnFinish->click();
    QCOMPARE(f.page(), 10);
    // The load is reported in a message box here, where a flagged lottery loading the
    // application's dataset has it in the label alone.
    QCOMPARE(f.prompter->messages().size(), 1);
    QVERIFY2(f.prompter->messages().first().startsWith(QLatin1String("2 past drawings (up to ")),
             qPrintable(f.prompter->messages().first()));
    QVERIFY(questions(f).isEmpty());
    QVERIFY(f.server.requests().isEmpty());
    const auto rs = f.fx.db().SQLSelect(QStringLiteral("select count(*) from D101"));
    QCOMPARE(rs->IdxField(1).toInt(), 2);
    QVERIFY(w.btnDone->isEnabled());
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the code moc
// generates for it has to be included after the class. Without that include the program would not
// link.
QTEST_MAIN(tst_DataService)
#include "tst_dataservice.moc"
