#pragma once

#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Simple.h"
#include "fonts/management/GFEncodingNormalizerPDF_TwoPart.h"

// For fonts with glyph names: a simple encoding of its own where the text is horizontal and
// fits one, else a composite encoding.
class GFEncodingNormalizerPDF_PreferSToC : public GFEncodingNormalizerPDF_TwoPart {
public:
    GFEncodingNormalizerPDF_PreferSToC(const GFFont& font, GFParsedStreamManager* manager,
                                       const GTable<GBuffer>* preferred);
    ~GFEncodingNormalizerPDF_PreferSToC() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;

private:
    GFEncodingNormalizerPDF_Simple mSimple;
    GFEncodingNormalizerPDF_Composite mComposite;
};
