// The network status reply as any bytes.

#include "FuzzInput.h"

#include "info/OnlineReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const NetworkStatusReply reply = ReadNetworkStatus(FuzzInput::bytes(data, size));
    // Only a reply of kind Read is held to this: " ok" as its message would trap, while an empty
    // message or footnote passes.
    if (reply.kind == NetworkStatusReply::Kind::Read &&
        (reply.message != reply.message.trimmed() || reply.footnote != reply.footnote.trimmed()))
        __builtin_trap();
    return 0;
}
