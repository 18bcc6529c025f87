// Bytes as the response to a tunnelled remote call: the head is read under its bounds, the body
// decoded in the current or a legacy form.
#include "fuzz/RpcReplyFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return rpcreplyfuzz::FuzzReply("RpcResponse", data, size,
                                   [](auto&... arguments) { ReadRpcResponse(arguments...); });
}
