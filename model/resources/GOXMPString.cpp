#include "model/resources/GOXMPString.h"

#include "core/text/GBuffer.h"
#include "model/GOException.h"

#include <cstring>
#include <limits>
#include <new>

GOXMPString::GOXMPString() : mString(xmp_string_new()) {
    if (mString == nullptr)
        throw std::bad_alloc();
}

GOXMPString::~GOXMPString() {
    xmp_string_free(mString);
}

void GOXMPString::CopyTo(GBuffer& out) const {
    const size_t length = xmp_string_len(mString);
    // A result beyond what one buffer holds is no metadata this model can keep.
    if (length > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2))
        throw GOSimpleException(1119500);
    out.Assign(xmp_string_cstr(mString), static_cast<int32_t>(length));
}

bool GOXMPString::Equals(const char* text) const {
    const size_t length = std::strlen(text);
    return xmp_string_len(mString) == length &&
           std::memcmp(xmp_string_cstr(mString), text, length) == 0;
}
