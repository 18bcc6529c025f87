// Bytes as the response to a tunnelled remote call: the head is read under its bounds, the body
// decoded in the current or a legacy form. The outcome is a reply (the server's failure when not
// ok, which must be an exception to throw again) or a ZQ_EException, never a crash, a hang or
// memory beyond the bounds of the reply size.
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_rpctransport.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "RpcResponse: the middleware did not start\n");
        std::abort();
    }
    if (size > 1 << 20) {
        return 0;
    }
    ZQ_TMemoryStream peer(const_cast<uint8_t*>(data), static_cast<ZQ_TUInt32>(size),
                          static_cast<ZQ_TUInt32>(size), nullptr);
    ZQ_TMemoryStream buffer;
    buffer.SetGrowable(true);
    ZQ_TDataStream stream(&buffer);
    ZQ_TZipStream unzip;
    ZQ_TAny reply;
    bool ok = false;
    try {
        ReadRpcResponse(buffer, unzip, stream, peer, reply, ok);
        if (!ok) {
            ZQ_TObject::CastTo(&reply, "ZQ_EException");
        }
    } catch (const ZQ_EException&) {
    }
    if (stream.GetStream() != &buffer) {
        std::fprintf(stderr, "RpcResponse: the data stream was left on another stream\n");
        std::abort();
    }
    return 0;
}
