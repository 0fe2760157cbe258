/*
 * Checks three functions against tables of exact results. ReadUpdate turns the bytes of an update
 * reply into a kind, a record and a bulletin, JudgeUpdate weighs such a reply against a version
 * and words the message, and ReadNetworkStatus reads a status reply. Each test function fetches
 * its columns from the rows that its _data function adds. The judging rows fill an UpdateReply by
 * hand, so a mistake in the reading cannot upset them. No row needs a window or a network, hence
 * the main without a GUI.
 */
#include "info/OnlineReplies.h"

#include <QTest>

using Kind = UpdateReply::Kind;
using Verdict = UpdateVerdict::Kind;

class TestOnlineReplies : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readUpdate_data();
    void readUpdate();
    void judge_data();
    void judge();
    void networkStatus_data();
    void networkStatus();
};

void TestOnlineReplies::readUpdate_data()
{
    // QFETCH finds a column by this name and its type, so renaming or retyping one means changing
    // readUpdate() as well.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("bulletin");

    QTest::newRow("both, trimmed, white space between")
        << QByteArray("<r>\n <osx><v> x8.1c </v></osx>\n <bulletin><t> nil </t></bulletin>\n</r>") << Kind::Read
        << "x8.1c"
        << "nil";
    QTest::newRow("capitals, other children passed over")
        << QByteArray("<R><Note>hi</Note><OSX><v>x8.1c</v></OSX><Bulletin><t>Hello</t></Bulletin></R>")
        << Kind::Read << "x8.1c"
        << "Hello";
    // Position decides, not the size of the version: x8.2b replaces x7.0a because it comes later,
    // while x9.0a follows the bulletin and is not taken.
    QTest::newRow("last osx before the bulletin counts, none after")
        << QByteArray("<r><osx><v>x7.0a</v></osx><osx><v>x8.2b</v></osx><bulletin><t>b</t></bulletin>"
                      "<osx><v>x9.0a</v></osx></r>")
        << Kind::Read << "x8.2b"
        << "b";
    // The reply still counts as read, so a caller can meet Kind::Read with an empty record; the
    // "no version" row of judge_data() shows what becomes of it.
    QTest::newRow("bulletin before osx leaves the record empty")
        << QByteArray("<r><bulletin><t>b</t></bulletin><osx><v>x8.1c</v></osx></r>") << Kind::Read << ""
        << "b";
    QTest::newRow("empty body") << QByteArray() << Kind::Empty << ""
                                << "";
    // The osx text was there to be read, yet the record is expected empty: a reply without a
    // bulletin hands out no half result.
    QTest::newRow("no bulletin") << QByteArray("<r><osx><v>x8.1c</v></osx></r>") << Kind::NoBulletin << ""
                                 << "";
    QTest::newRow("not well-formed") << QByteArray("<r><osx>") << Kind::Unreadable << ""
                                     << "";
    // An osx element that yields no text is an error, unlike one that is absent before the
    // bulletin, which gives Kind::Read. The bulletin "b" is held back too.
    QTest::newRow("osx text without the inner element")
        << QByteArray("<r><osx>x8.1c</osx><bulletin><t>b</t></bulletin></r>") << Kind::NoText << ""
        << "";
    QTest::newRow("empty inner element") << QByteArray("<r><osx><v/></osx><bulletin><t>b</t></bulletin></r>")
                                         << Kind::NoText << ""
                                         << "";
}

void TestOnlineReplies::readUpdate()
{
    QFETCH(QByteArray, content);
    QFETCH(Kind, kind);
    QFETCH(QString, record);
    QFETCH(QString, bulletin);

    const UpdateReply reply = ReadUpdate(content);
    QCOMPARE(reply.kind, kind);
    QCOMPARE(reply.record, record);
    QCOMPARE(reply.bulletin, bulletin);
    // An error text goes with Unreadable and with no other kind. Only its presence is checked, not
    // its wording.
    QCOMPARE(reply.error.isEmpty(), kind != Kind::Unreadable);
}

