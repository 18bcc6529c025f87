#pragma once

#include "fonts/management/GFEncodingNormalizerPDF_Composite.h"
#include "fonts/management/GFEncodingNormalizerPDF_Simple.h"

// For fonts with glyph names: a simple encoding of its own where the text is horizontal and
// fits one, else a composite encoding.
class GFEncodingNormalizerPDF_PreferSToC : public GFEncodingNormalizerPDF_Base {
public:
    GFEncodingNormalizerPDF_PreferSToC(const GFFont& font, GFParsedStreamManager* manager,
                                       const GTable<GBuffer>* preferred);
    ~GFEncodingNormalizerPDF_PreferSToC() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;
    void Commit() override;
    void Rollback() override;

    // 0 none, 1 the simple part gave the last result, 2 the composite part.
    int32_t GetActive() const { return mActive; }

private:
    int32_t mActive;
    GFEncodingNormalizerPDF_Simple mSimple;
    GFEncodingNormalizerPDF_Composite mComposite;
};
