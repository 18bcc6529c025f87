#include "fonts/management/GFEncodingNormalizerPDF_PreferSToC.h"

GFEncodingNormalizerPDF_PreferSToC::GFEncodingNormalizerPDF_PreferSToC(
    const GFFont& font, GFParsedStreamManager* manager, const GTable<GBuffer>* preferred)
    : GFEncodingNormalizerPDF_Base(font), mActive(0), mSimple(font),
      mComposite(font, manager, preferred) {}

GFEncodingNormalizerPDF_PreferSToC::~GFEncodingNormalizerPDF_PreferSToC() = default;

bool GFEncodingNormalizerPDF_PreferSToC::Normalize(const GBuffer& bytes, GEncoding* source,
                                                   bool embedded, GBuffer& outBytes,
                                                   GSharedObject<GFEncoding>& outEncoding,
                                                   bool& changed, int32_t& reason) {
    if (WritingModeOf(source) == 0 &&
        mSimple.Normalize(bytes, source, embedded, outBytes, outEncoding, changed, reason))
        mActive = 1;
    if (mActive != 0)
        return true;
    if (mComposite.Normalize(bytes, source, embedded, outBytes, outEncoding, changed, reason))
        mActive = 2;
    return mActive != 0;
}

void GFEncodingNormalizerPDF_PreferSToC::Commit() {
    if (mActive == 1)
        mSimple.Commit();
    else if (mActive == 2)
        mComposite.Commit();
    mActive = 0;
}

void GFEncodingNormalizerPDF_PreferSToC::Rollback() {
    if (mActive == 1)
        mSimple.Rollback();
    else if (mActive == 2)
        mComposite.Rollback();
    mActive = 0;
}
