// Bytes as a direct reply block: the length is checked before anything is allocated, the body
// decoded in the current form or a legacy one (plain or compressed).
#include "fuzz/RpcReplyFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return rpcreplyfuzz::FuzzReply("RpcReplyBlock", data, size,
                                   [](auto&... arguments) { ReadBlockResponse(arguments...); });
}
