#pragma once

#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Single.h"
#include "fonts/management/GFEncodingNormalizerPDF_TwoPart.h"

// For TrueType fonts: an unembedded font keeps to its one ready-made simple encoding where the
// text fits it; embedded fonts, and texts that do not fit, get composite encodings.
class GFEncodingNormalizerPDF_SUnEmbCEmb : public GFEncodingNormalizerPDF_TwoPart {
public:
    GFEncodingNormalizerPDF_SUnEmbCEmb(const GFFont& font, GFParsedStreamManager* manager,
                                       const GTable<GBuffer>* preferred);
    ~GFEncodingNormalizerPDF_SUnEmbCEmb() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;

private:
    GFEncodingNormalizerPDF_Single mSingle;
    GFEncodingNormalizerPDF_Composite mComposite;
};
