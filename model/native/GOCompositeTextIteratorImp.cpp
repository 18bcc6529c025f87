/*
 * Walks the glyphs of a text in a Type 0 font, code by code within each entry. Next moves the text
 * position past the current glyph, then takes the next code of the entry or, when there is none,
 * enters the next entry that has codes. SplitEntry fills three parallel tables (codes, CIDs,
 * mapped flags) that share mCodeIndex, and LoadMetrics must run after each change of that index,
 * because the next move uses the advance it stored.
 */
#include "model/native/GOCompositeTextIteratorImp.h"

#include "core/streams/GException.h"
#include "fonts/management/GFEncodingComposite.h"
#include "model/elements/GOType0FontResource.h"

GOCompositeTextIteratorImp::GOCompositeTextIteratorImp(const GOTextBase& text)
    : GOTextIteratorImp(text), mType0(dynamic_cast<GOType0FontResource*>(Font())),
      mComposite(dynamic_cast<GFEncodingComposite*>(Encoding())), mCodeIndex(-1),
      mInvalidCodes(false), mVertical(false), mVerticalScale(0.001), mVerticalAdvance(0),
      mLoadedCID(-1) {
    if (Font() != nullptr) {
        mVertical = Font()->IsVertical();
        double m[6] = {1, 0, 0, 1, 0, 0};
        Font()->GetFontMatrix(m);
        // For the matrix 0.001 0 0 0.001 0 0 this is 0.001, so a w1y of -1000 becomes an advance
        // of -1 and, at font size 12, a move of -12.
        mVerticalScale = m[1] + m[3];
    } else {
        mVerticalScale = 1;
    }
}

GOCompositeTextIteratorImp::~GOCompositeTextIteratorImp() = default;

// False before the first glyph and after the last, so the accessors can be called at either end.
bool GOCompositeTextIteratorImp::HasCurrentCode() const {
    return mEntryIndex >= 0 && mEntryIndex < mEntryCount && mCodeIndex >= 0 &&
           mCodeIndex < mEntryCodes.GetCount();
}

bool GOCompositeTextIteratorImp::Next() {
    if (mEntryIndex != -1) {
        if (mEntryIndex >= mEntryCount)
            return false;
        if (HasCurrentCode()) {
            const GShortString& code = mEntryCodes[mCodeIndex];
            // Word spacing applies to the single-byte code 32 only; a two-byte code 0 32 gets
            // none.
            const bool space = code.Length() == 1 && code.Data()[0] == 32;
            if (mVertical) {
                double ty = mFontSize * mVerticalAdvance + mCharSpacing;
                if (space)
                    ty += mWordSpacing;
                Translate(0, ty);
            } else {
                double tx = mFontSize * mWidth + mCharSpacing;
                if (space)
                    tx += mWordSpacing;
                // Horizontal scaling covers the spacing as well: size 10, width 0.5, character
                // spacing 1 and scaling 0.5 give (5 + 1) * 0.5 = 3. The vertical move above is not
                // scaled.
                Translate(tx * mHorizontalScaling, 0);
            }
        }
        ++mCodeIndex;
        if (mCodeIndex < mEntryCodes.GetCount()) {
            mAdjustment = 0;
            LoadMetrics();
            return true;
        }
    }
    return EnterNextEntry();
}

bool GOCompositeTextIteratorImp::EnterNextEntry() {
    while (NextEntry()) {
        SplitEntry();
        if (mEntryCodes.GetCount() > 0) {
            LoadMetrics();
            return true;
        }
    }
    return false;
}

void GOCompositeTextIteratorImp::SplitEntry() {
    // The tables keep their storage from entry to entry.
    mEntryCodes.Resize(0);
    mCIDs.Resize(0);
    mMapped.Resize(0);
    mCodeIndex = 0;
    if (mComposite == nullptr) {
        // Once set, the flag stays set for the rest of the walk.
        mInvalidCodes = true;
        return;
    }
    // After a failed split, the codes that were found are still mapped and shown.
    if (!mComposite->SplitCodes(mCodes, mEntryCodes))
        mInvalidCodes = true;
    for (int32_t i = 0; i < mEntryCodes.GetCount(); ++i) {
        int32_t cid = 0;
        const bool mapped = mComposite->CodeToCID(mEntryCodes[i], cid);
        mCIDs.Append(mapped ? cid : 0);
        // Keeps an unmapped code apart from one that is really mapped to CID 0.
        mMapped.Append(mapped ? 1 : 0);
    }
}

