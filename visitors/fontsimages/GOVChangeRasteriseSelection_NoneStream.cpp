/*
 * Fills any positive request in full with zero bytes and answers -1 for a count of zero or less;
 * with no state kept, Rewind does nothing and a clone is a new instance.
 */
#include "visitors/fontsimages/GOVChangeRasteriseSelection_NoneStream.h"

#include "core/streams/GStreamHelpers.h"
#include "core/text/GBuffer.h"

#include <cstring>

GOVChangeRasteriseSelection_NoneStream::~GOVChangeRasteriseSelection_NoneStream() = default;

GInStream* GOVChangeRasteriseSelection_NoneStream::Clone() {
    return new GOVChangeRasteriseSelection_NoneStream();
}

int32_t GOVChangeRasteriseSelection_NoneStream::Read(GBuffer& out, int32_t n) {
    ClearStreamBuffer(out);
    if (n <= 0)
        return -1;
    out.SetLength(n);
    std::memset(out.WritableCStr(), 0, size_t(n));
    return n;
}

void GOVChangeRasteriseSelection_NoneStream::Rewind() {}
