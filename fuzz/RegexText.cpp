// Patterns and texts as they come from profiles and settings: the input up to its first line
// feed is the pattern, the rest the text. Every regular-expression function must answer, or
// fail with the core's regex failure; anything else escaping (an engine exception, a crash,
// a hang) is a finding. Text operations that take patterns see the same input.
#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/encodings/GEncodingsLifecycle.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GRegex.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

template <typename Run>
void Guarded(Run run) {
    try {
        run();
    } catch (const GSimpleException& e) {
        if (e.GetErrorId() != kRegexFailure)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    // Long texts only make the engine's bounded runaway matches slower, not different.
    if (size > 4096)
        return 0;
    {
        const auto* end = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
        const size_t patternLength = end ? static_cast<size_t>(end - data) : size;
        const GBuffer pattern(data, static_cast<int32_t>(patternLength));
        const GBuffer text(data + patternLength, static_cast<int32_t>(size - patternLength));
        const bool ignoreCase = size > 0 && (data[0] & 1) != 0;

        Guarded([&] { RegexMatch(text, pattern, ignoreCase); });
        Guarded([&] { RegexSearch(text, pattern, ignoreCase); });
        Guarded([&] {
            GBuffer out;
            RegexReplace(out, text, pattern, GBuffer("<$&$1>"));
        });

        GEncoding* utf8 = GUtf8EncodingGet();
        const GString patternText(pattern, utf8, true);
        const GString subject(text, utf8, true);
        Guarded([&] {
            GTable<GString> groups;
            if (RegexSearchGroups(subject, pattern.CStr(), groups) && groups.GetCount() < 1)
                std::abort();
        });
        // A compiled pattern serves several matches; the second must see nothing of the first.
        Guarded([&] {
            const GRegex compiled(pattern, ignoreCase);
            GTable<GString> first;
            GTable<GString> second;
            const bool found = compiled.SearchGroups(subject, first);
            if (compiled.SearchGroups(subject, second) != found ||
                first.GetCount() != second.GetCount())
                std::abort();
            compiled.Match(text);
        });
        // Matches swallows the regex failure itself.
        patternText.Matches(subject, ignoreCase, true, false, true);
        patternText.Matches(subject, !ignoreCase, false, true, true);
    }
    return 0;
}
