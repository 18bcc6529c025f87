// Printing orders of arbitrary length and repetition through the printing-order check's colorant
// graph: the input's bytes name colorants from a small alphabet (so that orders meet, repeat and
// circle), a byte 0xFF ends one order, and a spot's colorant list is the order's own names plus
// one of the byte's choosing. A walk that ends on every graph, self loops included, and the
// budget of its searches may only end in the check's exception: never a crash or a hang. Once
// inconsistent the check stays so; an order met again adds no contradiction unless it repeats a
// name in a row.
#include "core/containers/GTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/conformance/GOVCheckPrintingOrder.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr size_t kMaxOrders = 4096;

GBuffer ColorantName(uint8_t code) {
    const std::string name = "C" + std::to_string(code % 61);
    return GBuffer(name.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    GOVCheckPrintingOrder check;
    GTable<GBuffer> order;
    size_t orders = 0;
    bool wasInconsistent = false;
    try {
        for (size_t at = 0; at <= size && orders < kMaxOrders; ++at) {
            if (at < size && data[at] != 0xFF) {
                order.Append(ColorantName(data[at]));
                continue;
            }
            GTable<GBuffer> colorants = order;
            if (at + 1 < size)
                colorants.Append(ColorantName(data[at + 1]));
            check.RecordPrintingOrder(colorants, order);
            Check(!wasInconsistent || !check.IsConsistent());
            wasInconsistent = !check.IsConsistent();
            order.RemoveAll();
            ++orders;
        }
    } catch (const GException&) {
        // The searches' budget ran out: the check's refusal of a hostile graph.
    }
    return 0;
}
