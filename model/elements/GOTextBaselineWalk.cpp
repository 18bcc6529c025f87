/*
 * Walks a text's glyphs and keeps only the first and last baseline points, each with the glyph
 * matrix it was measured under. The constructor and Extend feed glyphs one at a time to TakeGlyph,
 * and GetBaseline maps the two kept points out to the carrier's space. Vertical text takes its
 * points from the Type 0 font's vertical metrics, all other text from the glyph width.
 */
#include "model/elements/GOTextBaselineWalk.h"

#include "model/elements/GOTextBase.h"
#include "model/elements/GOType0FontResource.h"
#include "model/native/GOCompositeTextIteratorImp.h"
#include "model/native/GOGlyphRun.h"
#include "model/native/GOTextIteratorImp.h"

namespace {

// Row-vector form, so mE and mF are the translation: with mA 2, mC 0 and mE 10, x = 3 gives 16.
GPointBase<double> BaselineWalkMapPoint(const GMatrix& m, double x, double y) {
    return GPointBase<double>(m.mA * x + m.mC * y + m.mE, m.mB * x + m.mD * y + m.mF);
}

} // namespace

GOTextBaselineWalk::GOTextBaselineWalk(const GOTextBase& text)
    : mText(&text), mFontMatrix(text.FontMatrix()), mIterator(text.CreateTextIterator()),
      mComposite(nullptr), mType0(nullptr), mWalkedEntries(text.GetGlyphRun().GetEntryCount()),
      mAny(false), mHaveStart(false), mLastHasCID(false) {
    if (text.IsVertical()) {
        mComposite = dynamic_cast<GOCompositeTextIteratorImp*>(&mIterator.GetImp());
        mType0 = dynamic_cast<GOType0FontResource*>(text.GetFontResource());
        // Both pointers or neither: TakeGlyph tests mComposite alone before it uses mType0.
        if (mComposite == nullptr || mType0 == nullptr) {
            mComposite = nullptr;
            mType0 = nullptr;
        }
    }
    mIterator.GetImp().SetGlyphBoxesWanted(false);
    while (mIterator.Next())
        TakeGlyph();
}

void GOTextBaselineWalk::Extend() {
    const int32_t entries = mText->GetGlyphRun().GetEntryCount();
    if (entries <= mWalkedEntries)
        return;
    // The move carries the iterator implementation by pointer, so mComposite still points into the
    // implementation this walk owns afterwards.
    if (mWalkedEntries == 0) {
        // The first entry of a text sets its start matrix: the walk starts again from it.
        *this = GOTextBaselineWalk(*mText);
        return;
    }
    mWalkedEntries = entries;
    if (!mIterator.GetImp().NextAppended())
        return;
    // NextAppended already stands on the first new glyph, so that glyph is taken before Next is
    // called.
    do
        TakeGlyph();
    while (mIterator.Next());
}

void GOTextBaselineWalk::TakeGlyph() {
    if (mComposite != nullptr) {
        mLastHasCID = mComposite->HasCID();
        // A code without CID has no vertical metrics, so the glyph's origin stands in; mHaveStart
        // stays false so that the first glyph with a CID still replaces the start.
        if (!mLastHasCID) {
            mLast = GPointBase<double>();
            mLastMatrix = mIterator.GetGlyphMatrix();
            if (!mHaveStart) {
                mFirst = mLast;
                mFirstMatrix = mLastMatrix;
            }
            mAny = true;
            return;
        }
        double w1y = 0;
        double vx = 0;
        double vy = 0;
        mType0->GetVerticalMetrics(mComposite->GetCID(), w1y, vx, vy);
        if (!mHaveStart) {
            mFirst = BaselineWalkMapPoint(mFontMatrix, vx, vy);
            mFirstMatrix = mIterator.GetGlyphMatrix();
            mHaveStart = true;
        }
        // With a font matrix scaling by 0.001, vx 500, vy 880 and w1y -1000, the glyph runs from
        // (0.5, 0.88) to (0.5, -0.12).
        mLast = BaselineWalkMapPoint(mFontMatrix, vx, vy + w1y);
        mLastMatrix = mIterator.GetGlyphMatrix();
    } else {
        const GPointBase<double> origin = BaselineWalkMapPoint(mFontMatrix, 0, 0);
        if (!mAny) {
            mFirst = origin;
            mFirstMatrix = mIterator.GetGlyphMatrix();
        }
        // The width is added after the font matrix because it is already per unit of font size,
        // not in glyph units.
        mLast = GPointBase<double>(origin.mX + mIterator.GetGlyphWidth(), origin.mY);
        mLastMatrix = mIterator.GetGlyphMatrix();
    }
    mAny = true;
}

bool GOTextBaselineWalk::GetBaseline(GPointBase<double>& start, GPointBase<double>& end) const {
    if (!mAny)
        return false;
    GPointBase<double> last = mLast;
    GMatrix lastMatrix = mLastMatrix;
    if (mComposite != nullptr && !mLastHasCID && mHaveStart) {
        // The last glyph has no CID: the baseline ends where it starts.
        last = mFirst;
        lastMatrix = mFirstMatrix;
    }
    const GMatrix carrier = mText->GetMatrix();
    start = BaselineWalkMapPoint(mFirstMatrix, mFirst.mX, mFirst.mY);
    start = BaselineWalkMapPoint(carrier, start.mX, start.mY);
    end = BaselineWalkMapPoint(lastMatrix, last.mX, last.mY);
    end = BaselineWalkMapPoint(carrier, end.mX, end.mY);
    return true;
}
