// A server's head lines as any bytes, handed over a line at a time with its line end, as
// libcurl's header callback gets them: a reply is refused once its lines pass the head's
// bound, a refusal always says why and stays, the status is one a status line can carry, a
// redirect being followed has a place to go, and bytes that do not begin as an HTTP/1.x reply
// are refused.

#include "FuzzInput.h"

#include "platform/HttpHeadLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzInput::bytes(data, size);
    HttpHeadLines head;
    qsizetype replyBytes = 0; // of the reply being read, since the last redirect followed
    bool refused = false;
    for (qsizetype at = 0; at < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', at);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        const bool wasRedirecting = head.redirecting();
        replyBytes += next - at;
        const bool taken = head.take(QByteArrayView(bytes).sliced(at, next - at));
        at = next;
        if (refused && taken)
            __builtin_trap();
        if (!taken) {
            refused = true;
            if (head.error().isEmpty() || head.failure() == HttpFailure::None)
                __builtin_trap();
            continue;
        }
        if (replyBytes > HttpHeadLines::MaxHeadBytes)
            __builtin_trap();
        if (head.status() != 0 && (head.status() < 100 || head.status() > 999))
            __builtin_trap();
        if (head.redirecting() &&
            (!HttpHeadLines::IsRedirectStatus(head.status()) || head.location().isEmpty() || head.headWhole()))
            __builtin_trap();
        if (head.announcedLength() >= 0 && !head.headWhole())
            __builtin_trap();
        if (head.redirecting() && !wasRedirecting)
            replyBytes = 0;
    }
    if (!bytes.isEmpty() && !bytes.startsWith("HTTP/1.") && !refused)
        __builtin_trap();
    if (head.answered() != !bytes.isEmpty())
        __builtin_trap();
    return 0;
}
