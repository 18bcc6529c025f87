#pragma once

#include "core/containers/GDict.h"
#include "fonts/management/GFEncodingNormalizerPDF_Base.h"

class GFParsedStreamManager;

// Keeps one ready-made encoding of its font per writing mode and embedding: composite ones, or
// simple ones (horizontal only). A text that the encoding cannot take fails.
class GFEncodingNormalizerPDF_Single : public GFEncodingNormalizerPDF_Base {
public:
    // The manager and the list of preferred CMap stems are borrowed.
    GFEncodingNormalizerPDF_Single(const GFFont& font, bool composite,
                                   GFParsedStreamManager* manager,
                                   const GTable<GBuffer>* preferred);
    ~GFEncodingNormalizerPDF_Single() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;

    // Made on first request; null when there is none (kept as null).
    GSharedObject<GFEncoding> EncodingFor(GEncoding* source, bool embedded);

private:
    bool mComposite;
    GFParsedStreamManager* mManager;
    const GTable<GBuffer>* mPreferred;
    // Keyed by writing mode * 2 + embedded.
    GDict<int32_t, GSharedObject<GFEncoding>> mEncodings;
};
