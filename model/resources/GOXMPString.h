#pragma once

#include "core/memory/GNonCopyable.h"

#include <exempi/xmp.h>

class GBuffer;

// Owns one of the toolkit's result strings for the length of a call; the bytes it received are
// copied out into a GBuffer.
class GOXMPString : private GNonCopyable {
public:
    GOXMPString();
    ~GOXMPString();

    XmpStringPtr Get() const { return mString; }
    // Replaces the contents of out with the bytes the toolkit stored.
    void CopyTo(GBuffer& out) const;
    // Whether the toolkit stored exactly these bytes.
    bool Equals(const char* text) const;

private:
    XmpStringPtr mString;
};
