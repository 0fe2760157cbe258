#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The heads of the replies one GET meets (interim answers, the redirects libcurl follows, the
// final reply and the trailer of its chunks), taken a line at a time as libcurl hands them to
// its header callback, and held to the form HTTP/1.1 gives them where libcurl is lenient: a
// status line "HTTP/1.0" or "HTTP/1.1", a space and a three-digit status (libcurl takes
// "http/1.1 404" as 200); field lines of a name, a colon and a value without control
// characters (libcurl passes "Content-Length : 5" over and reads the body to the close); at
// most one Content-Length, of digits alone (libcurl reads the last of two, and "5, 6" as 5),
// and one Location (libcurl follows the first of two); every head line of a reply within
// MaxHeadBytes. A 3xx reply other than the five that send a GET elsewhere ends the GET with its
// status, since libcurl would follow its Location too.
class HttpHeadLines
{
public:
    static constexpr qsizetype MaxHeadBytes = 64 * 1024;

    // Takes one line with its line end; false once the reply is refused, with error().
    bool take(QByteArrayView line);

    // A line came: the server answered.
    bool answered() const { return m_answered; }
    // The status of the last head that came whole (0 before one did): of a redirect while
    // libcurl follows it, else of the final reply.
    int status() const { return m_status; }
    // The final reply's head came whole (not an interim answer's, nor a followed redirect's).
    bool headWhole() const { return m_state == State::Trailer; }
    // The last head that came whole was a redirect that libcurl goes on to follow, to
    // location() of that head.
    bool redirecting() const { return m_redirecting; }
    const QByteArray &location() const { return m_location; }
    // The body's length that the final head announced; -1 while none did, and for chunks.
    qint64 announcedLength() const { return headWhole() && !m_chunked ? m_length : -1; }
    bool chunked() const { return m_chunked; }
    const QString &error() const { return m_error; }
    HttpFailure failure() const { return m_failure; }

    // "The reply's head passed 65,536 bytes; it was refused."
    static QString HeadTooLongText();
    // 301, 302, 303, 307 and 308: the statuses that send a GET elsewhere.
    static bool IsRedirectStatus(int status);

private:
    enum class State { StatusLine, Fields, Trailer };

    bool statusLine(QByteArrayView text);
    bool field(QByteArrayView text, bool trailer);
    bool headEnded();
    bool fail(const QString &error, HttpFailure failure = HttpFailure::BadReply);

    State m_state = State::StatusLine;
    qsizetype m_headBytes = 0;
    int m_code = 0; // of the head being read
    int m_status = 0;
    qint64 m_length = -1;
    bool m_chunked = false;
    bool m_redirecting = false;
    bool m_answered = false;
    bool m_locationSeen = false;
    QByteArray m_location;
    QString m_error;
    HttpFailure m_failure = HttpFailure::None;
};
