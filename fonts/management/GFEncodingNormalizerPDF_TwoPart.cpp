/*
 * Puts two parts behind one worker: NormalizeWith records in mActive which part accepted the text,
 * and Commit or Rollback passes the call to that part and sets mActive back to 0. One of the two
 * has to follow each successful NormalizeWith before the next text is tried.
 */
#include "fonts/management/GFEncodingNormalizerPDF_TwoPart.h"

GFEncodingNormalizerPDF_TwoPart::GFEncodingNormalizerPDF_TwoPart(
    const GFFont& font, GFEncodingNormalizerPDF_Base& first, GFEncodingNormalizerPDF_Base& second)
    : GFEncodingNormalizerPDF_Base(font), mActive(0), mFirst(&first), mSecond(&second) {}

GFEncodingNormalizerPDF_TwoPart::~GFEncodingNormalizerPDF_TwoPart() = default;

bool GFEncodingNormalizerPDF_TwoPart::NormalizeWith(bool tryFirst, const GBuffer& bytes,
                                                    GEncoding* source, bool embedded,
                                                    GBuffer& outBytes,
                                                    GSharedObject<GFEncoding>& outEncoding,
                                                    bool& changed, int32_t& reason) {
    if (tryFirst &&
        mFirst->Normalize(bytes, source, embedded, outBytes, outEncoding, changed, reason))
        mActive = 1;
    // Expects mActive to be 0 on entry, so that a nonzero value here means the first part has just
    // accepted the text.
    if (mActive != 0)
        return true;
    if (mSecond->Normalize(bytes, source, embedded, outBytes, outEncoding, changed, reason))
        mActive = 2;
    return mActive != 0;
}

void GFEncodingNormalizerPDF_TwoPart::Commit() {
    if (mActive == 1)
        mFirst->Commit();
    else if (mActive == 2)
        mSecond->Commit();
    mActive = 0;
}

void GFEncodingNormalizerPDF_TwoPart::Rollback() {
    if (mActive == 1)
        mFirst->Rollback();
    else if (mActive == 2)
        mSecond->Rollback();
    mActive = 0;
}
