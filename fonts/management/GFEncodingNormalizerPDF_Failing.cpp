/*
 * Refuses each text at once, touching neither the output bytes nor the encoding, and reports no
 * change and reason 0.
 */
#include "fonts/management/GFEncodingNormalizerPDF_Failing.h"

// The base gets an empty handle, so GetFont, and CollectGlyphNames with it, would throw here.
GFEncodingNormalizerPDF_Failing::GFEncodingNormalizerPDF_Failing()
    : GFEncodingNormalizerPDF_Base(GFFont()) {}

GFEncodingNormalizerPDF_Failing::~GFEncodingNormalizerPDF_Failing() = default;

bool GFEncodingNormalizerPDF_Failing::Normalize(const GBuffer& /*bytes*/, GEncoding* /*source*/,
                                                bool /*embedded*/, GBuffer& /*outBytes*/,
                                                GSharedObject<GFEncoding>& /*outEncoding*/,
                                                bool& changed, int32_t& reason) {
    changed = false;
    reason = 0;
    return false;
}
