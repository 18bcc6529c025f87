/*
 * Cuts a string into codes once, in the constructor, then steps a cursor over the caller's list.
 * The cursor starts at -1, so Next must come before the first GetCode or GetGlyphIndex.
 */
#include "fonts/management/GFGlyphIdIterator.h"

#include "core/streams/GException.h"
#include "fonts/management/GFEncoding.h"

GFGlyphIdIterator::GFGlyphIdIterator(GTable<GShortString>& codes, const GBuffer& bytes,
                                     GFEncoding& encoding)
    : mCodes(codes), mCursor(-1), mEncoding(encoding), mFailed(false) {
    mCodes.RemoveAll();
    mFailed = !encoding.SplitCodes(bytes, mCodes);
}

GFGlyphIdIterator::~GFGlyphIdIterator() {
    // The caller's list is emptied with the walk, so codes needed later must be copied.
    mCodes.RemoveAll();
}

bool GFGlyphIdIterator::Next() {
    // Stops at the count: with 2 codes the cursor goes 0, 1, 2 and stays there.
    if (mCursor < mCodes.GetCount())
        ++mCursor;
    return mCursor < mCodes.GetCount();
}

const GShortString& GFGlyphIdIterator::GetCode() const {
    if (mCursor < 0 || mCursor >= mCodes.GetCount())
        throw GSimpleException(GException::kGeneral);
    return mCodes[mCursor];
}

int32_t GFGlyphIdIterator::GetGlyphIndex() const {
    int32_t glyph = 0;
    if (!mEncoding.CodeToGlyphIndex(GetCode(), glyph))
        return 0;
    return glyph;
}
