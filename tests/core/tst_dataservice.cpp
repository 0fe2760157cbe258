/*
 * Checks the client side of a web data service: choosing its host, judging a fetched page and
 * unscrambling the records in the body. The text helpers are tested on literals; the last two
 * tests fetch from a local HTTP server, one of them going the whole way from the address to the
 * deciphered records. The hosts, the chosen index and the path built from them are globals, so a
 * test that changes a host calls SetIPath or Switch afterwards to rebuild the path.
 */
#include "core/DataService.h"
#include "core/TextReverse.h"
#include "platform/HttpClient.h"
#include "support/TestHttpServer.h"

#include <QTest>

#include <algorithm>

namespace {

// Base64 written backwards, reversed here by hand rather than with Rev.
QByteArray reversedBase64(const QByteArray &bytes)
{
    // Doing without Rev means that a mistake in Rev cannot cancel itself out when Decipher is
    // tested.
    QByteArray text = bytes.toBase64();
    std::reverse(text.begin(), text.end());
    return text;
}

// A record scrambled the way the data service sends it: one character either side, Base64,
// then written backwards.
QByteArray scramble(const QByteArray &record, char before = 'k', char after = '7')
{
    // The two characters go on before the encoding, so they can only be dropped after decoding. An
    // empty record becomes "k7", in Base64 "azc=", and is sent as "=cza".
    return reversedBase64(before + record + after);
}

} // namespace

class tst_DataService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void getWebpageStatus_data();
    void getWebpageStatus();
    void getBody_data();
    void getBody();
    void rev_data();
    void rev();
    void decipher_data();
    void decipher();
    void switchTwiceReturnsToPrimary();
    void setIPathFollowsSetting();
    void pagesFetchedFromTheService();
    void serviceTimeoutGivesNoSuccessPage();
};

void tst_DataService::init()
{
    // Runs before every test and row. The index has to be set first, since SetIPath builds the
    // path from it; 0 is the primary host.
    GlobalModule::settings.iPathVal = 0;
    GlobalModule::SetIPath();
}

void tst_DataService::cleanup()
{
    // Restores the names only; the path is rebuilt from them by the next init.
    GlobalModule::DataServicePrimaryHost = QStringLiteral("data.quorvane.invalid");
    GlobalModule::DataServiceMirrorHost = QStringLiteral("mirror.quorvane.invalid");
}

void tst_DataService::getWebpageStatus_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("success");

    QTest::newRow("lower case") << "<html><head><title>ok</title></head></html>" << true;
    // Case counts neither in the tags nor in the title's text.
    QTest::newRow("upper case") << "<HTML><HEAD><TITLE>OK</TITLE></HEAD></HTML>" << true;
    QTest::newRow("other title") << "<html><head><title>error</title></head></html>" << false;
    QTest::newRow("no title") << "<html><body>ok</body></html>" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_DataService::getWebpageStatus()
{
    QFETCH(QString, page);
    QFETCH(bool, success);
    QCOMPARE(GlobalModule::GetWebpageStatus(page), success);
    // The call leaves its number in the shared Modul whether the page is a success or not; GetBody
    // leaves another.
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("145"));
}

void tst_DataService::getBody_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("body");

    QTest::newRow("whole page") << "<html><head><title>ok</title></head><body>a&b&</body></html>" << "a&b&";
    QTest::newRow("first closing tag ends it") << "<body>x</body>y</body>" << "x";
    QTest::newRow("no closing tag") << "<html><body>a&b&" << "";
    // Matches a failed search taken as it is: -1 plus the 6 characters of "<body>" is 5, the index
    // of "f".
    QTest::newRow("no opening tag starts at sixth character") << "abcdefghij</body>" << "fghij";
    // The end lies before the start here, and the result has to be empty.
    QTest::newRow("closing tag only before the opening one") << "</body><body>x" << "";
    QTest::newRow("short page") << "abc" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_DataService::getBody()
{
    QFETCH(QString, page);
    QFETCH(QString, body);
    QCOMPARE(GlobalModule::GetBody(page), body);
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("177"));
}

void tst_DataService::rev_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reversed");

    QTest::newRow("plain") << "abc=12" << "21=cba";
    QTest::newRow("empty") << "" << "";
    // The character takes two UTF-16 units, which a plain reversal would swap into an invalid
    // pair. The literals are split after \xB2 because a following "a" or "b" would be read as
    // another hex digit.
    QTest::newRow("pair outside the basic plane stays whole")
        << QString::fromUtf8("a\xF0\x9F\x8E\xB2" "b") << QString::fromUtf8("b\xF0\x9F\x8E\xB2" "a");
}

void tst_DataService::rev()
{
    QFETCH(QString, text);
    QFETCH(QString, reversed);
    QCOMPARE(GlobalModule::Rev(text), reversed);
    QCOMPARE(GlobalModule::Rev(reversed), text);
}

