/*
 * Answers questions about an ICC-based colour space by reading its profile stream's dictionary,
 * and turns object-layer failures there into numbered model exceptions. ReadComponentCount is the
 * base for the rest: ranges, value adoption and the fallback alternate all depend on it.
 * ReadRanges may in turn call FindAlternate, which may open the profile itself. The count and the
 * alternate are cached in mutable members only after a successful read, so const methods can fill
 * them and a failed read leaves them unset.
 */
#include "model/resources/GOICCSpace.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GInStream.h"
#include "core/text/GName.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOColorNValue.h"
#include "model/native/GOICCProfileSummary.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAException.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAPartialEquivalenceStrategy.h"
#include "pdf/objects/GAStream.h"

namespace {

constexpr int32_t kGOICCSpaceCouldNotGetComponentCount = 1112009;
constexpr int32_t kCouldNotGetRange = 1112015;
constexpr int32_t kMissingAlternate = 1112022;

// The profile stream's dictionary of an [/ICCBased stream] array; object-layer failures pass.
GADict ProfileDict(const GAObject& space) {
    if (!space.IsValid())
        throw GAExWrongObjectType();
    return GAArray(space).GetStream(1).GetDict();
}

// The "Alternate" of the object when it is an [/ICCBased stream] array, else the null object.
GAObject AlternateOfICCArray(const GAObject& object) {
    // Any object that is not a well-formed ICCBased array, or that fails while being read, ends
    // the chain with a null object. LeadsBackHere uses that as its stop condition, so this helper
    // must not throw for damaged input.
    try {
        if (object.GetType() != GAObjectImp::kArray)
            return GAObject();
        const GAArray array(object);
        if (array.GetCount() < 2 || array.Get(0).GetType() != GAObjectImp::kName ||
            !array.GetName(0).EqualsChars("ICCBased") ||
            array.Get(1).GetType() != GAObjectImp::kStream)
            return GAObject();
        const GAObject next = array.GetStream(1).GetDict().Get(GName("Alternate"));
        return next;
    } catch (const GAException&) {
        return GAObject();
    }
}

} // namespace

GOICCSpace::~GOICCSpace() = default;

const GOObjectKindSet& GOICCSpace::GetKindSet() const {
    static const GOObjectKindSet kinds =
        GOCalibratedColorSpace::GetKindSet() | GOObjectKindSet(kKind);
    return kinds;
}

// The cloning constructor hands on only the base part, so the clone starts with both caches empty
// and reads the count and the alternate from its own object.
GOResource* GOICCSpace::CloneResource(GOCloneStrategy& strategy) const {
    return Registered(new GOICCSpace(*this, strategy));
}

void GOICCSpace::Process(GOVisitor& visitor) {
    VisitAsColorSpace(visitor);
}

int32_t GOICCSpace::ReadComponentCount() const {
    // -1 marks a count not read yet; it cannot clash with a real one, since accepted counts run
    // from 1 to 32. The member is set only after the range check, so a rejected "N" is never
    // remembered.
    if (mComponentCount != -1)
        return mComponentCount;
    int32_t count = 0;
    try {
        count = ProfileDict(GetPDFObject()).GetNumber(GName("N")).GetInt();
    } catch (const GAException&) {
        throw GOSimpleException(kGOICCSpaceCouldNotGetComponentCount);
    }
    if (count < 1 || count > kMaxComponents)
        throw GOSimpleException(kGOICCSpaceCouldNotGetComponentCount);
    mComponentCount = count;
    return count;
}

int32_t GOICCSpace::GetComponentRanges(GTable<double>& ranges) {
    return ReadRanges(ranges);
}

int32_t GOICCSpace::ReadRanges(GTable<double>& ranges) const {
    ranges.RemoveAll();
    try {
        const GAObject range = ProfileDict(GetPDFObject()).Get(GName("Range"));
        // The count decides how many numbers are taken: for N = 3 the loop reads 6 entries, and
        // further entries in the array are ignored.
        const int32_t n = ReadComponentCount();
        if (range.GetType() == GAObjectImp::kArray) {
            const GAArray values(range);
            for (int32_t i = 0; i < 2 * n; ++i)
                ranges.Append(values.GetNumber(i).GetReal());
        } else if (FindAlternate()->GetType() == kLab && n == 3) {
            // The Lab ranges are three pairs: a profile of another count over a Lab alternate
            // keeps one unit pair per component, so that count and ranges agree.
            for (double v : {0.0, 100.0, -128.0, 127.0, -128.0, 127.0})
                ranges.Append(v);
        } else {
            for (int32_t i = 0; i < n; ++i) {
                ranges.Append(0.0);
                ranges.Append(1.0);
            }
        }
        return n;
    } catch (const GAException&) {
        // Pairs read before the failure are dropped, so the caller is not left with a half-filled
        // table.
        ranges.RemoveAll();
        throw GOSimpleException(kCouldNotGetRange);
    }
}

