// The update service's reply as any bytes: read, then judged against a running version.

#include "FuzzInput.h"

#include "info/OnlineReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const UpdateReply reply = ReadUpdate(FuzzInput::bytes(data, size));
    if (reply.kind != UpdateReply::Kind::Read)
        return 0;
    const UpdateVerdict verdict = JudgeUpdate(reply, QStringLiteral("8.1"));
    // An update is offered only for a version newer than the running one.
    if (verdict.kind == UpdateVerdict::Kind::Available &&
        CompareVersions(verdict.version, QStringLiteral("8.1")).value_or(0) <= 0)
        __builtin_trap();
    if (verdict.message.isEmpty())
        __builtin_trap();
    return 0;
}
