#include "fonts/management/GFEncodingNormalizerPDF_SUnEmbCEmb.h"

GFEncodingNormalizerPDF_SUnEmbCEmb::GFEncodingNormalizerPDF_SUnEmbCEmb(
    const GFFont& font, GFParsedStreamManager* manager, const GTable<GBuffer>* preferred)
    : GFEncodingNormalizerPDF_Base(font), mActive(0), mSingle(font, false, manager, preferred),
      mComposite(font, manager, preferred) {}

GFEncodingNormalizerPDF_SUnEmbCEmb::~GFEncodingNormalizerPDF_SUnEmbCEmb() = default;

bool GFEncodingNormalizerPDF_SUnEmbCEmb::Normalize(const GBuffer& bytes, GEncoding* source,
                                                   bool embedded, GBuffer& outBytes,
                                                   GSharedObject<GFEncoding>& outEncoding,
                                                   bool& changed, int32_t& reason) {
    if (!embedded &&
        mSingle.Normalize(bytes, source, false, outBytes, outEncoding, changed, reason))
        mActive = 1;
    if (mActive != 0)
        return true;
    if (mComposite.Normalize(bytes, source, embedded, outBytes, outEncoding, changed, reason))
        mActive = 2;
    return mActive != 0;
}

void GFEncodingNormalizerPDF_SUnEmbCEmb::Commit() {
    if (mActive == 1)
        mSingle.Commit();
    else if (mActive == 2)
        mComposite.Commit();
    mActive = 0;
}

void GFEncodingNormalizerPDF_SUnEmbCEmb::Rollback() {
    if (mActive == 1)
        mSingle.Rollback();
    else if (mActive == 2)
        mComposite.Rollback();
    mActive = 0;
}
