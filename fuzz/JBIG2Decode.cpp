// Decodes the input as an embedded JBIG2 page, with or without globals, twice (the second time
// after Rewind); both must agree, and only a page beyond the size limit or a whole JBIG2 file in
// place of embedded data (both 2452) may throw. The limit is kept small so that no input
// decodes for long.
//
// Input: two bytes, big-endian, the length of the globals (0xFFFF: no globals; longer than
// what follows: all of it), then the globals and the page data.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fuzz/FilterFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "pdf/filters/GFilterStream.h"
#include "pdf/filters/GJBIG2Decode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > (1u << 18))
        return 0;
    static const bool limited = [] {
        GFilterStream::SetMaxDecodedSize(int64_t(1) << 16);
        return true;
    }();
    (void)limited;
    const size_t split = (size_t(data[0]) << 8) | data[1];
    const size_t rest = size - 2;
    const bool hasGlobals = split != 0xFFFF;
    const size_t globalsLength = hasGlobals ? (split < rest ? split : rest) : 0;
    const GBuffer globals(data + 2, static_cast<int32_t>(globalsLength));
    const GBuffer page(data + 2 + globalsLength, static_cast<int32_t>(rest - globalsLength));
    GMemoryInStream pageStream(page);
    GMemoryInStream globalsStream(globals);
    std::string first;
    try {
        GJBIG2Decode decoder(pageStream, hasGlobals ? &globalsStream : nullptr);
        first = ReadFilter(decoder, data[size - 1]);
        decoder.Rewind();
        Check(ReadFilter(decoder, static_cast<uint8_t>(data[size - 1] * 37 + 11)) == first);
        Check(decoder.Clone() == nullptr);
    } catch (const GException& e) {
        Check(e.GetErrorId() == GFilterStream::kInvalidDataToDecode);
    }
    return 0;
}
