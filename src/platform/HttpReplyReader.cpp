/*
 * Parses a reply from a buffer that grows as bytes arrive. take() appends to m_in and runs step()
 * until a step needs more input or the reply has ended; m_at marks how far the buffer has been
 * read. The head decides how the body is read: by a counted length, up to the close, or as a loop
 * of chunk size, data and end that leaves through the trailer. finish() and fail() both set
 * m_done, after which nothing more is parsed.
 */
#include "platform/HttpReplyReader.h"

#include "platform/NumberFormat.h"

#include <QList>

namespace {

// The longest line that gives a chunk's size (with its extensions).
constexpr qsizetype kMaxChunkLine = 1024;

} // namespace

QString HttpReplyReader::HeadTooLongText()
{
    return QStringLiteral("The reply's head passed %1 bytes; it was refused.")
        .arg(Format(double(MaxHeadBytes), u"#,##0", QLocale::c()));
}

bool HttpReplyReader::take(QByteArrayView bytes)
{
    // Read bytes are dropped once per call, not after each line, so the buffer shifts once however
    // many lines came.
    m_in.remove(0, m_at);
    m_at = 0;
    m_in += bytes;
    m_answered = m_answered || !bytes.isEmpty();
    while (!m_done && step()) {
    }
    return m_done;
}

void HttpReplyReader::closed()
{
    if (m_done)
        return;
    if (m_state == State::UntilClose)
        finish();
    else
        fail(QStringLiteral("The connection closed before the reply was whole."), HttpFailure::BadReply);
}

void HttpReplyReader::fail(const QString &error, HttpFailure failure)
{
    m_error = error;
    m_failure = failure;
    m_body.clear();
    m_in.clear();
    // Must go back with m_in: rest() slices at m_at, which would lie past the end of an empty
    // buffer.
    m_at = 0;
    m_done = true;
}

void HttpReplyReader::finish()
{
    m_done = true;
    // Unlike fail(), this keeps the body, so an error status still comes with what the server
    // sent.
    if (m_status >= 400) {
        m_error = QStringLiteral("The server answered with status %1.").arg(m_status);
        m_failure = HttpFailure::HttpStatus;
    }
}

void HttpReplyReader::tooLarge()
{
    fail(HttpClient::TooLargeText(m_maxBody), HttpFailure::TooLarge);
}

void HttpReplyReader::headTooLong()
{
    fail(HeadTooLongText(), HttpFailure::BadReply);
}

void HttpReplyReader::malformedChunks()
{
    fail(QStringLiteral("The reply's chunks were malformed."), HttpFailure::BadReply);
}

qint64 HttpReplyReader::takeBodyBytes(qint64 n)
{
    // May take fewer than asked: with n = 100 and 40 bytes waiting it returns 40, and the caller
    // keeps 60 in m_left.
    const qint64 taken = std::min<qint64>(n, rest().size());
    m_body += rest().first(taken);
    m_at += taken;
    return taken;
}

// One step of the reply; false when it needs more bytes or has ended.
bool HttpReplyReader::step()
{
    switch (m_state) {
    case State::Head:
        return readHead();
    case State::Length:
        m_left -= takeBodyBytes(m_left);
        if (m_left == 0)
            finish();
        return false;
    case State::UntilClose:
        takeBodyBytes(rest().size());
        // No length was announced, so the limit is checked once the bytes are in; a body of
        // exactly m_maxBody passes.
        if (m_body.size() > m_maxBody)
            tooLarge();
        return false;
    case State::ChunkSize:
        return readChunkSize();
    case State::ChunkData:
        m_left -= takeBodyBytes(m_left);
        if (m_left > 0)
            return false;
        m_state = State::ChunkEnd;
        return true;
    case State::ChunkEnd:
        if (rest().startsWith('\n') || rest().startsWith("\r\n")) {
            m_at += rest().startsWith('\n') ? 1 : 2;
            m_state = State::ChunkSize;
            return true;
        }
        // A lone "\r" may still be half of "\r\n", so it waits for the next bytes.
        if (rest().size() >= 2 || (rest().size() == 1 && rest()[0] != '\r'))
            malformedChunks();
        return false;
    case State::Trailer:
        return readTrailer();
    }
    return false;
}

