// Hands arbitrary bytes to the URL check's test with the transfer stubbed: a request may only be
// made for an http or https URL (scheme in any case) without control bytes, and every such URL
// is asked for exactly once. The judge below classifies the bytes on its own.
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"
#include "visitors/structure/GOVCheckURL.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class StubbedURLCheck : public GOVCheckURL {
public:
    StubbedURLCheck() : GOVCheckURL(false, GString(), 0, GString(), GString()) {}
    int32_t mTransfers = 0;

protected:
    bool Transfer(const GBuffer&) override {
        ++mTransfers;
        return true;
    }
};

bool StartsWithScheme(const uint8_t* data, size_t size, const char* scheme) {
    const size_t length = std::strlen(scheme);
    if (size < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        uint8_t byte = data[i];
        if (byte >= 'A' && byte <= 'Z')
            byte = uint8_t(byte - 'A' + 'a');
        if (byte != uint8_t(scheme[i]))
            return false;
    }
    return true;
}

bool MayBeAsked(const uint8_t* data, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (data[i] < 0x20 || data[i] == 0x7f)
            return false;
    return StartsWithScheme(data, size, "http://") || StartsWithScheme(data, size, "https://");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16)
        return 0;
    StartEncodingsOnce();
    StubbedURLCheck check;
    const GBuffer url(data, int32_t(size));
    const bool reached = check.TestURL(url);
    const bool expected = MayBeAsked(data, size);
    Check(reached == expected);
    Check(check.mTransfers == (expected ? 1 : 0));
    Check(GOVCheckURL::IsRequestableURL(url) == expected);
    return 0;
}
