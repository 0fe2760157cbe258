/*
 * Drives the window that imports covering designs from the web, through its real widgets and
 * against a local HTTP server that plays the repository. The fixture points the global site
 * address at that server and gives it a table and design pages; the helpers then click buttons and
 * set pop-ups by object name. The path under test runs from the table fetch through the choice of
 * t, v and k, the lookup and the preview to the import, which ends in a wheel file and a database
 * row. Further tests break that path at one step and check which buttons stay disabled and what
 * the user is told.
 */
#include "WheelWindowFixture.h"
#include "core/GlobalModule.h"
#include "core/WebSites.h"
#include "platform/Database.h"
#include "platform/HttpClient.h"
#include "support/FindControl.h"
#include "support/TestHttpServer.h"
#include "wheels/CoveringRepository.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/frmLaJolla.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A table that links C(17,5,3) before C(7,5,3), a design without a number of tickets and
// one whose page is an error page.
const QByteArray kTable =
    "<html><body><table>\n"
    "<tr><td><a href=\"t_pages/t3/k5/C_17_5_3.html\">68</a></td>\n"
    "<tr><td><a href=\"t_pages/t3/k5/C_7_5_3.html\">3</a></td>\n"
    "<tr><td><a href=\"t_pages/t3/k4/C_7_4_3.html\">see notes</a></td>\n"
    "<tr><td><a href=\"t_pages/t3/k4/C_8_4_3.html\">14</a></td>\n"
    "<tr><td><a href=\"t_pages/t3/k4/C_9_4_3.html\">2</a></td>\n"
    "</table><p>This table was last updated at 12:00 on May 6, 2024<br></body></html>";

// The blank line after the first ticket, the double spaces and the entity each matter to a check
// in importsALinkedDesign: the preview keeps the double spaces and leaves the entity undecoded,
// while the imported file has one tab between numbers and no blank line.
const QByteArray kDesign = "<html><head><title>C(7,5,3)</title></head><body><h2>C(7,5,3) = 3</h2>\n"
                           "<pre width=80>\n1  2  3  4  5\n\n1  2  3  6  7\n3  4  5  6  7\n</pre>\n"
                           "<p>Method: by hand &amp; luck</p></body></html>";

// The repository's address pointed at a local server for the fixture's lifetime.
struct Fixture : WheelWindowFixture
{
    // Members are destroyed after the destructor body, so the server still exists while the
    // address is put back.
    TestHttpServer server;
    // Copied before the constructor body overwrites the global address, because member
    // initialisers run first. Without the copy the next test would inherit the address of a server
    // that is gone.
    QString savedSite = GlobalModule::CoveringRepositorySite;

    Fixture()
    {
        GlobalModule::CoveringRepositorySite = u"http://"_s + server.hostAndPort();
        server.setPage(u"/cover/table.html"_s, 200, "text/html", kTable);
        server.setPage(u"/cover/t_pages/t3/k5/C_7_5_3.html"_s, 200, "text/html", kDesign);
        // The table lists this design first, and its name also ends in 7_5_3. A lookup that
        // compared only that tail would choose it for v 7, and the preview would show this body
        // instead of the three tickets.
        server.setPage(u"/cover/t_pages/t3/k5/C_17_5_3.html"_s, 200, "text/html", "<html>wrong design</html>");
        server.setPage(u"/cover/t_pages/t3/k4/C_8_4_3.html"_s, 404, "text/html", "<html>Not Found</html>");
        server.setPage(u"/cover/t_pages/t3/k4/C_9_4_3.html"_s, 200, "text/html",
                       "<html><pre width=80>\n1 2 3 4\n</pre></html>");
    }
    ~Fixture() { GlobalModule::CoveringRepositorySite = savedSite; }
};

QString status(frmLaJolla &w)
{
    return child<QLabel>(w, u"labProgress"_s)->text();
}

// The click is delivered synchronously, so whatever the button's handler does at once can be
// checked on the next line. What depends on a server reply needs a QTRY macro.
void click(frmLaJolla &w, const char *name)
{
    QTest::mouseClick(child<QPushButton>(w, QString::fromLatin1(name)), Qt::LeftButton);
}

