// Fuzzed grey rasters through the barcode scanner, as the scan check hands it a rendered page
// area: any size (the size words may claim more pixels than the bytes that follow, or more than
// the renderer allows), any selection of format codes (unknown ones included) and hint flags.
// A raster may only give results or nothing, or the renderer's "too complex" for an oversized
// one: never a crash, a hang or unbounded memory.
//
// Input: a flags byte (bit 0 multiple, bit 1 rotated, bit 2 try harder), width and height (two
// bytes each, big-endian; with bit 7 of the flags four bytes each), three bytes of format bits
// (bit i enables code i + 1, so codes 18 to 24 are unknown to the reader), then the rows.
// Rasters between the fuzzing size and the renderer's limit are skipped: scanning 80 million
// white pixels proves nothing but takes seconds.
#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "graphics/render/GprSimpleException.h"
#include "visitors/library/GOBarcodeScanner.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kMaxScanInput = 1 << 18;
constexpr int64_t kMaxFuzzPixels = 1 << 18;

uint32_t ReadWord(const uint8_t* data, size_t& at, size_t size, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | (at < size ? data[at++] : 0);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = (GOBarcodeScanner::Start(), true);
    (void)started;
    if (size > kMaxScanInput || size < 1)
        return 0;
    size_t at = 0;
    const uint8_t flags = data[at++];
    const int bytes = (flags & 0x80) != 0 ? 4 : 2;
    const int32_t width = int32_t(ReadWord(data, at, size, bytes));
    const int32_t height = int32_t(ReadWord(data, at, size, bytes));
    const int64_t pixels = int64_t(width) * int64_t(height);
    if (pixels > kMaxFuzzPixels && pixels <= GOBarcodeScanner::MaxPixelCount())
        return 0;
    const uint32_t formatBits = ReadWord(data, at, size, 3);
    GOBarcodeScanner::FormatSelection formats;
    for (int32_t code = 1; code <= 24; ++code)
        if ((formatBits >> (code - 1)) & 1)
            formats[code] = true;
    const GBuffer rows(data + at, int32_t(size - at));
    GMemoryInStream stream(rows);
    GTable<GOBarcodeScanResult> results;
    try {
        GOBarcodeScanner::Scan(GOBarcodeScanner::FormatNames(), stream, width, height,
                               GRectBase<double>(0, 0, 100, 100), (flags & 1) != 0,
                               (flags & 2) != 0, (flags & 4) != 0, formats, results);
    } catch (const GprSimpleException& error) {
        if (error.GetErrorId() != GprSimpleException::kPageTooComplex)
            std::abort();
        if (int64_t(width) * int64_t(height) <= GOBarcodeScanner::MaxPixelCount())
            std::abort();
    }
    if (width > 0 && height > 0 && results.GetCount() > 0 &&
        int64_t(width) * int64_t(height) > GOBarcodeScanner::MaxPixelCount())
        std::abort();
    return 0;
}