void tst_DataService::decipher_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("plain");

    QTest::newRow("drawing record") << QString::fromLatin1(scramble("2024-03-01,5,12,23,34,45"))
                                    << "2024-03-01,5,12,23,34,45";
    // The extra characters go by position, not by value, so even the separators "&" and "," are
    // dropped.
    QTest::newRow("extra characters dropped whatever they are")
        << QString::fromLatin1(scramble("2024-03-02,7", '&', ',')) << "2024-03-02,7";
    QTest::newRow("only the two extra characters") << QString::fromLatin1(scramble("")) << "";
    // With a single decoded character there are not two to drop, and the result is empty.
    QTest::newRow("one character") << QString::fromLatin1(reversedBase64("Z")) << "";
    QTest::newRow("empty") << "" << "";
}

void tst_DataService::decipher()
{
    QFETCH(QString, record);
    QFETCH(QString, plain);
    QCOMPARE(GlobalModule::Decipher(record), plain);
}

void tst_DataService::switchTwiceReturnsToPrimary()
{
    const QString primary = QStringLiteral("http://data.quorvane.invalid/remacc/");
    QCOMPARE(GlobalModule::iPath, primary);

    // Switch returns the name of the host now in use and changes the stored index and the path
    // together.
    QCOMPARE(GlobalModule::Switch(), QStringLiteral("Mirror"));
    QCOMPARE(GlobalModule::settings.iPathVal, 1);
    QCOMPARE(GlobalModule::iPath, QStringLiteral("http://mirror.quorvane.invalid/remacc/"));

    QCOMPARE(GlobalModule::Switch(), QStringLiteral("Primary"));
    QCOMPARE(GlobalModule::settings.iPathVal, 0);
    QCOMPARE(GlobalModule::iPath, primary);
}

void tst_DataService::setIPathFollowsSetting()
{
    // A hand-edited preferences file may hold any number: anything but 0 is the mirror.
    GlobalModule::settings.iPathVal = 5;
    GlobalModule::SetIPath();
    QCOMPARE(GlobalModule::iPath, QStringLiteral("http://mirror.quorvane.invalid/remacc/"));
    // From 5 the switch goes to 0, so an odd value is gone after one change.
    QCOMPARE(GlobalModule::Switch(), QStringLiteral("Primary"));
    QCOMPARE(GlobalModule::settings.iPathVal, 0);
}

void tst_DataService::pagesFetchedFromTheService()
{
    TestHttpServer server;
    QVERIFY(server.isListening());
    const QByteArray first = "2024-05-01,3,14,15,27,41";
    const QByteArray second = "2024-05-04,8,9,22,30,44";
    // Base64 has no "&", so that character can part the records. Each record is followed by one,
    // and what stands after the last is not a record.
    server.setPage(QStringLiteral("/remacc/rdtf2-070400.php"), 200, "text/html",
                   "<html><head><title>OK</title></head><body>" + scramble(first) + '&' +
                       scramble(second, 'x', 'y') + "&trailing</body></html>");
    GlobalModule::DataServicePrimaryHost = server.hostAndPort();
    GlobalModule::SetIPath();

    const HttpResponse response =
        HttpClient::get(QUrl(GlobalModule::iPath + QStringLiteral("rdtf2-070400.php?lot=A001")), 1000000, {}, 10000);
    QVERIFY2(response.ok(), qPrintable(response.error));
    const QString page = QString::fromUtf8(response.body);
    QVERIFY(GlobalModule::GetWebpageStatus(page));

    // The callers' reading: split the body at "&" and decipher every field before the last.
    QStringList fields = GlobalModule::GetBody(page).split(QLatin1Char('&'));
    // The split gives three fields here, the last being "trailing". A body that ends in "&" would
    // give an empty last field, so the same step fits both.
    fields.removeLast();
    QStringList records;
    for (const QString &field : std::as_const(fields))
        records << GlobalModule::Decipher(field);
    QCOMPARE(records, QStringList({QString::fromLatin1(first), QString::fromLatin1(second)}));

    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().path, QStringLiteral("/remacc/rdtf2-070400.php"));
    QCOMPARE(server.requests().first().query, QStringLiteral("lot=A001"));
}

void tst_DataService::serviceTimeoutGivesNoSuccessPage()
{
    TestHttpServer server;
    QVERIFY(server.isListening());
    // The page would pass the title check if it came. It is held back by 20000 against the 300
    // allowed to the fetch below, so only the delay can make this fail.
    server.setPage(QStringLiteral("/remacc/nt-08.php"), 200, "text/html",
                   "<html><head><title>ok</title></head><body></body></html>", 20000);
    // The host must be set before Switch, which builds the mirror path from it.
    GlobalModule::DataServiceMirrorHost = server.hostAndPort();
    QCOMPARE(GlobalModule::Switch(), QStringLiteral("Mirror"));

    const HttpResponse response = HttpClient::get(QUrl(GlobalModule::iPath + QStringLiteral("nt-08.php")), 1000000, {}, 300);
    QVERIFY(!response.ok());
    // Callers that look only at the page must also see a failed fetch as no success.
    QVERIFY(!GlobalModule::GetWebpageStatus(QString::fromUtf8(response.body)));
    // One request in all: the fetch is not repeated after the timeout.
    QCOMPARE(server.requests().size(), 1);
}

QTEST_GUILESS_MAIN(tst_DataService)
#include "tst_dataservice.moc"
