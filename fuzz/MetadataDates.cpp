// Splits the input at its first line feed into an Info date text and an XMP date text (both
// PDF date texts as the document model hands them on) and compares them as the metadata
// consistency selection does, then runs the consistency rule of one entry over every setting.
// Any bytes may only give an answer: never a crash or a hang.
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GDate.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"

#include <cstdint>
#include <cstring>

namespace {

// WinAnsi: every byte stands for one character, as a hostile Info string may.
GString TextOf(const uint8_t* data, size_t size) {
    return GString(data, int(size), GWinAnsiEncodingGet(), false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    const size_t first = split ? size_t(split - data) : size;
    const GString info = TextOf(data, first);
    const GString xmp = split ? TextOf(split + 1, size - first - 1) : GString();
    const bool differ = GOVSelectMetadataConsistent::DatesDiffer(info, xmp);
    // A date is the same instant as itself.
    GDate probe;
    if (probe.FromPDFString(GBuffer(data, int32_t(first))) != 0)
        Check(!GOVSelectMetadataConsistent::DatesDiffer(info, info));
    for (const bool list : {false, true})
        for (int32_t location = -1; location <= 3; ++location) {
            const GOVSelectMetadataConsistent select(list, location, true);
            for (int32_t x = 0; x <= 2; ++x)
                for (const bool inInfo : {false, true}) {
                    const bool inconsistent = select.IsInconsistent(x, inInfo, differ);
                    if (x == 2)
                        Check(inconsistent);
                    if (x == 0 && inInfo)
                        Check(inconsistent == differ);
                }
        }
    return 0;
}
