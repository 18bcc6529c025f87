#pragma once

#include "fonts/management/GFEncodingNormalizerPDF_Base.h"

// The worker for fonts that no PDF encoding of ours can serve: every text fails, without a
// reason.
class GFEncodingNormalizerPDF_Failing : public GFEncodingNormalizerPDF_Base {
public:
    GFEncodingNormalizerPDF_Failing();
    ~GFEncodingNormalizerPDF_Failing() override;

    bool Normalize(const GBuffer& bytes, GEncoding* source, bool embedded, GBuffer& outBytes,
                   GSharedObject<GFEncoding>& outEncoding, bool& changed, int32_t& reason) override;
};
