// A pattern of at most 16 units and a subject, both as UTF-8, through ZQ_TString::Matches with
// and without the ignore-case flag. The first byte gives the pattern's length in bytes. A
// subject always matches itself with every unit escaped, and "*" matches anything.
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tstring.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void WildcardFail(const char* what) {
    std::fprintf(stderr, "Wildcard: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) {
        return 0;
    }
    const size_t patternBytes = data[0] % 64;
    if (1 + patternBytes > size) {
        return 0;
    }
    const char* bytes = reinterpret_cast<const char*>(data);
    try {
        const ZQ_TString pattern(bytes + 1, static_cast<ZQ_TInt64>(patternBytes));
        const ZQ_TString subject(bytes + 1 + patternBytes,
                                 static_cast<ZQ_TInt64>(size - 1 - patternBytes));
        if (pattern.GetLength() > 16) {
            return 0;
        }
        subject.Matches(pattern, false);
        subject.Matches(pattern, true);
        if (!subject.Matches(ZQ_TString("*"), false)) {
            WildcardFail("* failed");
        }
        ZQ_TString escaped;
        for (ZQ_TUInt32 i = 0;
             i < subject.GetLength() && subject.At(static_cast<ZQ_TInt32>(i)) != 0; ++i) {
            escaped += u'\\';
            escaped += subject.At(static_cast<ZQ_TInt32>(i));
        }
        if (!subject.Matches(escaped, false) || !subject.Matches(escaped, true)) {
            WildcardFail("escaped subject does not match itself");
        }
    } catch (const ZQ_EIllegalUTF8Character&) {
    }
    return 0;
}
