// Reads a page-box placement from the input as the text of a setting (the first byte picks the
// text's encoding). A refused text must leave the placement as it was; an accepted one must
// write a text that reads back to the same codes and offsets.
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

// The text holds the offset with six decimals, so what is read back lies within the rounding of
// the last one (and of the reader's digits for very long numbers).
bool NearlyEqual(double written, double back) {
    if (std::isnan(written))
        return std::isnan(back);
    if (std::isinf(written))
        return back == written;
    return std::fabs(back - written) <= 1e-6 * std::fmax(1.0, std::fabs(written));
}

void CheckRoundTrip(const GOVReferenceBoxPlacement& read) {
    GString text;
    read.ToText(text);
    GOVReferenceBoxPlacement back = Sentinel();
    Check(back.FromText(text));
    Check(back.mReferenceBox == read.mReferenceBox);
    Check(back.mReferenceBoxAnchor == read.mReferenceBoxAnchor);
    Check(back.mObjectsAnchor == read.mObjectsAnchor);
    Check(NearlyEqual(read.mXOffset, back.mXOffset));
    Check(NearlyEqual(read.mYOffset, back.mYOffset));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartEncodingsOnce();
    if (size < 1 || size > (1u << 20))
        return 0;
    const GString text(GBuffer(data + 1, static_cast<int32_t>(size - 1)),
                       TextEncodingOfSelector(data[0]), true);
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
