/*
 * Stores an area and its inks, turning the single ink list in memory into two parallel arrays in
 * the dictionary and back. The index is the only link between a name and its level, so both arrays
 * must be filled and read in step. Comparison for equality respects the inks' order, while the
 * hash, and with it the ordering of two coverages, does not.
 */
#include "report/values/GrValueInkCoverage.h"

#include "core/text/GName.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValueHash.h"
#include "report/values/GrValueTypeNames.h"
#include "report/values/GrValueVisitor.h"

namespace {

const GName kGrValueInkCoverageType("Type");
const GName kArea("Area");
const GName kNames("Names");
const GName kLevels("Levels");

} // namespace

GrValueInkCoverage::~GrValueInkCoverage() = default;

void GrValueInkCoverage::Read(const GAObject& stored) {
    // The old content is dropped before the dictionary is touched, since the loop below only
    // appends and would otherwise add to earlier inks.
    mArea = 0;
    mInks.RemoveAll();
    const GADict dict(stored);
    mArea = dict.GetNumber(kArea).GetReal();
    const GAArray names = dict.GetArray(kNames);
    const GAArray levels = dict.GetArray(kLevels);
    // The names alone set the number of inks; levels beyond that count are ignored.
    const int32_t count = names.GetCount();
    for (int32_t i = 0; i < count; ++i) {
        const double level = levels.GetNumber(i).GetReal();
        mInks.Append(Ink{names.GetString(i).GetText(), level});
    }
}

GAObject GrValueInkCoverage::Write(const GADoc& target) const {
    const GADict dict(target, GAObjectImp::kCreateIndirect);
    dict.Put(kGrValueInkCoverageType, GAName(target, ValueTypeName(kInkCoverage), GAObjectImp::kCreateDirect));
    dict.Put(kArea, GANumber(target, mArea, GAObjectImp::kCreateDirect));
    const GAArray names(target, GAObjectImp::kCreateDirect);
    const GAArray levels(target, GAObjectImp::kCreateDirect);
    // One pass appends to both arrays, which keeps them equally long and aligned as Read expects.
    for (int32_t i = 0; i < mInks.GetCount(); ++i) {
        names.Append(GAString(target, mInks[i].mName, GAObjectImp::kCreateDirect));
        levels.Append(GANumber(target, mInks[i].mLevel, GAObjectImp::kCreateDirect));
    }
    dict.Put(kNames, names);
    dict.Put(kLevels, levels);
    return dict;
}

uint32_t GrValueInkCoverage::Hash() const {
    uint32_t hash = HashDouble(mArea);
    // The xor ties each level to its own name, and the sum makes the order irrelevant. Swapping
    // two inks gives the same hash although Equals then says false, which a hash allows.
    for (int32_t i = 0; i < mInks.GetCount(); ++i)
        hash += mInks[i].mName.Hash() ^ HashDouble(mInks[i].mLevel);
    return hash;
}

bool GrValueInkCoverage::Equals(const GrValue& other) const {
    if (other.GetType() != kInkCoverage)
        return false;
    const GrValueInkCoverage& coverage = static_cast<const GrValueInkCoverage&>(other);
    // Comparing the counts first keeps the index in the loop below valid for both lists.
    if (coverage.mArea != mArea || coverage.mInks.GetCount() != mInks.GetCount())
        return false;
    for (int32_t i = 0; i < mInks.GetCount(); ++i) {
        if (coverage.mInks[i].mName != mInks[i].mName ||
            coverage.mInks[i].mLevel != mInks[i].mLevel)
            return false;
    }
    return true;
}

bool GrValueInkCoverage::Less(const GrValue& other) const {
    if (other.GetType() != kInkCoverage)
        return KindLess(other);
    // The order is by hash and says nothing about area or coverage. Two unequal values with the
    // same hash, such as the same inks in another order, are neither less than the other.
    return Hash() < other.Hash();
}

void GrValueInkCoverage::Accept(GrValueVisitor& visitor) const {
    visitor.VisitInkCoverage(*this);
}
