/*
 * Turns packed mesh fields back into real values: the constructor fixes one offset and one scale
 * per Decode pair, and Apply uses them in place.
 */
#include "graphics/objectcolour/GOShadingDecodeMap.h"

GOShadingDecodeMap::GOShadingDecodeMap(const GTable<double>& decode, int32_t bits)
    : mLargest(LargestPackedValue(bits)) {
    const double largest = static_cast<double>(mLargest);
    for (int32_t i = 0; i + 1 < decode.GetCount(); i += 2) {
        mOffsets.Append(decode[i]);
        // With 8 bits and the pair (-1, 1) the scale is 2 / 255, so packed 255 decodes to 1.
        mScales.Append(largest > 0.0 ? (decode[i + 1] - decode[i]) / largest : 0.0);
    }
}

uint32_t GOShadingDecodeMap::LargestPackedValue(int32_t bits) {
    if (bits < 1 || bits > 32)
        return 0;
    if (bits == 32)
        return 4294967295u;
    return (uint32_t{1} << bits) - 1u;
}

void GOShadingDecodeMap::Apply(GTable<double>& values) const {
    const int32_t count =
        values.GetCount() < mOffsets.GetCount() ? values.GetCount() : mOffsets.GetCount();
    for (int32_t i = 0; i < count; ++i)
        values[i] = mScales[i] * values[i] + mOffsets[i];
}
