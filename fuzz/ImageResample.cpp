// Runs the image filters over fuzzed sample data with fuzzed parameters (sizes, components, bit
// depth, method, deviation, piece lengths). Refused parameters must fail with 2452 or 40290 and
// nothing else; accepted ones must give exactly the promised number of bytes, whatever the data.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/filters/GImageGaussianBlur.h"
#include "pdf/filters/GImageResampler.h"
#include "pdf/filters/GImageUnsharpMask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int32_t Take32(const uint8_t*& data, size_t& size) {
    uint32_t value = 0;
    const size_t n = size < 4 ? size : 4;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return static_cast<int32_t>(value);
}

// Large values in the low bits of a fuzzed word stay rare enough to run fast, while the high
// byte sometimes hands over the full 32-bit value to reach the overflow checks.
int32_t Dimension(int32_t word) {
    return (word & 0x7F000000) == 0x7F000000 ? word : (word & 0xFF) - 2;
}

int64_t Drain(GInStream& stream, int32_t request) {
    GBuffer out;
    int64_t total = 0;
    for (;;) {
        const int32_t n = stream.Read(out, request);
        if (n < 0)
            break;
        Check(n > 0 && n <= request && n == out.Length());
        total += n;
    }
    return total;
}

int64_t RowBytes(int64_t width, int64_t components, int32_t bits) {
    return (width * components * bits + 7) / 8;
}

// Results are drained only when small: a huge result is legitimate but slow to produce.
constexpr int64_t kMaxDrained = int64_t(1) << 22;

void CheckDrained(GInStream& stream, int32_t request, int64_t expected) {
    if (expected <= kMaxDrained)
        Check(Drain(stream, request) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 24 || size > (1u << 16))
        return 0;
    const int32_t sw = Dimension(Take32(data, size));
    const int32_t sh = Dimension(Take32(data, size));
    const int32_t tw = Dimension(Take32(data, size));
    const int32_t th = Dimension(Take32(data, size));
    const int32_t misc = Take32(data, size);
    const int32_t deviationWord = Take32(data, size);
    // Bit 30 hands over a count near the whole word, summed in 64 bits: a word near the
    // top of the range gives the largest count rather than overflowing.
    const int32_t components = int32_t(
        std::min<int64_t>(INT32_MAX, (misc & 0x7) - 1 + ((misc & 0x40000000) ? int64_t(misc) : 0)));
    static const int32_t kBits[] = {1, 2, 4, 8, 16, 32, 3, 0};
    const int32_t bits = kBits[(misc >> 3) & 7];
    const int32_t method = ((misc >> 6) & 7) - 1;
    const int32_t request = 1 + ((misc >> 9) & 0x3FF);
    const double deviation = double(deviationWord % 2000) / 100.0;
    const GBuffer samples(data, static_cast<int32_t>(size));

    try {
        GMemoryInStream source(samples);
        GImageResampler resampler(source, {sw, sh}, components, bits, {tw, th}, method);
        CheckDrained(resampler, request, RowBytes(tw, components, bits) * th);
    } catch (const GException& e) {
        Check(e.GetErrorId() == 2452 || e.GetErrorId() == GException::kBufferTooLong);
    }
    try {
        GImageGaussianBlur blur(new GMemoryInStream(samples), {sw, sh}, components, bits,
                                deviation);
        CheckDrained(blur, request, RowBytes(sw, components, bits) * sh);
    } catch (const GException& e) {
        Check(e.GetErrorId() == 2452 || e.GetErrorId() == GException::kBufferTooLong);
    }
    try {
        GImageUnsharpMask sharpen(new GMemoryInStream(samples), {sw, sh}, components, bits,
                                  misc >> 20, deviation, misc & 0xFF);
        CheckDrained(sharpen, request, RowBytes(sw, components, bits) * sh);
    } catch (const GException& e) {
        Check(e.GetErrorId() == 2452 || e.GetErrorId() == GException::kBufferTooLong);
    }
    return 0;
}
