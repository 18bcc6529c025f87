#pragma once

#include "fonts/management/GFEncodingNormalizerPDF_Base.h"

// A worker that asks a preferred part first and falls back to a second one; it remembers which
// part gave the last result so that Commit and Rollback reach only that part.
class GFEncodingNormalizerPDF_TwoPart : public GFEncodingNormalizerPDF_Base {
public:
    ~GFEncodingNormalizerPDF_TwoPart() override;

    void Commit() override;
    void Rollback() override;

    // 0 none, 1 the first part gave the last result, 2 the second part.
    int32_t GetActive() const { return mActive; }

protected:
    // The parts are members of the derived class: only their addresses are kept here.
    GFEncodingNormalizerPDF_TwoPart(const GFFont& font, GFEncodingNormalizerPDF_Base& first,
                                    GFEncodingNormalizerPDF_Base& second);

    // Asks the first part when tryFirst holds, then the second one.
    bool NormalizeWith(bool tryFirst, const GBuffer& bytes, GEncoding* source, bool embedded,
                       GBuffer& outBytes, GSharedObject<GFEncoding>& outEncoding, bool& changed,
                       int32_t& reason);

private:
    int32_t mActive;
    GFEncodingNormalizerPDF_Base* mFirst;
    GFEncodingNormalizerPDF_Base* mSecond;
};