void select(frmLaJolla &w, const char *popup, const QString &value)
{
    auto *box = child<QComboBox>(w, QString::fromLatin1(popup));
    // findText compares the whole text by default, so "7" does not pick "17". A missing value
    // gives -1; the QVERIFY2 below then fails the test but returns from this helper only, so the
    // caller's next lines still run.
    const int index = box->findText(value);
    QVERIFY2(index >= 0, qPrintable(value));
    box->setCurrentIndex(index);
}

// Fetches the table and chooses t, v and k.
void chooseDesign(frmLaJolla &w, const QString &t, const QString &v, const QString &k)
{
    // The table reply arrives through the event loop, so the pop-ups are touched only after the
    // second button is enabled. t is set first, because it decides what the others offer: with t
    // at 8, for example, v starts at 10 and k has the single value 9.
    click(w, "btnGetMap");
    QTRY_VERIFY(child<QPushButton>(w, u"btnGet2"_s)->isEnabled());
    select(w, "popT", t);
    select(w, "popV", v);
    select(w, "popK", k);
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which supply the rows for
// the slot of the same name without that suffix. Each test builds its own Fixture and window
// instead of relying on what an earlier one left behind.
class TestFrmLaJolla : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsALinkedDesign();
    void popupsOfferEveryCombination();
    void tableErrorPageEnablesNothing_data();
    void tableErrorPageEnablesNothing();
    void lookupsThatEnableNothing_data();
    void lookupsThatEnableNothing();
    void pagesThatEnableNothing_data();
    void pagesThatEnableNothing();
    void importChecksTheWheel();
    void aPreviewOvertakenByAChangeEnablesNothing();
    void communicationErrorClosesTheWindow();
};

// Follows one design through the whole window, then changes a pop-up to see that everything found
// for it is withdrawn. The buttons open up one after the other: the lookup enables the preview,
// and the arrival of a page with a marked design enables the import.
void TestFrmLaJolla::importsALinkedDesign()
{
    Fixture f;
    frmLaJolla w;
    w.show();
    auto *preview = child<QPushButton>(w, u"btnPreview"_s);
    auto *import = child<QPushButton>(w, u"btnImport"_s);
    QVERIFY(!child<QComboBox>(w, u"popT"_s)->isEnabled());

    chooseDesign(w, u"3"_s, u"7"_s, u"5"_s);
    QCOMPARE(f.server.requests().first().headers.value("user-agent"),
             QByteArray("Mozilla/5.0 (Macintosh; Intel Mac OS X 10_6_8) AppleWebKit/534.59.10 (KHTML, like Gecko)"));
    QCOMPARE(status(w), u"Waiting for user to click the second \"Get\" button..."_s);
    QCOMPARE(child<QPlainTextEdit>(w, u"txtWheel"_s)->toolTip(),
             GlobalModule::CoveringRepositorySite + u"/cover/t_pages/t3/k5/C_7_5_3.html"_s);

    // The lookup is answered from the table already fetched, so its results are compared without
    // waiting.
    click(w, "btnGet2");
    // C_7_5_3, not the C_17_5_3 listed before it.
    QCOMPARE(child<QLabel>(w, u"lab32"_s)->text(), u"3 wheeled suggestions (3 numbers match if 3/7 numbers drawn)"_s);
    // The name joins k 5, v 7 and the 3 tickets read from the link text, followed by 3 and 3 for
    // the match and the draw.
    QCOMPARE(child<QLabel>(w, u"lab34"_s)->text(), u"5-7-3-3-3.dat"_s);
    QCOMPARE(status(w), u"Wheel is ready for preview."_s);
    QVERIFY(preview->isEnabled());
    QVERIFY(!import->isEnabled());

    // Unlike the lookup, the preview sends a request, so the status is polled until the page has
    // come in.
    click(w, "btnPreview");
    QTRY_COMPARE(status(w), u"Wheel is ready for importation."_s);
    QCOMPARE(f.server.requests().last().path, u"/cover/t_pages/t3/k5/C_7_5_3.html"_s);
    const QString shown = child<QPlainTextEdit>(w, u"txtWheel"_s)->toPlainText();
    // Tags are dropped with no space in their place, so the title and the heading run together,
    // and the pre element turns into the two marker lines that the import looks for.
    QVERIFY(shown.startsWith(u"C(7,5,3)C(7,5,3) = 3\n=== WHEEL START ===\n1  2  3  4  5"_s));
    QVERIFY(shown.contains(u"=== WHEEL END ===\nMETHOD: BY HAND &AMP; LUCK"_s));
    QVERIFY(import->isEnabled());

    click(w, "btnImport");
    QCOMPARE(f.prompter->messages(),
             QStringList{u"Wheel saved as '5-7-3-3-3.dat', and will appear in the Suggestion popup menu as '3 wheeled "
                         "suggestions (3 numbers match if 3/7 numbers drawn)'."_s});
    QCOMPARE(status(w), u"Wheel has been successfully imported."_s);
    QCOMPARE(WheelWindowFixture::contents(GlobalModule::UserWheelPath(u"5-7-3-3-3.dat"_s)),
             QByteArray("1\t2\t3\t4\t5\n1\t2\t3\t6\t7\n3\t4\t5\t6\t7\n"));
    // The import also records the wheel in the database, with the location code that goes with the
    // user's own wheel folder.
    QCOMPARE(GlobalModule::WHEELS_GetLocation(f.db(), u"5-7-3-3-3.dat"_s), u"DOCS"_s);

    // A change of a pop-up takes the found design back.
    select(w, "popK", u"4"_s);
    QCOMPARE(child<QLabel>(w, u"lab34"_s)->text(), u"-"_s);
    QVERIFY(!preview->isEnabled());
    QVERIFY(!import->isEnabled());
    QVERIFY(child<QPlainTextEdit>(w, u"txtWheel"_s)->toPlainText().isEmpty());
}

