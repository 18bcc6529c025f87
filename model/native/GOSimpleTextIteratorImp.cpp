/*
 * Walks the strings of a text one byte at a time, treating each byte as a character code, and
 * keeps the text matrix at the origin of the current glyph. Next applies the advance of the glyph
 * it leaves, using the width that LoadMetrics stored when the glyph was entered, and moves to the
 * next entry when the bytes run out. An entry index of -1 means the walk has not begun, and one at
 * the entry count means it is over. The outline and code getters answer for the current position
 * and give nothing outside the walk.
 */
#include "model/native/GOSimpleTextIteratorImp.h"

#include "core/streams/GException.h"
#include "core/text/GShortString.h"
#include "fonts/management/GFEncoding.h"
#include "model/elements/GOFontResource.h"
#include "model/resources/GOSimpleFontResource.h"

// The cast gives null for a font of another kind, and the metrics then come from the general font
// interface. The loaded code starts at -1, which no byte equals, so the first outline request
// always fetches.
GOSimpleTextIteratorImp::GOSimpleTextIteratorImp(const GOTextBase& text)
    : GOTextIteratorImp(text), mSimple(dynamic_cast<GOSimpleFontResource*>(Font())), mByteIndex(-1),
      mCode(0), mLoadedCode(-1) {}

GOSimpleTextIteratorImp::~GOSimpleTextIteratorImp() = default;

bool GOSimpleTextIteratorImp::Next() {
    if (mEntryIndex == -1)
        return EnterNextEntry();
    if (mEntryIndex >= mEntryCount)
        return false;
    // The advance of the glyph being left.
    double tx = mFontSize * mWidth + mCharSpacing;
    // Word spacing counts for code 32 alone. With size 10, width 0.5, character spacing 1 and word
    // spacing 2, a space advances by 8 and another code of that width by 6, before horizontal
    // scaling.
    if (mCode == 32)
        tx += mWordSpacing;
    Translate(tx * mHorizontalScaling, 0);
    ++mByteIndex;
    // The move has already been made here, so when no entry follows, the matrix is left behind the
    // last glyph. GOSimpleTextParser::EndMatrixOf depends on that.
    if (mByteIndex >= mCodes.Length())
        return EnterNextEntry();
    mCode = static_cast<uint8_t>(mCodes.Data()[mByteIndex]);
    mAdjustment = 0;
    LoadMetrics();
    return true;
}

bool GOSimpleTextIteratorImp::EnterNextEntry() {
    if (!NextEntry())
        return false;
    mByteIndex = 0;
    mCode = static_cast<uint8_t>(mCodes.Data()[0]);
    LoadMetrics();
    return true;
}

void GOSimpleTextIteratorImp::LoadMetrics() {
    // Cleared first, so a text without a font has no width and an empty box instead of the
    // previous glyph's.
    mWidth = 0;
    mGlyphBox = GRectBase<double>();
    if (Font() == nullptr)
        return;
    const double width = CodeWidth();
    mWidth = width * mWidthScale;
    if (!mGlyphBoxesWanted)
        return;
    if (mSimple != nullptr) {
        mSimple->GetGlyphBBox(mCode, mGlyphBox);
        return;
    }
    // A font of no simple kind: the glyph's box when the encoding has a glyph, else the font
    // box spanning the advance.
    GFGlyph glyph;
    try {
        if (CodeGlyph(glyph) && !glyph.IsEmpty()) {
            mGlyphBox = glyph.GetBBox();
            return;
        }
    } catch (const GException&) {
    }
    Font()->GetFontBBox(mGlyphBox);
    // The font box gives the vertical extent only; horizontally the box covers the advance, so a
    // width of 500 gives 0 to 500 and a width of -200 gives -200 to 0.
    mGlyphBox.mX0 = width < 0 ? width : 0;
    mGlyphBox.mX1 = width > 0 ? width : 0;
}

double GOSimpleTextIteratorImp::CodeWidth() {
    if (mSimple != nullptr)
        return mSimple->GetWidth(mCode);
    double a = 0;
    double b = 0;
    Font()->GetCodeMetrics(GShortString(mCode), a, b);
    return a;
}

bool GOSimpleTextIteratorImp::CodeGlyph(GFGlyph& glyph) {
    if (mSimple != nullptr)
        return mSimple->GetGlyph(mCode, glyph);
    GFEncoding* encoding = Encoding();
    return encoding != nullptr && encoding->TryGetGlyph(GShortString(mCode), glyph);
}

const GOPathSegments* GOSimpleTextIteratorImp::GetGlyphOutline() {
    if (mEntryIndex < 0 || mEntryIndex >= mEntryCount || Font() == nullptr)
        return nullptr;
    if (mLoadedCode != mCode) {
        // Recorded before the fetch, so a code whose glyph is missing or throws is remembered as
        // empty and not tried again while it stays current.
        mLoadedCode = mCode;
        mGlyph = GFGlyph();
        try {
            GFGlyph glyph;
            if (CodeGlyph(glyph))
                mGlyph = glyph;
        } catch (const GException&) {
            mGlyph = GFGlyph();
        }
    }
    if (mGlyph.IsEmpty() || !mGlyph.IsLoaded())
        return nullptr;
    return &mGlyph.GetOutline();
}

const GOPathSegments* GOSimpleTextIteratorImp::GetSubstituteGlyphOutline(double& horizontalScale) {
    horizontalScale = 1;
    if (mEntryIndex < 0 || mEntryIndex >= mEntryCount || mSimple == nullptr)
        return nullptr;
    mSubstituteGlyph = GFGlyph();
    try {
        GFGlyph glyph;
        if (mSimple->GetSubstituteGlyph(mCode, glyph, horizontalScale))
            mSubstituteGlyph = glyph;
    } catch (const GException&) {
        mSubstituteGlyph = GFGlyph();
    }
    if (mSubstituteGlyph.IsEmpty() || !mSubstituteGlyph.IsLoaded()) {
        // The failed lookup may already have changed the scale, so it is set back to 1.
        horizontalScale = 1;
        return nullptr;
    }
    return &mSubstituteGlyph.GetOutline();
}

void GOSimpleTextIteratorImp::GetCode(GBuffer& out) const {
    if (mEntryIndex < 0 || mEntryIndex >= mEntryCount) {
        out = GBuffer();
        return;
    }
    const char byte = static_cast<char>(mCode);
    out.Assign(&byte, 1);
}

int32_t GOSimpleTextIteratorImp::GetGlyphStatus() {
    GFEncoding* encoding = Encoding();
    if (encoding == nullptr)
        return GFEncoding::kGlyphUnknown;
    return encoding->GetCodeStatus(GShortString(mCode));
}

bool GOSimpleTextIteratorImp::ApplyAdjustment() {
    return ApplyAdjustmentAlong(false);
}
