// A sequence of the event broker's websocket messages, each as a 2-byte big-endian length and
// that many bytes (a header byte and its payload), through the listener's piece assembler; every
// event it completes is unpacked as the reader unpacks it, within the size and inflate limits.
// The outcome of each message is an event, nothing, or a ZQ_EException, never a crash, a hang or
// memory beyond the limits.
#include "EventBroker/eb_websocketconnection.h"
#include "RIZAror/zqm_module.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tdatastream.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = __ZQ_INITIALIZATION_FUNCTION_RIZAror__();
    if (!started) {
        std::fprintf(stderr, "EventMessages: the middleware did not start\n");
        std::abort();
    }
    if (size > 1 << 20) {
        return 0;
    }
    EventMessageAssembler assembler;
    assembler.SetReportFunction([](const char*) {});
    ZQ_TDataStream unpacker;
    size_t at = 0;
    while (at + 2 <= size) {
        const size_t length = (static_cast<size_t>(data[at]) << 8) | data[at + 1];
        at += 2;
        const size_t take = length < size - at ? length : size - at;
        const uint8_t* message = data + at;
        at += take;
        try {
            if (!assembler.Take(message, take)) {
                continue;
            }
            unpacker.Attach(&assembler.EventStream());
            std::unique_ptr<ZQ_IPackable> event(unpacker.UnpackNewObject());
        } catch (const ZQ_EException&) {
        }
        if (assembler.HeldPieces() > size) {
            std::fprintf(stderr, "EventMessages: more pieces held than messages given\n");
            std::abort();
        }
    }
    return 0;
}
