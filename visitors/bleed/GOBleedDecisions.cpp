/*
 * Keeps, for one page, a code per element and side and folds these into one decision per side,
 * from which the add-bleed run chooses its passes. SetCode is the only place where side decisions
 * change, and it only raises them, so the walk that sets codes must be complete before
 * NeedsExtension and NeedsMirror are asked. Compounds are held by element pointer next to the
 * codes, so lookups work only with the same element objects that were recorded.
 */
#include "visitors/bleed/GOBleedDecisions.h"

#include "graphics/geometry/facade/GpgCompound.h"

#include <cmath>
#include <utility>

namespace bleeddecisions {

const double kMaxOverlap = 0.1;

// An infinite edge in either direction gives an infinite width. Without the test, two infinite
// edges of the same sign would subtract to NaN.
double WidthOf(const GRectBase<double>& rect) {
    if (std::isinf(rect.mX0) || std::isinf(rect.mX1) || std::isinf(rect.mY0) ||
        std::isinf(rect.mY1))
        return HUGE_VAL;
    return rect.mX1 - rect.mX0;
}

} // namespace bleeddecisions

// The flags arrive as left, right, top, bottom but are stored in Side order, so the initialiser
// reorders them. The two orders must not be mixed up when a side is added to a call.
GOBleedDecisions::GOBleedDecisions(bool left, bool right, bool top, bool bottom,
                                   const GRectBase<double>& inner, const GRectBase<double>& bleed,
                                   bool onlyMirror, bool corners, bool allowMirrorText,
                                   bool allowFillWhenMirroring, bool keepOKObjectsInBleedArea)
    : mSides{left, bottom, right, top}, mOnlyMirror(onlyMirror), mCorners(corners),
      mAllowMirrorText(allowMirrorText), mAllowFillWhenMirroring(allowFillWhenMirroring),
      mKeepOKObjectsInBleedArea(keepOKObjectsInBleedArea), mInnerRect(inner), mBleedRect(bleed),
      mEntries(5), mSideDecisions{0, 0, 0, 0} {
    for (auto& codes : mCodes)
        codes.reserve(5);
    // An inner width of 50 gives an overlap of 0.05; a width of 100 or more gives 0.1.
    const double scaled = bleeddecisions::WidthOf(inner) / 1000;
    // A width that is no number takes the upper bound too.
    mOverlap = scaled <= bleeddecisions::kMaxOverlap ? scaled : bleeddecisions::kMaxOverlap;
}

// Defined here because destroying the map's unique_ptr values needs the complete GpgCompound,
// which the header only declares.
GOBleedDecisions::~GOBleedDecisions() = default;

void GOBleedDecisions::SetCode(const GOObject* element, int32_t side, int32_t code) {
    if (!IsSide(side))
        return;
    mCodes[static_cast<size_t>(side)][element] = code;
    // The element keeps its own code 5 or 6 even when the side goes to 7. Replacing a code by a
    // lower one does not lower the side: code 5 and then 2 for one element leaves GetCode at 2 and
    // the side at 5.
    int32_t& decision = mSideDecisions[static_cast<size_t>(side)];
    if (mOnlyMirror && (code == kExtendEdges || code == kExtendShape))
        decision = kMirror;
    else if (code > decision)
        decision = code;
}

int32_t GOBleedDecisions::GetCode(const GOObject* element, int32_t side) const {
    if (!IsSide(side))
        return kInBleedArea;
    const auto& codes = mCodes[static_cast<size_t>(side)];
    const auto found = codes.find(element);
    return found == codes.end() ? kInBleedArea : found->second;
}

bool GOBleedDecisions::HasCodeOnAnySide(const GOObject* element, int32_t code) const {
    for (int32_t side = 0; side < kSideCount; ++side)
        if (GetCode(element, side) == code)
            return true;
    return false;
}

// A side for which no code was set stays at 0, whereas GetCode answers 1 for an element without a
// code.
int32_t GOBleedDecisions::GetSideDecision(int32_t side) const {
    return IsSide(side) ? mSideDecisions[static_cast<size_t>(side)] : kNone;
}

// A side with codes 6 and 7 stands at 7 and asks for no extension here; another side at 5 or 6
// still can. With only mirroring wanted, SetCode never leaves a side at 5 or 6, so this is false.
bool GOBleedDecisions::NeedsExtension() const {
    for (const int32_t decision : mSideDecisions)
        if (decision == kExtendEdges || decision == kExtendShape)
            return true;
    return false;
}

bool GOBleedDecisions::NeedsMirror() const {
    for (const int32_t decision : mSideDecisions)
        if (decision == kMirror)
            return true;
    return false;
}

// Replacing an entry invalidates a pointer that FindEntry gave out earlier for this element.
void GOBleedDecisions::SetEntry(const GOObject* element, std::unique_ptr<GpgCompound> entry) {
    mEntries[element] = std::move(entry);
}

const GpgCompound* GOBleedDecisions::FindEntry(const GOObject* element) const {
    const auto found = mEntries.find(element);
    return found == mEntries.end() ? nullptr : found->second.get();
}

bool GOBleedDecisions::IsBleedSide(int32_t side) const {
    return IsSide(side) && mSides[static_cast<size_t>(side)];
}

// The side is not checked: a value other than 0, 1 or 2 means the top edge, here and in SetEdge.
double GOBleedDecisions::Edge(const GRectBase<double>& rect, int32_t side) {
    switch (side) {
    case kLeft:
        return rect.mX0;
    case kBottom:
        return rect.mY0;
    case kRight:
        return rect.mX1;
    default:
        return rect.mY1;
    }
}

void GOBleedDecisions::SetEdge(GRectBase<double>& rect, int32_t side, double value) {
    switch (side) {
    case kLeft:
        rect.mX0 = value;
        break;
    case kBottom:
        rect.mY0 = value;
        break;
    case kRight:
        rect.mX1 = value;
        break;
    default:
        rect.mY1 = value;
        break;
    }
}
