/*
 * Tells whether two registrations of one spot colour mean the same ink. Array definitions take
 * precedence: once either entry keeps one, its alternate type and values play no part. The result
 * steers the register, which merges identical entries and records different ones as conflicts.
 */
#include "visitors/output/GOSpotColorEntry.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/streams/GException.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"

#include <algorithm>

namespace {
namespace spotcolorentry {

const double kValueTolerance = 0.001;

bool IsKept(const GAObject& space) {
    return space.IsValid() && space.GetType() == GAObjectImp::kArray;
}

// Element 1 of a Separation array, the colorant name, is left out, since one key can gather
// several spellings. A side that is no array, is shorter than four elements or throws while read
// counts as different.
bool SameDefinition(const GAObject& first, const GAObject& second) {
    if (first.GetType() != GAObjectImp::kArray || second.GetType() != GAObjectImp::kArray)
        return false;
    try {
        const GAArray a(first);
        const GAArray b(second);
        if (a.GetCount() < 4 || b.GetCount() < 4)
            return false;
        for (int32_t index : {0, 2, 3})
            if (!a.Get(index).IsEquivalent(b.Get(index)))
                return false;
        return true;
    } catch (const GException&) {
        return false;
    }
}

} // namespace spotcolorentry
} // namespace

void GOSpotColorEntry::AddFoundName(const GBuffer& name) {
    for (int32_t i = 0; i < mFoundNames.GetCount(); ++i)
        if (mFoundNames[i] == name)
            return;
    mFoundNames.Append(name);
}

GOSpotColorEntry::CompareResult GOSpotColorEntry::Compare(const GOSpotColorEntry& other) const {
    if (spotcolorentry::IsKept(mColorSpace) || spotcolorentry::IsKept(other.mColorSpace))
        return spotcolorentry::SameDefinition(mColorSpace, other.mColorSpace) ? kIdentical
                                                                              : kDifferent;
    if (mAlternateType != other.mAlternateType)
        return kDifferent;
    // Comes after the type check, so differing alternate types still give kDifferent when a "None"
    // colorant is present.
    if (mHasNone || other.mHasNone)
        return kNotComparable;
    // Surplus values are ignored; if one side has no values, equal types alone give kIdentical.
    const int32_t count = std::min(mAlternateValues.GetCount(), other.mAlternateValues.GetCount());
    for (int32_t i = 0; i < count; ++i)
        if (!IsNearlyEqual(mAlternateValues[i], other.mAlternateValues[i],
                           spotcolorentry::kValueTolerance, GComparisonTolerance::GetRelative()))
            return kDifferent;
    return kIdentical;
}
