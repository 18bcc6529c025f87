// Runs the input through the Type 1 program strippers: as a PFB file, as a PFA program whose
// hexadecimal section becomes binary, and through the section analysis that gives the lengths of
// an embedded font file. Reads come in sizes picked by the first byte; clones must read what the
// original reads.
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "fonts/formats/GFStripperASCIIHex.h"
#include "fonts/formats/GFStripperPFA.h"
#include "fonts/formats/GFStripperPFB.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

std::string ReadAll(GInStream& stream, int32_t chunk) {
    std::string out;
    GBuffer bytes;
    for (;;) {
        const int32_t got = stream.Read(bytes, chunk);
        if (got <= 0) {
            Check(got == -1 && bytes.IsEmpty());
            break;
        }
        Check(got == bytes.Length() && got <= chunk);
        out.append(bytes.Data(), size_t(got));
        // No stripper makes more than its input from it (hex halves it, the others cut).
        Check(out.size() <= (1u << 20) + 64);
    }
    return out;
}

GInStream* Source(const uint8_t* data, size_t size) {
    return new GMemoryInStream(new GBuffer(data, static_cast<int32_t>(size)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    const int32_t chunk = size > 0 ? 1 + data[0] % 97 : 1;

    GFStripperPFB pfb(Source(data, size));
    const std::string stripped = ReadAll(pfb, chunk);
    pfb.Rewind();
    std::unique_ptr<GInStream> clone(pfb.Clone());
    Check(ReadAll(*clone, 4096) == stripped);

    GFStripperASCIIHex hex(Source(data, size));
    Check(ReadAll(hex, chunk).size() <= size / 2 + 1);

    try {
        std::unique_ptr<GInStream> program(Source(data, size));
        int64_t length1 = 0, length2 = 0, length3 = 0;
        if (GetType1SectionLengths(*program, length1, length2, length3))
            Check(length1 >= 0 && length2 >= 0 && length3 >= 0 &&
                  uint64_t(length1 + length2 + length3) <= size);
        GFStripperPFA pfa(Source(data, size));
        ReadAll(pfa, chunk);
    } catch (const GException&) {
    }
    return 0;
}