void TestFrmLaJolla::popupsOfferEveryCombination()
{
    Fixture f;
    frmLaJolla w;
    w.show();
    click(w, "btnGetMap");
    // All five links count as wheels, even the one whose text is "see notes" and so gives no
    // number of tickets. The date comes from the closing sentence of the table page.
    QTRY_COMPARE(status(w), u"5 wheels found, last updated at 12:00 on May 6, 2024."_s);
    auto *v = child<QComboBox>(w, u"popV"_s);
    auto *k = child<QComboBox>(w, u"popK"_s);
    // With t at 8 the smallest v on offer is 10, and the single k is 9, the one whole number
    // strictly between them.
    select(w, "popT", u"8"_s);
    QCOMPARE(v->itemText(0), u"10"_s);
    QCOMPARE(v->itemText(v->count() - 1), u"99"_s);
    QCOMPARE(k->count(), 1);
    QCOMPARE(k->itemText(0), u"9"_s);
    // With t at 2 and v at 60, k runs from t + 1 = 3 up to 25, so its upper end is a fixed cap
    // here and not v - 1 = 59.
    select(w, "popT", u"2"_s);
    select(w, "popV", u"60"_s);
    QCOMPARE(k->itemText(0), u"3"_s);
    QCOMPARE(k->itemText(k->count() - 1), u"25"_s);

    // The table read again from the start doubles nothing.
    child<QLabel>(w, u"labProgress"_s)->clear();
    // The first run left the same text in the label. Had it not been cleared, the comparison below
    // could pass on the old text before the second reply came in.
    click(w, "btnGetMap");
    QTRY_COMPARE(status(w), u"5 wheels found, last updated at 12:00 on May 6, 2024."_s);
}

// An error page, and a page that never ends (cut off at the table's size limit), leave the
// window as it was, saying why.
void TestFrmLaJolla::tableErrorPageEnablesNothing_data()
{
    QTest::addColumn<bool>("endless");
    QTest::addColumn<QString>("message");
    QTest::newRow("HTTP 500")
        << false
        << u"The La Jolla Covering Repository answered with an error (HTTP status 500). Please "
           "try again later."_s;
    QTest::newRow("endless page")
        << true
        << u"The reply was larger than 16,000,000 bytes, more than this request takes; it "
           "was refused."_s;
}

