/*
 * Passes each text to NormalizeWith, allowing the simple part for unembedded use only; unlike the
 * writing mode, the embedding is known without looking at the source.
 */
#include "fonts/management/GFEncodingNormalizerPDF_SUnEmbCEmb.h"

// The base receives references to mSingle and mComposite before they are built, so it must not
// call them in its constructor.
GFEncodingNormalizerPDF_SUnEmbCEmb::GFEncodingNormalizerPDF_SUnEmbCEmb(
    const GFFont& font, GFParsedStreamManager* manager, const GTable<GBuffer>* preferred)
    : GFEncodingNormalizerPDF_TwoPart(font, mSingle, mComposite),
      mSingle(font, false, manager, preferred), mComposite(font, manager, preferred) {}

GFEncodingNormalizerPDF_SUnEmbCEmb::~GFEncodingNormalizerPDF_SUnEmbCEmb() = default;

bool GFEncodingNormalizerPDF_SUnEmbCEmb::Normalize(const GBuffer& bytes, GEncoding* source,
                                                   bool embedded, GBuffer& outBytes,
                                                   GSharedObject<GFEncoding>& outEncoding,
                                                   bool& changed, int32_t& reason) {
    return NormalizeWith(!embedded, bytes, source, embedded, outBytes, outEncoding, changed,
                         reason);
}
