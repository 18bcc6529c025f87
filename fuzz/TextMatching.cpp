// Names and strings of unknown encoding from documents against patterns from profiles and action
// lists. The first byte holds the flags, the next two the lengths of the first byte string and
// of the pattern; the rest is split that way. Every comparison must answer true or false: an
// escaped exception, a crash or a hang is a finding.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    // Long texts only make the engine's bounded runaway matches slower, not different.
    if (size < 3 || size > 4096)
        return 0;
    const uint8_t flags = data[0];
    size_t rest = size - 3;
    const size_t firstLength = data[1] % (rest + 1);
    rest -= firstLength;
    const size_t patternLength = data[2] % (rest + 1);
    const uint8_t* p = data + 3;
    const GBuffer first(p, static_cast<int32_t>(firstLength));
    const GBuffer pattern(p + firstLength, static_cast<int32_t>(patternLength));
    const GBuffer second(p + firstLength + patternLength,
                         static_cast<int32_t>(rest - patternLength));
    const bool ignoreCase = (flags & 1) != 0;
    const bool regex = (flags & 2) != 0;
    try {
        // Equal bytes are equal in any encoding.
        if (!GBuffer::EqualInAnyEncoding(first, first, ignoreCase))
            std::abort();
        GBuffer::EqualInAnyEncoding(first, second, ignoreCase);
        GBuffer::MatchInAnyEncoding(pattern, second, regex, ignoreCase);
        GBuffer out("unchanged");
        if (!GBuffer::RegexReplaceInAnyEncoding(second, pattern, first, out) &&
            !(out == GBuffer("unchanged")))
            std::abort();
        GTable<GString> texts;
        if (GBuffer::CandidateTexts(first, texts, GTable<GEncoding*>()) != (texts.GetCount() > 0))
            std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
