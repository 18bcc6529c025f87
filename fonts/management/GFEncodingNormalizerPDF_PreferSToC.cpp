/*
 * Passes each text to NormalizeWith, telling it whether the simple part may be tried, which
 * depends on the source's writing mode alone.
 */
#include "fonts/management/GFEncodingNormalizerPDF_PreferSToC.h"

// The base is built before both members, so its constructor may bind the references but must not
// use the parts yet.
GFEncodingNormalizerPDF_PreferSToC::GFEncodingNormalizerPDF_PreferSToC(
    const GFFont& font, GFParsedStreamManager* manager, const GTable<GBuffer>* preferred)
    : GFEncodingNormalizerPDF_TwoPart(font, mSimple, mComposite), mSimple(font),
      mComposite(font, manager, preferred) {}

GFEncodingNormalizerPDF_PreferSToC::~GFEncodingNormalizerPDF_PreferSToC() = default;

bool GFEncodingNormalizerPDF_PreferSToC::Normalize(const GBuffer& bytes, GEncoding* source,
                                                   bool embedded, GBuffer& outBytes,
                                                   GSharedObject<GFEncoding>& outEncoding,
                                                   bool& changed, int32_t& reason) {
    return NormalizeWith(WritingModeOf(source) == 0, bytes, source, embedded, outBytes, outEncoding,
                         changed, reason);
}