bool GOICCSpace::LeadsBackHere(const GAObject& alternate) const {
    // Objects are compared by identity of their implementation, not by content. Starting with this
    // space's own array, each step is either new and added or already seen. If A names B and B
    // names A, the set holds A, then B, and the third look finds A and answers true. A circle
    // among other spaces, such as B to C to B, is caught too, so the walk ends.
    GSet<GAObjectImp*> seen;
    seen.Add(GetPDFObject().GetImp());
    for (GAObject step = alternate; !step.IsNull(); step = AlternateOfICCArray(step)) {
        if (seen.Contains(step.GetImp()))
            return true;
        seen.Add(step.GetImp());
    }
    return false;
}

GOColorSpaceResource* GOICCSpace::FindAlternate() const {
    if (!mAlternate.IsNull())
        return mAlternate.Get();
    GOColorSpaceResource* found = nullptr;
    const GAObject stated = ProfileDict(GetPDFObject()).Get(GName("Alternate"));
    // The profile header is consulted only when "Alternate" is absent or circular. If the route
    // taken yields no space, the choice falls to the component count, where 1, 3 and 4 have a
    // device space and, for example, 2 raises the exception.
    if (!stated.IsNull() && !LeadsBackHere(stated)) {
        found = GOObjectFactory::Instance()->GetColorSpaceResource(stated, false);
    } else {
        GOICCProfileSummary summary{std::unique_ptr<GInStream>(OpenICCProfileStream())};
        found = summary.CreateAlternateSpace(GetPDFObject());
    }
    if (!found) {
        switch (ReadComponentCount()) {
        case 1:
            found = GOObjectFactory::Instance()->GetDeviceGraySpace();
            break;
        case 3:
            found = GOObjectFactory::Instance()->GetDeviceRGBSpace();
            break;
        case 4:
            found = GOObjectFactory::Instance()->GetDeviceCMYKSpace();
            break;
        default:
            throw GOSimpleException(kMissingAlternate);
        }
    }
    // The member keeps the space alive after this call; the pointer handed out is borrowed from
    // it.
    mAlternate = found;
    return found;
}

// Takes ownership in every case: on a count mismatch the value is destroyed with the parameter and
// the caller gets null. A value of another kind is rebuilt from its components, so a non-null
// result is of kind kN.
std::unique_ptr<GOColorValue> GOICCSpace::AdoptValue(std::unique_ptr<GOColorValue> value) const {
    if (!value)
        return value;
    if (value->GetComponentCount() != ReadComponentCount())
        return nullptr;
    if (value->GetKind() == GOColorValue::kN)
        return value;
    GTable<double> components;
    value->GetComponents(components);
    return std::make_unique<GOColorNValue>(components);
}

std::unique_ptr<GOColorValue> GOICCSpace::CreateDefaultValue() const {
    return std::make_unique<GOColorNValue>(ReadComponentCount());
}

bool GOICCSpace::IsEquivalent(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    return other.GetType() == kICCBased && HasEquivalentDefinition(other);
}

bool GOICCSpace::IsEqual(const GOColorSpaceResource& other) const {
    if (&other == this)
        return true;
    // The cast gives access to the other space's private readers; the type check alone would not.
    const auto* icc = dynamic_cast<const GOICCSpace*>(&other);
    if (other.GetType() != kICCBased || !icc)
        return false;
    if (ReadComponentCount() != icc->ReadComponentCount())
        return false;
    // Effective ranges are compared, not the stored entries. For N = 1, a space without "Range"
    // and one stating 0 and 1 both give the pair (0, 1) and pass. That is why the object
    // comparison below can leave "Range" out.
    GTable<double> mine, theirs;
    ReadRanges(mine);
    icc->ReadRanges(theirs);
    if (mine.GetCount() != theirs.GetCount())
        return false;
    for (int32_t i = 0; i < mine.GetCount(); ++i)
        if (!GComparisonTolerance::IsNearlyEqual(mine[i], theirs[i]))
            return false;
    try {
        GAPartialEquivalenceStrategy strategy;
        for (const char* key : {"Alternate", "Metadata", "Range"})
            strategy.IgnoreKey(GName(key));
        // The ignored keys may stand in one dictionary and be absent from the other, so a
        // difference in the number of entries must not decide the result.
        strategy.SetCompareCounts(false);
        return GetPDFObject().GetImp()->IsEquivalent(other.GetPDFObject(), strategy);
    } catch (const GAException&) {
        return false;
    }
}