// The line that what arrived begins with, without its end; false while it has not come whole,
// and a failure (`tooLong`) once it is longer than `limit`.
bool HttpReplyReader::line(QByteArray &out, qsizetype limit, void (HttpReplyReader::*tooLong)())
{
    const QByteArrayView in = rest();
    // Looks no further than index `limit`: for 1024, a "\n" at index 1024 still ends the line,
    // while 1025 bytes without one fail.
    const qsizetype end = in.first(std::min(in.size(), limit + 1)).indexOf('\n');
    if (end < 0) {
        if (in.size() > limit)
            (this->*tooLong)();
        return false;
    }
    out = in.first(end).toByteArray();
    if (out.endsWith('\r'))
        out.chop(1);
    m_at += end + 1;
    return true;
}

bool HttpReplyReader::readHead()
{
    QByteArray text;
    // Each line gets what the earlier ones left. The two bytes added per line end can carry the
    // count past MaxHeadBytes (65,530 + 6 + 2 = 65,538), hence the floor of 0.
    if (!line(text, std::max<qsizetype>(0, MaxHeadBytes - m_headBytes), &HttpReplyReader::headTooLong))
        return false;
    m_headBytes += text.size() + 2;
    if (m_statusLine) {
        m_statusLine = false;
        const QList<QByteArray> parts = text.split(' ');
        bool ok = false;
        m_status = parts.size() >= 2 && parts[0].startsWith("HTTP/1.") ? parts[1].toInt(&ok) : 0;
        if (!ok || m_status < 100 || m_status > 999) {
            m_status = 0;
            fail(QStringLiteral("The server's answer was not an HTTP reply."), HttpFailure::BadReply);
            return false;
        }
        return true;
    }
    if (text.isEmpty())
        return headEnded();
    const qsizetype colon = text.indexOf(':');
    // A line without a colon gets an empty name, matches no field below and is passed over.
    const QByteArray name = text.first(std::max<qsizetype>(colon, 0)).trimmed().toLower();
    const QByteArray value = colon < 0 ? QByteArray() : text.sliced(colon + 1).trimmed();
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        if (!ok || length < 0 || (m_length >= 0 && m_length != length)) {
            fail(QStringLiteral("The reply's length was malformed."), HttpFailure::BadReply);
            return false;
        }
        m_length = length;
    } else if (name == "transfer-encoding") {
        m_chunked = value.toLower().contains("chunked");
    } else if (name == "location") {
        m_location = value;
    }
    return true;
}

bool HttpReplyReader::headEnded()
{
    // The unread bytes are copied out before the assignment replaces m_in; all else, m_headBytes
    // included, starts afresh.
    if (m_status < 200) { // an interim answer: the real one follows
        *this = HttpReplyReader(m_maxBody, rest().toByteArray());
        // The assignment has just cleared it.
        m_answered = true;
        return true;
    }
    m_headWhole = true;
    // These statuses carry no body; without this, one that announced no length would wait for the
    // close.
    if (m_status == 204 || m_status == 304) {
        finish();
        return false;
    }
    // Tested before the length, so chunks win when a head gives both.
    if (m_chunked) {
        m_state = State::ChunkSize;
        return true;
    }
    if (m_length < 0) {
        m_state = State::UntilClose;
        return true;
    }
    if (m_length > m_maxBody) {
        tooLarge();
        return false;
    }
    m_state = State::Length;
    m_left = m_length;
    if (m_left == 0) {
        finish();
        return false;
    }
    return true;
}

bool HttpReplyReader::readChunkSize()
{
    QByteArray text;
    if (!line(text, kMaxChunkLine, &HttpReplyReader::malformedChunks))
        return false;
    // An extension is cut off before the hexadecimal size is read: "1a;x=y" gives 26.
    const qsizetype extension = text.indexOf(';');
    bool ok = false;
    const qint64 size = (extension < 0 ? text : text.first(extension)).trimmed().toLongLong(&ok, 16);
    if (!ok || size < 0) {
        malformedChunks();
        return false;
    }
    if (size == 0) {
        m_state = State::Trailer;
        return true;
    }
    // Compares with the room left instead of adding, which a huge size could overflow. With a
    // limit of 100 and 90 bytes taken, 10 passes and 11 does not.
    if (size > m_maxBody - m_body.size()) {
        tooLarge();
        return false;
    }
    m_state = State::ChunkData;
    m_left = size;
    return true;
}

bool HttpReplyReader::readTrailer()
{
    QByteArray text;
    // The trailer draws on what the head left of MaxHeadBytes; its fields are read past, not kept.
    if (!line(text, std::max<qsizetype>(0, MaxHeadBytes - m_headBytes), &HttpReplyReader::headTooLong))
        return false;
    m_headBytes += text.size() + 2;
    if (text.isEmpty()) {
        finish();
        return false;
    }
    return true;
}
