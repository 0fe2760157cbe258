// A server's reply as any bytes, arriving in pieces whose sizes the first byte sets: the body
// kept never passes its limit, the head never passes its bound, and the connection's close
// always ends the reply. Whatever the reader refuses of what arrived is a bad reply, never a
// failure to reach the server, and bytes that do not begin as an HTTP/1.x reply are refused;
// the reader knows the server answered once any byte came.

#include "FuzzInput.h"

#include "platform/HttpReplyReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 61;
    const QByteArray bytes = FuzzInput::bytes(data + 1, size - 1);
    constexpr qint64 maxBody = 300;
    HttpReplyReader reader(maxBody);
    for (qsizetype at = 0; at < bytes.size() && !reader.done(); at += piece)
        reader.take(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)));
    reader.closed();
    if (!reader.done())
        __builtin_trap();
    const bool failed = reader.failure() != HttpFailure::None && reader.failure() != HttpFailure::HttpStatus;
    const QByteArray body = reader.takeBody();
    if (body.size() > maxBody || (failed && !body.isEmpty()) || (failed && reader.error().isEmpty()))
        __builtin_trap();
    if (failed && reader.failure() != HttpFailure::TooLarge && reader.failure() != HttpFailure::BadReply)
        __builtin_trap();
    if (!bytes.startsWith("HTTP/1.") && reader.failure() != HttpFailure::BadReply)
        __builtin_trap();
    // Any byte at all is an answer: a time-out then is a slow reply, not a silent server.
    if (reader.answered() != !bytes.isEmpty())
        __builtin_trap();
    return 0;
}