void TestOnlineReplies::judge_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("bulletin");
    QTest::addColumn<Verdict>("kind");
    QTest::addColumn<QString>("message");

    const QString current = QStringLiteral("You are running the current version of Quorvane v8.");
    // The leading blank joins this to the words before it. With an unknown change letter nothing
    // stands between "This update " and this text, which is where the two blanks come from.
    const QString offer = QStringLiteral(" Quorvane. Would you like to visit the website and download this update?");
    QTest::newRow("equal, no bulletin") << "x8.1c" << "nil" << Verdict::Current << current;
    // A missing part counts as zero, so 8.1.0 equals 8.1. "NIL" means no bulletin just as "nil"
    // does, so nothing is appended.
    QTest::newRow("equal by value") << "x8.1.0c" << "NIL" << Verdict::Current << current;
    // 7.9 is below 8.1, so there is no offer, but the bulletin is still shown after an empty line.
    QTest::newRow("older is no update") << "x7.9e" << "Spring sale" << Verdict::Current
                                        << current + QStringLiteral("\n\nSpring sale");
    // Versions are compared part by part: 10 is greater than 1, so 8.10 is newer than 8.1. Read as
    // decimal fractions the two would be equal and the update would be missed. The closing c picks
    // the maintenance wording and, like the leading x, is left out of the message.
    QTest::newRow("newer, maintenance")
        << "x8.10c" << "nil" << Verdict::Available
        << QStringLiteral("There is a new version (8.10) of Quorvane available. \n\nThis update is a maintenance "
                          "update for") +
               offer;
    QTest::newRow("unknown change letter leaves two blanks")
        << "x9.0z" << "nil" << Verdict::Available
        << QStringLiteral("There is a new version (9.0) of Quorvane available. \n\nThis update ") + offer;
    QTest::newRow("a bar ends the bulletin")
        << "x8.2L" << "Read this|not this" << Verdict::Available
        << QStringLiteral("There is a new version (8.2) of Quorvane available. \n\nThis update is a new, major "
                          "version, and adds major enhancements to") +
               offer + QStringLiteral("\n\nRead this");
    // An unreadable record drops the bulletin: "b" does not appear in the message.
    QTest::newRow("no version") << "" << "b" << Verdict::Unreadable
                                << "The update service announced no version that could be read (\"\"). Please try "
                                   "again later (317).";
    // The record is quoted whole here, with its x and closing letter, whereas an offer shows the
    // bare number.
    QTest::newRow("letters in the version")
        << "x8.1bc" << "nil" << Verdict::Unreadable
        << "The update service announced no version that could be read (\"x8.1bc\"). Please try again later (317).";
}

void TestOnlineReplies::judge()
{
    QFETCH(QString, record);
    QFETCH(QString, bulletin);
    QFETCH(Verdict, kind);
    QFETCH(QString, message);

    UpdateReply reply;
    reply.kind = Kind::Read;
    reply.record = record;
    reply.bulletin = bulletin;
    // Every row is measured against 8.1, so changing this version changes which rows count as
    // newer, equal or older.
    const UpdateVerdict verdict = JudgeUpdate(reply, QStringLiteral("8.1"));
    QCOMPARE(verdict.kind, kind);
    QCOMPARE(verdict.message, message);
}

void TestOnlineReplies::networkStatus_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<NetworkStatusReply::Kind>("kind");
    QTest::addColumn<QString>("text");

    using K = NetworkStatusReply::Kind;
    QTest::newRow("message and footnote")
        << QByteArray("<s><message> All up. </message><footnote>Checked 9:00</footnote></s>") << K::Read
        << "All up.\n\nChecked 9:00";
    // A later element replaces an earlier one of the same name, and names match whatever their
    // case: "new" wins over "old".
    QTest::newRow("capitals, last of a name counts")
        << QByteArray("<S><MESSAGE>old</MESSAGE><Message>new</Message><FootNote>f</FootNote></S>") << K::Read
        << "new\n\nf";
    // A missing part is no failure. The empty line that joins the two parts stays, so the text
    // ends, or in the next row begins, with two line feeds.
    QTest::newRow("missing footnote") << QByteArray("<s><message>Up</message></s>") << K::Read << "Up\n\n";
    QTest::newRow("missing message") << QByteArray("<s><footnote>f</footnote></s>") << K::Read << "\n\nf";
    // From this row on the text column is only a filler, because networkStatus() compares text()
    // for Kind::Read alone.
    QTest::newRow("empty body") << QByteArray() << K::Empty << "\n\n";
    QTest::newRow("not well-formed") << QByteArray("<s><message>") << K::Unreadable << "\n\n";
    QTest::newRow("message without text") << QByteArray("<s><message/></s>") << K::NoText << "\n\n";
}

void TestOnlineReplies::networkStatus()
{
    QFETCH(QByteArray, content);
    QFETCH(NetworkStatusReply::Kind, kind);
    QFETCH(QString, text);

    const NetworkStatusReply reply = ReadNetworkStatus(content);
    QCOMPARE(reply.kind, kind);
    if (kind == NetworkStatusReply::Kind::Read)
        QCOMPARE(reply.text(), text);
}

QTEST_GUILESS_MAIN(TestOnlineReplies)
#include "tst_onlinereplies.moc"
