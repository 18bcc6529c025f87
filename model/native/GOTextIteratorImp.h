#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"

#include <cstdint>

class GFEncoding;
class GOFontResource;
class GOGlyphRun;
class GOPathSegments;
class GOTextBase;
class GString;

// Walks a text's glyph run glyph by glyph and moves the text matrix as a PDF consumer does:
// the displacement before each entry, then each glyph's advance. The text state (size,
// spacings, scaling, rise) and the font matrix are read once, when the iterator is made; a
// text changed during the walk is not followed. Once Next has answered false it keeps
// answering false.
class GOTextIteratorImp : public GFastAllocatable {
public:
    virtual ~GOTextIteratorImp();
    GOTextIteratorImp(const GOTextIteratorImp&) = delete;
    GOTextIteratorImp& operator=(const GOTextIteratorImp&) = delete;

    // The first call moves to the first glyph.
    virtual bool Next() = 0;
    // The current glyph's outline in glyph space; null when the font has none for it.
    virtual const GOPathSegments* GetGlyphOutline() = 0;
    // The outline in the font that stands in for one without program; none in this base.
    virtual const GOPathSegments* GetSubstituteGlyphOutline(double& horizontalScale) {
        horizontalScale = 1;
        return nullptr;
    }
    virtual void GetCode(GBuffer& out) const = 0;
    // 0 the code has a real glyph, 2 it has none, 1 no font program is at hand to tell.
    virtual int32_t GetGlyphStatus() = 0;
    virtual bool HasInvalidCodes() const;
    // The byte offset of the current code in its entry.
    virtual int32_t GetCodeOffset() const = 0;
    // Moves the text matrix by the position before the current entry; true when that position
    // is 0 (within the comparison tolerance) and nothing moved.
    virtual bool ApplyAdjustment() = 0;

    // Once Next has answered false: takes in the entries appended to the run since (positions
    // and codes before them unchanged) and moves to the first glyph among them, as Next would have
    // had they been there from the start; false when none of them holds a glyph, or when the
    // walk has not ended.
    bool NextAppended();
    // Without boxes the glyph box stays empty: a walk for positions alone does not load the
    // glyphs the boxes are measured from. With boxes unless told.
    void SetGlyphBoxesWanted(bool wanted) { mGlyphBoxesWanted = wanted; }

    // Moves to the next non-empty entry, applying the position before every entry it passes,
    // empty ones included; false at the end.
    bool NextEntry();
    // Glyph offset x size matrix x text matrix; no font matrix.
    const GMatrix& GetGlyphMatrix();
    // -1 when the code is empty or the font has no glyph for it.
    int32_t GetGlyphIndex();
    // The current code through the font's encoding, as UTF-16; false (text emptied) when it
    // does not convert.
    bool GetUnicode(GString& out);

    // The horizontal advance per unit of font size.
    double GetWidth() const { return mWidth; }
    double GetAdjustment() const { return mAdjustment; }
    int32_t GetEntryIndex() const { return mEntryIndex; }
    const GRectBase<double>& GetGlyphBox() const { return mGlyphBox; }
    const GMatrix& GetTextMatrix() const { return mTextMatrix; }
    const GMatrix& GetFontMatrix() const { return mFontMatrix; }
    double GetFontSize() const { return mFontSize; }

protected:
    explicit GOTextIteratorImp(const GOTextBase& text);

    // From the end of an entry (or before the first): moves to the first glyph of the next entry
    // that holds one, as Next does; false at the end.
    virtual bool EnterNextEntry() = 0;
    // Premultiplies the text matrix by the translation (tx, ty).
    void Translate(double tx, double ty);
    // The position before the current entry; true when it is nearly 0 and nothing moved.
    bool ApplyAdjustmentAlong(bool vertical);
    // The font's encoding, asked for once; null when the font has none.
    GFEncoding* Encoding();
    GOFontResource* Font() const { return mFont; }

    const GOTextBase* mText;
    const GOGlyphRun* mRun;
    GOFontResource* mFont;
    int32_t mEntryIndex;
    int32_t mEntryCount;
    GBuffer mCodes;
    double mAdjustment;
    double mWidth;
    GMatrix mFontMatrix;
    GMatrix mTextMatrix;
    GMatrix mGlyphOffset;
    GMatrix mGlyphMatrix;
    GRectBase<double> mGlyphBox;
    double mWidthScale;
    double mFontSize;
    double mCharSpacing;
    double mWordSpacing;
    double mHorizontalScaling;
    double mRise;
    GMatrix mSizeMatrix;
    bool mGlyphBoxesWanted;

private:
    GSharedObject<GFEncoding> mEncoding;
    bool mEncodingAsked;
};
