/*
 * Answers what part of a band an object with a given clip may paint, by intersecting the clip's
 * coverage with the top of a stack. GetClipCoverage tries the pair cached for the present depth,
 * then the clip made current last, and only then runs a GprClipAnalyzer, which hands back its
 * result through SetCurrent. The stack depth is the index into the cache, so pushes and pops have
 * to be balanced.
 */
#include "graphics/render/GprClipManager.h"

#include "graphics/render/GprClipAnalyzer.h"
#include "graphics/render/GprRenderLimits.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "model/elements/GOClippingObject.h"

GprClipManager::GprClipManager(const GMatrix& deviceMatrix, const GRectBase<int32_t>& band,
                               const uint8_t* options, int32_t antiAliasing,
                               GprRenderLimits* limits)
    : mDeviceMatrix(deviceMatrix),
      mBand(band), mOptions{options ? options[0] : uint8_t(0), options ? options[1] : uint8_t(0)},
      mAntiAliasing(antiAliasing), mLimits(limits) {
    // A null placeholder keeps the depth at 1, as if the band had been made; GetStackTop fills it
    // in.
    if (sWholeBandDeferred) {
        mStack.Append(Coverage());
        mWholeBandPending = true;
        return;
    }
    Coverage whole = NewCoverage();
    GprRectToScanlines(band, band, *whole);
    mStack.Append(whole);
}

bool GprClipManager::sWholeBandDeferred = true;

// The constructor reads the flag, so managers already made keep their state.
void GprClipManager::SetWholeBandDeferred(bool on) {
    sWholeBandDeferred = on;
}

bool GprClipManager::IsWholeBandDeferred() {
    return sWholeBandDeferred;
}

// Const because GetStackTop calls it; it changes only mutable members.
void GprClipManager::MakeWholeBand() const {
    Coverage whole = NewCoverage();
    GprRectToScanlines(mBand, mBand, *whole);
    mStack[0] = whole;
    mWholeBandPending = false;
}

GprClipManager::~GprClipManager() {
    mSpare = Coverage();
    mCache.RemoveAll();
    mStack.RemoveAll();
    mCurrentCoverage = Coverage();
    mCurrentClip = Clip();
}

void GprClipManager::CountClipVertices(int64_t vertices) {
    if (mLimits)
        mLimits->CountPathVertices(vertices);
}

GprClipManager::Coverage GprClipManager::NewCoverage() const {
    return Coverage(new GprScanlines(mAntiAliasing != 0));
}

void GprClipManager::GetClipCoverage(GOClippingObject* clip, Coverage& coverage) {
    if (!clip) {
        coverage = GetStackTop();
        return;
    }
    const int32_t depth = mStack.GetCount();
    // The counts must match for the pair to belong to this depth. After a push from depth 2 to 3
    // the cache still holds 2 pairs and misses; after the pop the pair of depth 2 is valid again.
    if (mCache.GetCount() == depth && depth > 0 && mCache[depth - 1].clip.Get() == clip) {
        coverage = mCache[depth - 1].coverage;
        return;
    }
    Coverage clipCoverage = GetCoverageIfCurrent(clip);
    if (clipCoverage.IsNull()) {
        GprClipAnalyzer analyzer(*this, mAntiAliasing);
        clip->Process(analyzer);
        clipCoverage = GetCoverageIfCurrent(clip);
    }
    // If the walk did not leave this clip current, the result stays empty and nothing may be
    // painted.
    Coverage result = NewCoverage();
    if (!clipCoverage.IsNull())
        GprScanlines::Intersect(*GetStackTop(), *clipCoverage, *result);
    coverage = result;
    // Depths at which no clip was asked for get empty pairs, so that index depth - 1 exists.
    while (mCache.GetCount() < depth)
        mCache.Append(CachePair());
    mCache[depth - 1].clip = Clip(clip);
    mCache[depth - 1].coverage = result;
}

void GprClipManager::PushCoverage(const Coverage& coverage) {
    mStack.Append(coverage);
}

int32_t GprClipManager::PopCoverage() {
    if (mStack.GetCount() > 0)
        mStack.RemoveAt(mStack.GetCount() - 1);
    // Without a bottom entry there is no placeholder left to fill.
    if (mStack.GetCount() == 0)
        mWholeBandPending = false;
    // The pairs dropped were intersected with coverages no longer on the stack.
    while (mCache.GetCount() > mStack.GetCount())
        mCache.RemoveAt(mCache.GetCount() - 1);
    return mStack.GetCount();
}

void GprClipManager::SetCurrent(GOClippingObject* clip, const Coverage& coverage) {
    mCurrentClip = Clip(clip);
    // The replaced coverage is kept for reuse only if the slot is free, and has to be saved before
    // the assignment below.
    if (mSpare.IsNull())
        mSpare = mCurrentCoverage;
    mCurrentCoverage = coverage;
}

GprClipManager::Coverage GprClipManager::GetCoverageIfCurrent(const GOClippingObject* clip) const {
    if (clip && mCurrentClip.Get() == clip)
        return mCurrentCoverage;
    return Coverage();
}

GprClipManager::Coverage GprClipManager::TakeSpare() {
    if (mSpare.IsNull())
        return NewCoverage();
    Coverage spare = mSpare;
    // The slot is emptied so that a second call cannot hand out a coverage already in use.
    mSpare = Coverage();
    return spare;
}
