/*
 * Checks the heads of a chain of replies with a small state machine: a status line, then fields up
 * to an empty line, then trailer lines. take() strips the line end and passes the text to
 * statusLine(), field() or headEnded(), which move m_state on. An interim answer or a followed
 * redirect puts the state back to the status line, so one object serves the whole chain. The first
 * refusal is final: fail() records it, and take() then turns down each later line.
 */
#include "platform/HttpHeadLines.h"

#include "platform/HttpClient.h"
#include "platform/NumberFormat.h"

#include <algorithm>

namespace {

// The characters of a field's name (a token).
bool isFieldNameChar(char c)
{
    // Neither a space nor a tab is in the set, so a blank before the colon spoils the name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// A field's value and a status line's reason: tabs, spaces, visible characters and any byte
// above 127, but no other control character (a bare CR, a NUL).
bool isFieldText(QByteArrayView text)
{
    for (const char c : text) {
        // Where char is signed, a byte above 127 would be negative without the cast and pass for a
        // control character.
        const auto u = static_cast<unsigned char>(c);
        if (u != '\t' && (u < 0x20 || u == 0x7f))
            return false;
    }
    return true;
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

QByteArrayView withoutBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

} // namespace

QString HttpHeadLines::HeadTooLongText()
{
    return QStringLiteral("The reply's head passed %1 bytes; it was refused.")
        .arg(Format(double(MaxHeadBytes), u"#,##0", QLocale::c()));
}

bool HttpHeadLines::IsRedirectStatus(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool HttpHeadLines::fail(const QString &error, HttpFailure failure)
{
    m_error = error;
    m_failure = failure;
    return false;
}

bool HttpHeadLines::take(QByteArrayView line)
{
    if (m_failure != HttpFailure::None)
        return false;
    m_answered = true;
    // The line end counts too, and a head of exactly MaxHeadBytes still passes.
    m_headBytes += line.size();
    if (m_headBytes > MaxHeadBytes)
        return fail(HeadTooLongText());
    QByteArrayView text = line;
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.endsWith('\r'))
        text.chop(1);
    switch (m_state) {
    case State::StatusLine:
        return statusLine(text);
    case State::Fields:
        return text.isEmpty() ? headEnded() : field(text, false);
    case State::Trailer:
        return text.isEmpty() || field(text, true);
    }
    return false;
}

bool HttpHeadLines::statusLine(QByteArrayView text)
{
    // In "HTTP/1.1 404" the version digit stands at 7, the space at 8 and the status at 9 to 11.
    // The size is tested first, since the indexing after it needs those 12 characters.
    const bool formed = text.size() >= 12 && text.startsWith("HTTP/1.") && (text[7] == '0' || text[7] == '1') &&
                        text[8] == ' ' && text[9] >= '1' && text[9] <= '9' && isAsciiDigit(text[10]) &&
                        isAsciiDigit(text[11]) && (text.size() == 12 || (text[12] == ' ' && isFieldText(text.sliced(13))));
    if (!formed)
        return fail(QStringLiteral("The server's answer was not an HTTP reply."));
    m_code = (text[9] - '0') * 100 + (text[10] - '0') * 10 + (text[11] - '0');
    // Drops what an earlier head left, so that an interim answer's length or a redirect's Location
    // is not taken for this reply's.
    m_status = 0;
    m_length = -1;
    m_chunked = false;
    m_redirecting = false;
    m_locationSeen = false;
    m_location.clear();
    m_state = State::Fields;
    return true;
}

bool HttpHeadLines::field(QByteArrayView text, bool trailer)
{
    const qsizetype colon = text.indexOf(':');
    // Without a colon indexOf() gives -1; the name is then empty, and the test of colon below
    // refuses the line.
    const QByteArrayView name = text.first(std::max<qsizetype>(colon, 0));
    const bool formed = colon > 0 && std::all_of(name.begin(), name.end(), isFieldNameChar) &&
                        isFieldText(text.sliced(colon + 1));
    if (!formed)
        return fail(trailer && m_chunked ? QStringLiteral("The reply's chunks were malformed.")
                                         : QStringLiteral("The reply's head was malformed."));
    // Trailer fields are checked for form but change nothing stored.
    if (trailer)
        return true;
    const QByteArrayView value = withoutBlanks(text.sliced(colon + 1));
    if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
        // Up to 18 digits: any such length fits a qint64.
        const bool digits = !value.isEmpty() && value.size() <= 18 && std::all_of(value.begin(), value.end(), isAsciiDigit);
        const qint64 length = digits ? value.toLongLong() : -1;
        // A repeated length passes if it agrees: 5 and 5 do, 5 and 6 do not.
        if (!digits || (m_length >= 0 && m_length != length))
            return fail(QStringLiteral("The reply's length was malformed."));
        m_length = length;
    } else if (name.compare("Location", Qt::CaseInsensitive) == 0) {
        // The flag, not m_location, tells a repeat, since a first Location may have been empty.
        if (m_locationSeen)
            return fail(QStringLiteral("The reply named more than one Location."));
        m_locationSeen = true;
        m_location = value.toByteArray();
    } else if (name.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0) {
        m_chunked = m_chunked || value.toByteArray().toLower().contains("chunked");
    }
    return true;
}

bool HttpHeadLines::headEnded()
{
    // An interim answer: the reply follows, its head counted with this one's.
    if (m_code < 200 && m_code != 101) {
        m_state = State::StatusLine;
        return true;
    }
    m_status = m_code;
    // Without a Location, a 3xx such as 304 is a final reply and falls through.
    if (m_code >= 300 && m_code < 400 && !m_location.isEmpty()) {
        if (!IsRedirectStatus(m_code))
            return fail(HttpClient::StatusText(m_code), HttpFailure::HttpStatus);
        // The next address's reply has a head of its own.
        m_redirecting = true;
        m_headBytes = 0;
        m_state = State::StatusLine;
        return true;
    }
    m_state = State::Trailer;
    return true;
}
