#include "model/native/GOSimpleTextIteratorImp.h"

#include "core/streams/GException.h"
#include "core/text/GShortString.h"
#include "model/GOFontResource.h"

GOSimpleTextIteratorImp::GOSimpleTextIteratorImp(const GOTextBase& text)
    : GOTextIteratorImp(text), mByteIndex(-1), mCode(0), mLoadedCode(-1) {}

GOSimpleTextIteratorImp::~GOSimpleTextIteratorImp() = default;

bool GOSimpleTextIteratorImp::Next() {
    if (mEntryIndex == -1) {
        if (!NextEntry())
            return false;
        mByteIndex = 0;
        mCode = static_cast<uint8_t>(mCodes.Data()[0]);
    } else {
        if (mEntryIndex >= mEntryCount)
            return false;
        // The advance of the glyph being left.
        double tx = mFontSize * mWidth + mCharSpacing;
        if (mCode == 32)
            tx += mWordSpacing;
        Translate(tx * mHorizontalScaling, 0);
        ++mByteIndex;
        if (mByteIndex < mCodes.Length()) {
            mCode = static_cast<uint8_t>(mCodes.Data()[mByteIndex]);
            mAdjustment = 0;
        } else {
            if (!NextEntry())
                return false;
            mByteIndex = 0;
            mCode = static_cast<uint8_t>(mCodes.Data()[0]);
        }
    }
    LoadMetrics();
    return true;
}

void GOSimpleTextIteratorImp::LoadMetrics() {
    mWidth = 0;
    mGlyphBox = GRectBase<double>();
    if (Font() == nullptr)
        return;
    mWidth = Font()->GetWidth(mCode) * mWidthScale;
    Font()->GetGlyphBBox(mCode, mGlyphBox);
}

const GOPathSegments* GOSimpleTextIteratorImp::GetGlyphOutline() {
    if (mEntryIndex < 0 || mEntryIndex >= mEntryCount || Font() == nullptr)
        return nullptr;
    if (mLoadedCode != mCode) {
        mLoadedCode = mCode;
        mGlyph = GFGlyph();
        try {
            GFGlyph glyph;
            if (Font()->GetGlyph(mCode, glyph))
                mGlyph = glyph;
        } catch (const GException&) {
            mGlyph = GFGlyph();
        }
    }
    if (mGlyph.IsEmpty() || !mGlyph.IsLoaded())
        return nullptr;
    return &mGlyph.GetOutline();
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
