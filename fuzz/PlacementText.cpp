// Reads a page-box placement from the input as the text of a setting (the first byte picks the
// text's encoding). A refused text must leave the placement as it was; an accepted one must
// write a text that reads back to the same codes and, for finite offsets, writes the same text
// again.
#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/encodings/GEncoding.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

GEncoding* EncodingFor(uint8_t selector) {
    switch (selector % 3) {
    case 1:
        return GUnicodeEncodingGet();
    case 2:
        return GWinAnsiEncodingGet();
    default:
        return GUtf8EncodingGet();
    }
}

GOVReferenceBoxPlacement Sentinel() {
    GOVReferenceBoxPlacement placement;
    placement.mReferenceBox = -7;
    placement.mReferenceBoxAnchor = 123;
    placement.mObjectsAnchor = -456;
    placement.mXOffset = 1.0 / 3.0;
    placement.mYOffset = -1e-300;
    return placement;
}

bool SameFields(const GOVReferenceBoxPlacement& a, const GOVReferenceBoxPlacement& b) {
    return a.mReferenceBox == b.mReferenceBox && a.mReferenceBoxAnchor == b.mReferenceBoxAnchor &&
           a.mObjectsAnchor == b.mObjectsAnchor &&
           std::memcmp(&a.mXOffset, &b.mXOffset, sizeof a.mXOffset) == 0 &&
           std::memcmp(&a.mYOffset, &b.mYOffset, sizeof a.mYOffset) == 0;
}

void CheckRoundTrip(const GOVReferenceBoxPlacement& read) {
    GString once;
    read.ToText(once);
    GOVReferenceBoxPlacement back = Sentinel();
    Check(back.FromText(once));
    Check(back.mReferenceBox == read.mReferenceBox);
    Check(back.mReferenceBoxAnchor == read.mReferenceBoxAnchor);
    Check(back.mObjectsAnchor == read.mObjectsAnchor);
    if (std::isfinite(read.mXOffset) && std::isfinite(read.mYOffset)) {
        GString twice;
        back.ToText(twice);
        Check(once == twice);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size < 1 || size > (1u << 20))
        return 0;
    const GString text(GBuffer(data + 1, static_cast<int32_t>(size - 1)), EncodingFor(data[0]),
                       true);
    GOVReferenceBoxPlacement placement = Sentinel();
    bool read = false;
    try {
        read = placement.FromText(text);
    } catch (const GException& e) {
        Check(e.GetErrorId() == GException::kBufferTooLong);
    }
    if (!read) {
        Check(SameFields(placement, Sentinel()));
        return 0;
    }
    CheckRoundTrip(placement);
    return 0;
}