void GOCompositeTextIteratorImp::LoadMetrics() {
    mWidth = 0;
    mVerticalAdvance = 0;
    mGlyphBox = GRectBase<double>();
    mGlyphOffset = GMatrix();
    if (mType0 == nullptr)
        return;
    const int32_t cid = GetCID();
    mWidth = mType0->GetGlyphWidth(cid) * mWidthScale;
    if (mGlyphBoxesWanted)
        mType0->GetGlyphBBoxForCID(cid, mGlyphBox);
    if (mVertical) {
        double w1y = 0;
        double vx = 0;
        double vy = 0;
        mType0->GetVerticalMetrics(cid, w1y, vx, vy);
        mVerticalAdvance = w1y * mVerticalScale;
        // Shifts the glyph so that its vertical origin lies on the text position: vx 500 and vy
        // 880 give an offset of -0.5, -0.88.
        mGlyphOffset = GMatrix(1, 0, 0, 1, vx / -1000.0, vy / -1000.0);
    }
}

const GOPathSegments* GOCompositeTextIteratorImp::GetGlyphOutline() {
    if (!HasCurrentCode() || mType0 == nullptr)
        return nullptr;
    const int32_t cid = GetCID();
    if (mLoadedCID != cid) {
        // Noted before the fetch, so a CID whose glyph fails to load is not tried again while it
        // stays the last one. The outline returned points into mGlyph and holds until another CID
        // is loaded.
        mLoadedCID = cid;
        mGlyph = GFGlyph();
        try {
            GFGlyph glyph;
            if (mType0->GetGlyphForCID(cid, glyph))
                mGlyph = glyph;
        } catch (const GException&) {
            mGlyph = GFGlyph();
        }
    }
    if (mGlyph.IsEmpty() || !mGlyph.IsLoaded())
        return nullptr;
    return &mGlyph.GetOutline();
}

const GOPathSegments*
GOCompositeTextIteratorImp::GetSubstituteGlyphOutline(double& horizontalScale) {
    horizontalScale = 1;
    if (!HasCurrentCode() || mType0 == nullptr)
        return nullptr;
    // Fetched anew on each call, which replaces the outline returned before. A member of its own
    // leaves the outline from GetGlyphOutline untouched.
    mSubstituteGlyph = GFGlyph();
    try {
        GFGlyph glyph;
        if (mType0->GetSubstituteGlyph(mEntryCodes[mCodeIndex], GetCID(), glyph, horizontalScale))
            mSubstituteGlyph = glyph;
    } catch (const GException&) {
        mSubstituteGlyph = GFGlyph();
    }
    if (mSubstituteGlyph.IsEmpty() || !mSubstituteGlyph.IsLoaded()) {
        // The call may have changed the scale before it failed.
        horizontalScale = 1;
        return nullptr;
    }
    return &mSubstituteGlyph.GetOutline();
}

void GOCompositeTextIteratorImp::GetCode(GBuffer& out) const {
    out = GBuffer();
    if (HasCurrentCode())
        mEntryCodes[mCodeIndex].ToBuffer(out);
}

int32_t GOCompositeTextIteratorImp::GetGlyphStatus() {
    if (mComposite == nullptr || !HasCurrentCode())
        return GFEncoding::kGlyphUnknown;
    return mComposite->GetCodeStatus(mEntryCodes[mCodeIndex]);
}

// Bytes of the current entry before the current code: with codes of 1, 2 and 2 bytes, the third
// starts at 3.
int32_t GOCompositeTextIteratorImp::GetCodeOffset() const {
    int32_t offset = 0;
    for (int32_t i = 0; i < mCodeIndex && i < mEntryCodes.GetCount(); ++i)
        offset += mEntryCodes[i].Length();
    return offset;
}

bool GOCompositeTextIteratorImp::ApplyAdjustment() {
    return ApplyAdjustmentAlong(mVertical);
}

int32_t GOCompositeTextIteratorImp::GetCID() const {
    if (!HasCurrentCode())
        return 0;
    return mCIDs[mCodeIndex];
}

bool GOCompositeTextIteratorImp::HasCID() const {
    return HasCurrentCode() && mMapped[mCodeIndex] != 0;
}
