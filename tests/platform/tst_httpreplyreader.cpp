// A reply read as its bytes come, whole or one byte at a time: each form of body, and each
// bound, ends the reply as it must.
#include "platform/HttpReplyReader.h"

#include <QTest>

class tst_HttpReplyReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheServerSent_data();
    void readsWhatTheServerSent();
};

// The reader under test takes at most 100 body bytes, which the rows with 101 bytes or two 64-byte
// chunks exceed. Where "closes" is false, the reader must finish from the bytes alone.
void tst_HttpReplyReader::readsWhatTheServerSent_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("closes"); // the connection closes after the bytes
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("failure");

    const int none = int(HttpFailure::None), bad = int(HttpFailure::BadReply);
    // Only the five counted bytes are body; what follows them is left out.
    QTest::newRow("a length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello and more") << false
                              << 200 << QByteArray("hello") << none;
    // Sizes 4 and 5 give "Wikipedia"; the extension after the semicolon and the trailer line add
    // nothing to the body.
    QTest::newRow("chunks with a trailer")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;x=1\r\npedia\r\n0\r\nX-T: 1\r\n\r\n")
        << false << 200 << QByteArray("Wikipedia") << none;
    // Bare line feeds end the head as well, and with no length given it is the close that
    // completes the body.
    QTest::newRow("up to the close") << QByteArray("HTTP/1.0 200 OK\n\nto the end") << true << 200
                                     << QByteArray("to the end") << none;
    // The 100 head is passed over, so the status is 404. That counts as a failure, yet the body is
    // still handed over.
    QTest::newRow("an interim answer first")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone") << false
        << 404 << QByteArray("gone") << int(HttpFailure::HttpStatus);
    QTest::newRow("a length past the limit") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 101\r\n\r\n") << false
                                             << 200 << QByteArray() << int(HttpFailure::TooLarge);
    QTest::newRow("a body past the limit up to the close")
        << QByteArray("HTTP/1.1 200 OK\r\n\r\n") + QByteArray(101, 'x') << false << 200 << QByteArray()
        << int(HttpFailure::TooLarge);
    // Hexadecimal 40 is 64: the first chunk fits, and the second size line brings the sum to 128,
    // which ends the reply before that chunk's data.
    QTest::newRow("chunks past the limit")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n40\r\n") + QByteArray(64, 'x') +
               "\r\n40\r\n"
        << false << 200 << QByteArray() << int(HttpFailure::TooLarge);
    // 4000 lines of 20 bytes make 80000 bytes of head with no blank line; as no close comes, the
    // reader must give up by itself.
    QTest::newRow("a head without end")
        << QByteArray("HTTP/1.1 200 OK\r\n") + QByteArray("X-Filler: 12345678\r\n").repeated(4000) << false << 200
        << QByteArray() << bad;
    QTest::newRow("one header line without end")
        << QByteArray("HTTP/1.1 200 OK\r\nX-Filler: ") + QByteArray(70000, 'h') << false << 200 << QByteArray()
        << bad;
    QTest::newRow("a chunk size without end")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n") + QByteArray(2000, '0') << false
        << 200 << QByteArray() << bad;
    // Four of nine bytes came: the partial body is withheld, but the status stays 200.
    QTest::newRow("cut before its length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf") << true
                                           << 200 << QByteArray() << bad;
    QTest::newRow("no HTTP at all") << QByteArray("SSH-2.0-OpenSSH\r\n") << true << 0 << QByteArray() << bad;
    QTest::newRow("a reply without a head (HTTP/0.9)")
        << QByteArray("<html><body>ok</body></html>") << true << 0 << QByteArray() << bad;
    QTest::newRow("a head that broke off") << QByteArray("HTTP/1.1 200 OK\r\nContent-Ty") << true << 200
                                           << QByteArray() << bad;
}

void tst_HttpReplyReader::readsWhatTheServerSent()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, closes);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, failure);
    // The first pass gives the reply in one piece, the second cuts it between all its bytes, so
    // line ends and chunk sizes arrive split.
    for (const qsizetype piece : {reply.size(), qsizetype(1)}) {
        HttpReplyReader reader(100);
        for (qsizetype at = 0; at < reply.size() && !reader.done(); at += piece)
            reader.take(QByteArrayView(reply).sliced(at, std::min(piece, reply.size() - at)));
        if (closes)
            reader.closed();
        QVERIFY(reader.done());
        QCOMPARE(reader.status(), status);
        QCOMPARE(int(reader.failure()), failure);
        // There is an error text exactly when there is a failure.
        QCOMPARE(reader.error().isEmpty(), failure == int(HttpFailure::None));
        QCOMPARE(reader.takeBody(), body);
    }
}

QTEST_GUILESS_MAIN(tst_HttpReplyReader)
#include "tst_httpreplyreader.moc"
