// Bytes as a URL text: the parsed URL composes into a text that parses back into an equal URL
// composing into the same text, or the text is refused with a ZQ_EURLException. Bytes that are
// no UTF-8 are not a URL text at all.
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_turl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void UrlTextFail(const char* what, const ZQ_TString& text) {
    std::fprintf(stderr, "UrlText: %s: %s\n", what, text.GetUTF8());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 14) {
        return 0;
    }
    ZQ_TString text;
    try {
        text = ZQ_TString(reinterpret_cast<const char*>(data), static_cast<ZQ_TInt64>(size));
    } catch (const ZQ_EIllegalUTF8Character&) {
        return 0;
    }
    ZQ_TURL url;
    try {
        url.Parse(text);
    } catch (const ZQ_EURLException&) {
        return 0;
    }
    const ZQ_TString composed = url.ToString();
    ZQ_TURL again;
    try {
        again.Parse(composed);
    } catch (const ZQ_EURLException&) {
        UrlTextFail("the composed text does not parse", composed);
    }
    if (!(again == url)) {
        UrlTextFail("the composed text parses into another URL", composed);
    }
    if (again.ToString().Compare(composed, false) != 0) {
        UrlTextFail("the composed text composes differently", composed);
    }
    if (again.Hash(7) != url.Hash(7) && again.GetPath().Compare(url.GetPath(), false) == 0) {
        UrlTextFail("equal URLs with the same path hash differently", composed);
    }
    return 0;
}
