#pragma once

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPointBase.h"
#include "model/elements/GOTextIterator.h"

#include <cstdint>

class GOCompositeTextIteratorImp;
class GOTextBase;
class GOType0FontResource;

// The baseline of a text (GOTextBase::GetBaseline) from one walk over its glyphs, kept up to date
// while the text grows at its end: Extend walks only the entries appended since, so that a text
// built glyph by glyph is walked once in all. The text's state (font, size, spacings, scaling,
// rise), its earlier entries and the positions before them must stay as they were walked;
// whatever else changes the text wants a new walk. The carrier's matrix is read when the
// baseline is asked for. Glyph boxes are not measured.
class GOTextBaselineWalk {
public:
    explicit GOTextBaselineWalk(const GOTextBase& text);

    const GOTextBase& GetText() const { return *mText; }
    // The number of the text's entries walked.
    int32_t GetWalkedEntryCount() const { return mWalkedEntries; }
    // Walks the entries appended to the text since the last walk.
    void Extend();
    // False when the text has no glyph.
    bool GetBaseline(GPointBase<double>& start, GPointBase<double>& end) const;

private:
    // Takes in the glyph the iterator stands on.
    void TakeGlyph();

    const GOTextBase* mText;
    GMatrix mFontMatrix;
    GOTextIterator mIterator;
    // The composite iterator and the Type 0 font of a text written vertically, else null.
    GOCompositeTextIteratorImp* mComposite;
    GOType0FontResource* mType0;
    int32_t mWalkedEntries;
    bool mAny;
    bool mHaveStart;
    bool mLastHasCID;
    GPointBase<double> mFirst;
    GMatrix mFirstMatrix;
    GPointBase<double> mLast;
    GMatrix mLastMatrix;
};