void TestFrmLaJolla::tableErrorPageEnablesNothing()
{
    QFETCH(bool, endless);
    QFETCH(QString, message);
    Fixture f;
    TestHttpServer::Page page{500, "text/html", "<html>Server error</html>", 0, {}};
    // The size is derived from the client's own limit, so the page overshoots it even if the
    // constant changes. The message in the data row spells out 16,000,000 and would have to change
    // along with it.
    if (endless)
        page = TestHttpServer::Page{200, "text/html", {}, 0, {}, 4 * CoveringRepository::TableMaxBytes};
    f.server.setPage(u"/cover/table.html"_s, page);
    frmLaJolla w;
    w.show();
    click(w, "btnGetMap");
    // The endless row has to transfer data up to the size limit before it is refused, so the wait
    // is far longer than the five seconds a QTRY macro allows by default.
    QTRY_COMPARE_WITH_TIMEOUT(f.prompter->messages(), QStringList{message}, 60000);
    QVERIFY(!child<QComboBox>(w, u"popT"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(w, u"btnGet2"_s)->isEnabled());
    QVERIFY(w.isVisible());
}

void TestFrmLaJolla::lookupsThatEnableNothing_data()
{
    QTest::addColumn<QString>("v");
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("message");
    // The table has no link for C(10,5,3), while C(7,4,3) is linked but has words where the other
    // links have a number, so the two rows fail at different points of the lookup.
    QTest::newRow("not linked") << u"10"_s << u"5"_s << u"This wheel does not exist in the Repository."_s;
    QTest::newRow("no number of tickets") << u"7"_s << u"4"_s
                                          << u"The Repository gives no number of tickets for this wheel."_s;
}

void TestFrmLaJolla::lookupsThatEnableNothing()
{
    QFETCH(QString, v);
    QFETCH(QString, k);
    QFETCH(QString, message);
    Fixture f;
    frmLaJolla w;
    w.show();
    chooseDesign(w, u"3"_s, v, k);
    click(w, "btnGet2");
    QCOMPARE(f.prompter->messages(), QStringList{message});
    QCOMPARE(status(w), message);
    QCOMPARE(child<QLabel>(w, u"lab34"_s)->text(), u"-"_s);
    QVERIFY(!child<QPushButton>(w, u"btnPreview"_s)->isEnabled());
    QVERIFY(!child<QPushButton>(w, u"btnGet2"_s)->isEnabled());
    // The failed lookup has switched the button off until a pop-up changes. The new k must differ
    // from the current one, as choosing the current entry again signals no change: the row with k
    // 5 moves to 4, the row with k 4 to 5.
    select(w, "popK", k == u"4"_s ? u"5"_s : u"4"_s);
    QVERIFY(child<QPushButton>(w, u"btnGet2"_s)->isEnabled());
}

void TestFrmLaJolla::pagesThatEnableNothing_data()
{
    QTest::addColumn<QString>("v");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("messages");
    const QString error = u"The La Jolla Covering Repository answered with an error (HTTP status 404). Please try "
                          "again later."_s;
    // An error reply is both shown as a message and left in the status line; a page that arrives
    // but holds no marked design changes the status line alone.
    QTest::newRow("error page") << u"8"_s << error << QStringList{error};
    QTest::newRow("page without a marked design") << u"9"_s << u"This page holds no wheel to import."_s
                                                  << QStringList{};
}

void TestFrmLaJolla::pagesThatEnableNothing()
{
    QFETCH(QString, v);
    QFETCH(QString, status);
    QFETCH(QStringList, messages);
    Fixture f;
    // The design page without its end marker.
    f.server.setPage(u"/cover/t_pages/t3/k4/C_9_4_3.html"_s, 200, "text/html", "<html><pre width=80>1 2 3 4</html>");
    frmLaJolla w;
    w.show();
    chooseDesign(w, u"3"_s, v, u"4"_s);
    // Both designs have a number of tickets in the table, 14 and 2, so the lookup succeeds and the
    // preview is offered. The failure comes from the page itself.
    click(w, "btnGet2");
    QVERIFY(child<QPushButton>(w, u"btnPreview"_s)->isEnabled());
    click(w, "btnPreview");
    // QFETCH has declared a local QString named status that hides the helper, so the call has to
    // name the global scope.
    QTRY_COMPARE(::status(w), status);
    QCOMPARE(f.prompter->messages(), messages);
    QVERIFY(!child<QPushButton>(w, u"btnImport"_s)->isEnabled());
    QVERIFY(w.isVisible());
}

void TestFrmLaJolla::importChecksTheWheel()
{
    Fixture f;
    frmLaJolla w;
    w.show();
    chooseDesign(w, u"3"_s, u"7"_s, u"5"_s);
    click(w, "btnGet2");
    click(w, "btnPreview");
    QTRY_VERIFY(child<QPushButton>(w, u"btnImport"_s)->isEnabled());
    auto *text = child<QPlainTextEdit>(w, u"txtWheel"_s);
    // Both edits below start from this copy, so the second text has all its tickets again and
    // lacks only the end marker.
    const QString page = text->toPlainText();

    // A ticket edited away: the file would not hold the three tickets its name promises.
    text->setPlainText(QString(page).replace(u"3  4  5  6  7\n"_s, QString()));
    // The import reads the box as it stands, not the page as it arrived, so the tickets have to be
    // counted again: two remain where 5-7-3-3-3.dat stands for three.
    click(w, "btnImport");
    QCOMPARE(f.prompter->messages().size(), 1);
    QVERIFY(!f.prompter->messages().first().startsWith(u"Wheel saved"_s));
    QCOMPARE(status(w), u"The wheel was not imported."_s);
    // A refused import leaves neither a file nor a database row behind.
    QVERIFY(!QFile::exists(GlobalModule::UserWheelPath(u"5-7-3-3-3.dat"_s)));
    QVERIFY(GlobalModule::WHEELS_GetLocation(f.db(), u"5-7-3-3-3.dat"_s).isEmpty());

    // A marker line removed.
    text->setPlainText(QString(page).replace(u"=== WHEEL END ==="_s, QString()));
    click(w, "btnImport");
    QCOMPARE(f.prompter->messages().last(),
             u"The text holds no wheel between the lines \"=== WHEEL START ===\" and \"=== WHEEL END ===\". Nothing "
             "was imported."_s);
    QVERIFY(!QFile::exists(GlobalModule::UserWheelPath(u"5-7-3-3-3.dat"_s)));
}

// The pop-up has to change while the reply is still on its way. A request that ran on could fill
// the box and enable the import with C(7,5,3) after the user had moved on to k 4.
void TestFrmLaJolla::aPreviewOvertakenByAChangeEnablesNothing()
{
    Fixture f;
    f.server.setPage(u"/cover/t_pages/t3/k5/C_7_5_3.html"_s, {200, "text/html", kDesign, 300, {}});
    frmLaJolla w;
    w.show();
    chooseDesign(w, u"3"_s, u"7"_s, u"5"_s);
    click(w, "btnGet2");
    click(w, "btnPreview");
    auto *socket = w.findChild<HttpGet *>(u"HTTPSock"_s);
    // Nothing waits between the click and this check, so the event loop has had no chance to
    // deliver the page.
    QVERIFY(socket->isRunning());
    // The page of the earlier parameters is dropped before it can arrive.
    select(w, "popK", u"4"_s);
    QVERIFY(!socket->isRunning());
    QVERIFY(!child<QPushButton>(w, u"btnImport"_s)->isEnabled());
    QVERIFY(child<QPlainTextEdit>(w, u"txtWheel"_s)->toPlainText().isEmpty());
    QCOMPARE(status(w), u"Waiting for user to click the second \"Get\" button..."_s);
}

// Unlike an error page, which leaves the window open, a connection that fails closes it after one
// message and one beep.
void TestFrmLaJolla::communicationErrorClosesTheWindow()
{
    Fixture f;
    {
        // This server lives just long enough to give a real address; when the block ends, nothing
        // listens on its port any more. The fixture saved the earlier address in its constructor,
        // so its destructor still restores the right one.
        TestHttpServer closed;
        GlobalModule::CoveringRepositorySite = u"http://"_s + closed.hostAndPort();
    }
    // The window deletes itself on closing, so it has to live on the heap, and the QPointer turns
    // null once that has happened.
    QPointer<frmLaJolla> w = new frmLaJolla;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    click(*w, "btnGetMap");
    QTRY_VERIFY(w.isNull());
    QCOMPARE(f.prompter->messages(),
             QStringList{u"There was a communication error with the website. Please try again later. (Error Code: 2)"_s});
    QCOMPARE(f.prompter->beeps(), 1);
}

QTEST_MAIN(TestFrmLaJolla)
#include "tst_frmlajolla.moc"
