#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// One HTTP/1.1 reply read as its bytes arrive, every part within its bound: the head (status
// line, headers and a chunked body's trailer) within MaxHeadBytes, each chunk's size line
// within a kilobyte, the body within the limit given. The body comes with a length, in
// chunks, or up to the close of the connection; an interim answer (1xx) is passed over.
class HttpReplyReader
{
public:
    static constexpr qsizetype MaxHeadBytes = 64 * 1024;

    explicit HttpReplyReader(qint64 maxBody) : m_maxBody(maxBody) {}

    // Takes the bytes that arrived; true once the reply is whole or has failed.
    bool take(QByteArrayView bytes);
    // The connection closed: a body that runs to the close ends there, anything else was cut.
    void closed();

    bool done() const { return m_done; }
    // Some of a reply has arrived: the server answered, however little it sent.
    bool answered() const { return m_answered; }
    // The head of the reply (not of an interim answer) has come whole.
    bool headWhole() const { return m_headWhole; }
    // The body's bytes taken so far, and the length its head announced (-1 while unknown).
    qint64 bodySize() const { return m_body.size(); }
    qint64 announcedLength() const { return m_headWhole && !m_chunked ? m_length : -1; }
    int status() const { return m_status; }
    const QByteArray &location() const { return m_location; }
    QByteArray takeBody() { return std::move(m_body); }
    // Empty unless the reply failed (its body is then empty) or its status is 400 or above.
    const QString &error() const { return m_error; }
    HttpFailure failure() const { return m_failure; }

    // "The reply's head passed 65,536 bytes; it was refused."
    static QString HeadTooLongText();

private:
    enum class State { Head, Length, UntilClose, ChunkSize, ChunkData, ChunkEnd, Trailer };

    HttpReplyReader(qint64 maxBody, QByteArray in) : m_maxBody(maxBody), m_in(std::move(in)) {}
    bool step();
    bool readHead();
    bool headEnded();
    bool readChunkSize();
    bool readTrailer();
    bool line(QByteArray &out, qsizetype limit, void (HttpReplyReader::*tooLong)());
    QByteArrayView rest() const { return QByteArrayView(m_in).sliced(m_at); }
    qint64 takeBodyBytes(qint64 n);
    void fail(const QString &error, HttpFailure failure);
    void finish();
    void tooLarge();
    void headTooLong();
    void malformedChunks();

    qint64 m_maxBody;
    QByteArray m_in; // arrived; read up to m_at
    qsizetype m_at = 0;
    State m_state = State::Head;
    bool m_statusLine = true;
    qsizetype m_headBytes = 0;
    int m_status = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    QByteArray m_location;
    qint64 m_left = 0;
    QByteArray m_body;
    QString m_error;
    HttpFailure m_failure = HttpFailure::None;
    bool m_done = false;
    bool m_answered = false;
    bool m_headWhole = false;
};
