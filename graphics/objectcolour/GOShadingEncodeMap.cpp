/*
 * Packs real values into the integers of mesh fields, the opposite direction of
 * GOShadingDecodeMap, whose largest packed value it shares for a given bit width.
 */
#include "graphics/objectcolour/GOShadingEncodeMap.h"

#include "graphics/objectcolour/GOShadingDecodeMap.h"

#include <cmath>

GOShadingEncodeMap::GOShadingEncodeMap(const GTable<double>& decode, int32_t bits)
    : mLargest(GOShadingDecodeMap::LargestPackedValue(bits)) {
    const double largest = static_cast<double>(mLargest);
    for (int32_t i = 0; i + 1 < decode.GetCount(); i += 2) {
        mOffsets.Append(decode[i]);
        const double width = decode[i + 1] - decode[i];
        // A pair of one value packs everything to 0.
        mScales.Append(width != 0.0 ? largest / width : 0.0);
    }
}

void GOShadingEncodeMap::Apply(const GTable<double>& values, GTable<uint32_t>& out) const {
    out.RemoveAll();
    const int32_t count =
        values.GetCount() < mOffsets.GetCount() ? values.GetCount() : mOffsets.GetCount();
    const double largest = static_cast<double>(mLargest);
    for (int32_t i = 0; i < count; ++i) {
        // Truncates rather than rounds: with 8 bits and the pair (0, 1), 0.5 becomes 127.5 and
        // packs to 127.
        const double packed = std::trunc((values[i] - mOffsets[i]) * mScales[i]);
        // The negated test also catches not-a-number, whose cast to an integer would be undefined.
        if (!(packed > 0.0))
            out.Append(0u);
        else if (packed >= largest)
            out.Append(mLargest);
        else
            out.Append(static_cast<uint32_t>(packed));
    }
}
