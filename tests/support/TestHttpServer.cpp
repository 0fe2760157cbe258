/*
 * Answers HTTP requests from a table of pages, driven by socket and timer signals without a
 * blocking wait. accept() gathers a connection's bytes up to the blank line that ends the head;
 * serve() parses and logs the request, finds its page and sends what replyBytes() builds. The
 * connection then closes, or goes to stream() or drip(), which close it when their bytes are out.
 * What one connection needs between signals is held by its lambdas, through shared pointers where
 * it changes.
 */
#include "support/TestHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

// Limits on what a client can make the server store: a head still unfinished beyond kMaxHead
// bytes, or a request after kMaxRequests logged ones, gets a 431 and is not logged.
constexpr qsizetype kMaxHead = 16 * 1024;
constexpr int kMaxRequests = 1000;
constexpr qint64 kStreamChunk = 256 * 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// The bytes to send at once; what stream() or drip() sends later is left out.
QByteArray replyBytes(const TestHttpServer::Page &page)
{
    // A dripped raw reply yields nothing here, because drip() sends it from its first byte.
    if (!page.raw.isEmpty())
        return page.dripMs > 0 ? QByteArray() : page.raw;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(page.status) + ' ' + reason(page.status) + "\r\n";
    out += "Content-Type: " + page.contentType + "\r\n";
    // Without a length, the client can tell the end of a streamed body only by the close.
    if (page.streamed <= 0)
        out += "Content-Length: " + QByteArray::number(page.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &[name, value] : page.headers)
        out += name + ": " + value + "\r\n";
    if (page.dripMs > 0)
        return out + "\r\n";
    // The length above counts the whole body, so a body of 10 bytes with `cutAt` 4 announces 10
    // and sends 4.
    return out + "\r\n" + (page.cutAt >= 0 ? page.body.left(page.cutAt) : page.body);
}

} // namespace

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TestHttpServer::accept);
    m_server->listen(QHostAddress::LocalHost, 0);
}

// Keeps a little ahead of the client: the next chunk goes whenever the last has left, until
// `bytes` are sent or the client goes.
void TestHttpServer::stream(QTcpSocket *socket, qint64 bytes, const QByteArray &unit)
{
    ++m_openStreams;
    connect(socket, &QTcpSocket::disconnected, this, [this] { --m_openStreams; });
    // Shared because `more` is copied into the connection below and also called directly: both
    // copies must count down the same remainder.
    auto left = std::make_shared<qint64>(bytes);
    // Whole units only, and at least one: a unit of 100000 bytes is repeated twice, and one larger
    // than kStreamChunk is used once.
    const QByteArray chunk =
        unit.repeated(qMax<qsizetype>(1, kStreamChunk / qMax<qsizetype>(1, unit.size())));
    auto more = [this, socket, left, chunk] {
        // Tops the socket's buffer up to about 1 MiB and returns; bytesWritten calls this again as
        // the client takes data, so a huge stream never sits in memory whole.
        while (*left > 0 && socket->bytesToWrite() < 4 * kStreamChunk) {
            const qint64 n = qMin<qint64>(chunk.size(), *left);
            socket->write(chunk.first(n));
            *left -= n;
            // Counts bytes handed to the socket, which can run ahead of what the client has read.
            m_streamedBytes += n;
        }
        if (*left == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

void TestHttpServer::drip(QTcpSocket *socket, const QByteArray &body, int everyMs)
{
    // A child of the socket, so a client that leaves early ends the timer too.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    // The first byte waits one interval and the close comes one after the last: 3 bytes at 50 ms
    // go at 50, 100 and 150 ms, and the connection closes at 200.
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    timer->start(everyMs);
}

TestHttpServer::~TestHttpServer()
{
    m_server->close();
}

bool TestHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 TestHttpServer::port() const
{
    return m_server->serverPort();
}

QString TestHttpServer::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(port());
}

QUrl TestHttpServer::url(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("http://") + hostAndPort() + pathAndQuery);
}

// The key is the decoded path without a query: a page set at "/a b" answers "/a%20b?x=1". Setting
// a path again replaces its page for later requests.
void TestHttpServer::setPage(const QString &path, const Page &page)
{
    m_pages.insert(path, page);
}

void TestHttpServer::setPage(const QString &path, int status, const QByteArray &contentType,
                             const QByteArray &body, int delayMs)
{
    setPage(path, Page{status, contentType, body, delayMs, {}});
}

void TestHttpServer::accept()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Searches all bytes so far, as the blank line may be split between two reads.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0 && buffer->size() <= kMaxHead)
                return;
            // Ends this readyRead handler, so that a request body arriving later is not served as
            // a second request. The deleteLater connection has the socket as its receiver and
            // stays.
            socket->disconnect(this);
            if (end < 0 || m_requests.size() >= kMaxRequests) {
                socket->write(replyBytes(Page{431, "text/plain", {}, 0, {}}));
                socket->disconnectFromHost();
                return;
            }
            serve(socket, buffer->left(end));
        });
    }
}

void TestHttpServer::serve(QTcpSocket *socket, const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');

    Request request;
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype mark = target.indexOf('?');
    request.path = QUrl::fromPercentEncoding(mark < 0 ? target : target.left(mark));
    request.query = mark < 0 ? QString() : QString::fromLatin1(target.mid(mark + 1));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Skips lines with no colon or no name; when a name repeats, the last value wins.
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    m_requests.append(request);

    // A copy, so a setPage() during the delay does not change a reply already chosen.
    const Page page = m_pages.value(request.path, Page{404, "text/plain", "Not Found", 0, {}});
    auto send = [this, socket, page, bytes = replyBytes(page)] {
        socket->write(bytes);
        if (page.streamed > 0)
            stream(socket, page.streamed, page.streamUnit);
        else if (page.dripMs > 0)
            drip(socket, page.raw.isEmpty() ? page.body : page.raw, page.dripMs);
        else
            socket->disconnectFromHost();
    };
    // With the socket as context, a reply still waiting is dropped when the client leaves and the
    // socket is deleted.
    if (page.delayMs > 0)
        QTimer::singleShot(page.delayMs, socket, send);
    else
        send();
}
