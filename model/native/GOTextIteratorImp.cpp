/*
 * Holds the part of the glyph walk that does not depend on the writing direction: reading the text
 * state, stepping through the run's entries, moving the text matrix and turning the current code
 * into a glyph index or Unicode. A derived class supplies the steps within an entry and picks the
 * direction through ApplyAdjustment. NextEntry loads an entry's codes and applies its position, so
 * the text matrix is right only if the entries are passed in order.
 */
#include "model/native/GOTextIteratorImp.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GException.h"
#include "core/text/GShortString.h"
#include "core/text/GString.h"
#include "fonts/management/GFEncoding.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextState.h"
#include "model/native/GOGlyphRun.h"

GOTextIteratorImp::GOTextIteratorImp(const GOTextBase& text)
    : mText(&text), mRun(&text.GetGlyphRun()), mFont(nullptr), mEntryIndex(-1),
      mEntryCount(text.GetGlyphRun().GetEntryCount()), mAdjustment(0), mWidth(0),
      mTextMatrix(text.GetGlyphRun().GetStartMatrix()), mWidthScale(0), mFontSize(0),
      mCharSpacing(0), mWordSpacing(0), mHorizontalScaling(1), mRise(0), mGlyphBoxesWanted(true),
      mEncodingAsked(false) {
    if (const GOTextState* state = text.GetTextState()) {
        mFont = state->GetFont();
        mFontSize = state->GetFontSize();
        mCharSpacing = state->GetCharSpacing();
        mWordSpacing = state->GetWordSpacing();
        mHorizontalScaling = state->GetHorizontalScaling();
        mRise = state->GetTextRise();
    }
    if (mFont != nullptr) {
        double m[6] = {1, 0, 0, 1, 0, 0};
        mFont->GetFontMatrix(m);
        mFontMatrix = GMatrix(m[0], m[1], m[2], m[3], m[4], m[5]);
    }
    // The x that the vector (1, 1) of glyph space gets from the font matrix, its translation left
    // out.
    mWidthScale = mFontMatrix.mA + mFontMatrix.mC;
    // Takes (x, y) to (x * size * scaling, y * size + rise): with size 10, scaling 0.5 and rise 2,
    // (1, 1) becomes (5, 12).
    mSizeMatrix = GMatrix(mFontSize * mHorizontalScaling, 0, 0, mFontSize, 0, mRise);
}

GOTextIteratorImp::~GOTextIteratorImp() = default;

bool GOTextIteratorImp::HasInvalidCodes() const {
    return false;
}

bool GOTextIteratorImp::NextAppended() {
    // An iterator that was never advanced is refused too, even on an empty run, as its index of -1
    // is below the count of 0.
    const int32_t count = mRun->GetEntryCount();
    if (mEntryIndex < mEntryCount || count <= mEntryCount)
        return false;
    // The ended walk stands past its last entry, the positions of the entries it passed applied;
    // the first appended entry is the one NextEntry would have gone to next.
    mEntryIndex = mEntryCount - 1;
    // With 3 entries walked and 5 now in the run, the index goes back to 2 and the next step
    // enters entry 3.
    mEntryCount = count;
    return EnterNextEntry();
}

bool GOTextIteratorImp::NextEntry() {
    ++mEntryIndex;
    while (mEntryIndex < mEntryCount) {
        const GBuffer* entry = mRun->FindEntry(mEntryIndex);
        if (entry != nullptr)
            mCodes = *entry;
        else
            mCodes = GBuffer();
        // Must come before the test for codes: the position of an empty entry still moves the
        // glyphs that follow.
        ApplyAdjustment();
        if (!mCodes.IsEmpty())
            return true;
        ++mEntryIndex;
    }
    return false;
}

const GMatrix& GOTextIteratorImp::GetGlyphMatrix() {
    GMatrix matrix = mGlyphOffset;
    matrix.Concat(mSizeMatrix);
    matrix.Concat(mTextMatrix);
    // The caller gets a reference to this member, so the next call overwrites what it refers to.
    mGlyphMatrix = matrix;
    return mGlyphMatrix;
}

int32_t GOTextIteratorImp::GetGlyphIndex() {
    GBuffer bytes;
    GetCode(bytes);
    GFEncoding* encoding = Encoding();
    if (bytes.IsEmpty() || encoding == nullptr)
        return -1;
    int32_t glyph = -1;
    if (!encoding->CodeToGlyphIndex(GShortString(bytes), glyph))
        return -1;
    return glyph;
}

bool GOTextIteratorImp::GetUnicode(GString& out) {
    GBuffer bytes;
    GetCode(bytes);
    GFEncoding* encoding = Encoding();
    GBuffer text;
    if (encoding != nullptr && !bytes.IsEmpty() &&
        encoding->ToUnicode(bytes, GUnicodeEncodingGet(), text) == kEncodingOk) {
        out.Assign(text, GUnicodeEncodingGet(), false);
        return true;
    }
    out.Clear();
    return false;
}

void GOTextIteratorImp::Translate(double tx, double ty) {
    // The shift is in text space and so goes through the matrix: with mA 2, mB and mC 0 and mE 10,
    // a tx of 3 gives mE 16.
    mTextMatrix.mE += tx * mTextMatrix.mA + ty * mTextMatrix.mC;
    mTextMatrix.mF += tx * mTextMatrix.mB + ty * mTextMatrix.mD;
}

bool GOTextIteratorImp::ApplyAdjustmentAlong(bool vertical) {
    mAdjustment = mRun->GetPosition(mEntryIndex);
    if (GComparisonTolerance::IsNearlyEqual(mAdjustment, 0.0))
        return true;
    // A positive position moves backwards: 200 at size 10 gives -2, which a horizontal scaling of
    // 0.5 turns into -1; vertical writing ignores the scaling.
    const double t = -mAdjustment * 0.001 * mFontSize;
    if (vertical)
        Translate(0, t);
    else
        Translate(t * mHorizontalScaling, 0);
    return false;
}

GFEncoding* GOTextIteratorImp::Encoding() {
    // The flag, not the pointer, records the request, so a font that answered null is not asked
    // again.
    if (!mEncodingAsked && mFont != nullptr) {
        mEncodingAsked = true;
        mEncoding = mFont->GetEncoding();
    }
    return mEncoding.Get();
}
