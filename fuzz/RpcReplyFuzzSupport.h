#pragma once

// The frame of the middleware's reply fuzz targets: the middleware started once, the bytes as a
// peer stream, and a reader of one reply (a tunnelled response or a direct reply block) whose
// outcome is a reply (the server's failure when not ok, which must be an exception to throw
// again) or a ZQ_EException, never a crash, a hang or memory beyond the bounds of the reply size.
#include "RIZAror/zqm_module.h"
#include "RIZAror/zqm_rpctransport.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace rpcreplyfuzz {

// `read` is called as ReadRpcResponse and ReadBlockResponse are: (buffer, unzip, stream, peer,
// reply, ok).
template <class Read>
int FuzzReply(const char* target, const uint8_t* data, size_t size, Read read) {
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "%s: the middleware did not start\n", target);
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
        read(buffer, unzip, stream, peer, reply, ok);
        if (!ok) {
            ZQ_TObject::CastTo(&reply, "ZQ_EException");
        }
    } catch (const ZQ_EException&) {
    }
    if (stream.GetStream() != &buffer) {
        std::fprintf(stderr, "%s: the data stream was left on another stream\n", target);
        std::abort();
    }
    return 0;
}

} // namespace rpcreplyfuzz
