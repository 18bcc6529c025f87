// Builds a sampled function from the input: the first bytes choose the input and output counts,
// the order, the bits per sample, the Size of every input, Encode, Decode and the evaluation
// points (NaN, infinities and inverted or empty intervals among them); the rest is the sample
// stream, stored plainly or as data claiming Flate compression. Init may refuse the function with
// the function error; a function it accepts evaluates, on one and on several inputs, to values in
// its Range or to a NaN passed through.
#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "graphics/functions/Exception.h"
#include "graphics/functions/FunctionType0.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GAStream.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

const double kValues[] = {0.0,
                          1.0,
                          -1.0,
                          5.0,
                          std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          2.5,
                          -3.0,
                          0.25,
                          1e300,
                          -std::numeric_limits<double>::infinity(),
                          15.0,
                          0.5,
                          100.0,
                          3.0,
                          7.0};
const int32_t kBits[] = {1, 2, 4, 8, 12, 16, 24, 32, 0, 33, 7, 8, 8, 16, 1, 4};

class Header {
public:
    Header(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    uint8_t Byte() { return mUsed < mSize ? mData[mUsed++] : 0; }
    double Value() { return kValues[Byte() % 16]; }
    size_t Used() const { return mUsed; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mUsed = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartDocumentFuzzing("SampledFunctionStream");
    if (size < 4 || size > 262144)
        return 0;
    Header header(data, size);
    const uint8_t shape = header.Byte();
    const size_t m = 1 + shape % 3;
    const size_t n = 1 + (shape / 3) % 3;
    const int32_t order = (shape / 9) % 3 == 0 ? 1 : (shape / 9) % 3 == 1 ? 3 : 2;
    const bool flate = (shape & 0x80) != 0;
    const uint8_t flags = header.Byte();
    const int32_t bits = kBits[flags % 16];

    GraphicsTools::FunctionType0 f;
    f.order = order;
    int64_t count = int64_t(n);
    for (size_t j = 0; j < m; ++j) {
        const uint8_t s = header.Byte();
        // Now and then a Size far beyond what a table may hold.
        const int32_t entry = (s & 0xC0) == 0xC0 ? 17000000 + (s & 0x3F) * 1000000 : s % 24;
        f.size.push_back(entry);
        // Held below 2^31 before each product, so that the product stays inside 64 bits.
        count = std::min(count, int64_t(1) << 31) * entry;
        f.domain.emplace_back(header.Value(), header.Value());
        if (flags & 0x10)
            f.encode.emplace_back(header.Value(), header.Value());
    }
    for (size_t i = 0; i < n; ++i) {
        f.range.push_back(header.Value());
        f.range.push_back(header.Value());
        if (flags & 0x20)
            f.decode.emplace_back(header.Value(), header.Value());
    }
    std::vector<double> inputs;
    for (size_t j = 0; j < m; ++j)
        inputs.push_back(header.Value());

    const GBuffer bytes(data + header.Used(), static_cast<int32_t>(size - header.Used()));
    GADoc doc;
    doc.CreateNew();
    {
        const GADict dict(doc, GAObjectImp::kCreateDirect);
        GTable<GAFilter> filters;
        if (flate)
            dict.Put("Filter", GAName(doc, GBuffer("FlateDecode"), GAObjectImp::kCreateDirect));
        const GAStream stream(doc, dict, bytes, flate, filters);
        const int32_t requested = count > 2147483647 ? 2147483647 : static_cast<int32_t>(count);
        GraphicsTools::FunctionType0::ReadSamples(stream, requested, bits, f.samples);
        for (double sample : f.samples)
            Check(sample >= 0.0 && sample <= 1.0);
    }
    doc.Close();

    try {
        f.Init();
    } catch (const GraphicsTools::Exception& e) {
        Check(!e.Message().empty());
        return 0;
    }
    std::vector<double> outputs(n);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0)
            f.Evaluate(inputs.data(), outputs.data());
        else
            f.EvaluateScalar(inputs[0], outputs.data());
        for (size_t i = 0; i < n; ++i) {
            const double low = f.range[2 * i];
            const double high = f.range[2 * i + 1];
            const double y = outputs[i];
            // Inside the Range; for an inverted one, one of its ends; or a NaN passed through. A
            // Range end that is not a number bounds nothing.
            if (low != low || high != high)
                continue;
            Check(y != y || (low <= high ? (y >= low && y <= high) : (y == low || y == high)));
        }
    }
    f.IsLinear();
    return 0;
}
