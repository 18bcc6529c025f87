#include "pdf/objects/GADefaultEquivStrategy.h"

#include "core/geometry/GComparisonTolerance.h"
#include "core/streams/GException.h"
#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANameImp.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <cstdint>
#include <memory>

namespace {

const GName kGADefaultEquivStrategyLength("Length");
const GName kInfo("Info");
const GName kRoot("Root");

} // namespace

GADefaultEquivStrategy::Pair::Pair(const GAObject& a, const GAObject& b)
    : mLow(a.GetImp() < b.GetImp() ? a : b), mHigh(a.GetImp() < b.GetImp() ? b : a) {}

uint32_t GADefaultEquivStrategy::Pair::Hash() const {
    const uint64_t low = reinterpret_cast<uintptr_t>(mLow.GetImp());
    const uint64_t high = reinterpret_cast<uintptr_t>(mHigh.GetImp());
    const uint64_t mixed = (low >> 3) * 0x9E3779B97F4A7C15ull ^ (high >> 3);
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

GADefaultEquivStrategy::GADefaultEquivStrategy()
    : mCompareStorage(false), mTopLevel(true), mIgnored(5), mPairs(5),
      mLastFirst(GAObject::Attach(nullptr)), mLastSecond(GAObject::Attach(nullptr)), mNesting(0) {}

GADefaultEquivStrategy::~GADefaultEquivStrategy() = default;

void GADefaultEquivStrategy::GetPath(GBuffer& out) {
    out = GBuffer();
}

void GADefaultEquivStrategy::Reset() {
    mTopLevel = true;
    mLastFirst = GAObject::Attach(nullptr);
    mLastSecond = GAObject::Attach(nullptr);
}

bool GADefaultEquivStrategy::AcceptEntry(const GName&, const GAObject& value) {
    return AcceptValue(value);
}

bool GADefaultEquivStrategy::AcceptValue(const GAObject& value) {
    return !IsIgnored(value);
}

bool GADefaultEquivStrategy::CompareCounts() {
    return true;
}

void GADefaultEquivStrategy::PushKey(const GName&) {}
void GADefaultEquivStrategy::PopKey() {}
void GADefaultEquivStrategy::PushIndex(int32_t) {}
void GADefaultEquivStrategy::PopIndex() {}

void GADefaultEquivStrategy::RecordLast(const GAObject& first, const GAObject& second) {
    mLastFirst = first;
    mLastSecond = second;
}

const bool* GADefaultEquivStrategy::FindPair(const GAObject& first, const GAObject& second) const {
    return mPairs.Find(Pair(first, second));
}

bool GADefaultEquivStrategy::Settle(const GAObject& first, const GAObject& second, int32_t type,
                                    bool& result) {
    RecordLast(first, second);
    if (const bool* known = FindPair(first, second)) {
        result = *known;
        return true;
    }
    // Assuming equality while the comparison runs ends cycles: meeting the pair again answers
    // true. Only pairs that can recur are assumed, as direct objects cannot be met twice.
    const bool indirect = mCompareStorage ? first->IsIndirect() && second->IsIndirect()
                                          : first->IsIndirect() || second->IsIndirect();
    if (mTopLevel || indirect)
        mPairs.Set(Pair(first, second), true);
    mTopLevel = false;
    if (first.GetImp() == second.GetImp()) {
        result = true;
        return true;
    }
    if (second->GetType() != type ||
        (mCompareStorage && first->GetStorage() != second->GetStorage())) {
        result = Answer(first, second, false);
        return true;
    }
    return false;
}

bool GADefaultEquivStrategy::Answer(const GAObject& first, const GAObject& second, bool equal) {
    if (!equal)
        mPairs.Set(Pair(first, second), false);
    return equal;
}

bool GADefaultEquivStrategy::SettleLeaf(const GAObject& first, const GAObject& second, int32_t type,
                                        bool& result) {
    RecordLast(first, second);
    if (first.GetImp() == second.GetImp()) {
        result = true;
        return true;
    }
    if (second->GetType() != type ||
        (mCompareStorage && first->GetStorage() != second->GetStorage())) {
        result = false;
        return true;
    }
    return false;
}

bool GADefaultEquivStrategy::IsIgnored(const GAObject& value) const {
    return mIgnored.Count() != 0 && mIgnored.Find(value.GetImp()) != nullptr;
}

void GADefaultEquivStrategy::AddIgnored(const GAObject& value) {
    mIgnored.Set(value.GetImp(), value);
}

void GADefaultEquivStrategy::RemoveIgnored(const GAObject& value) {
    mIgnored.Remove(value.GetImp());
}

bool GADefaultEquivStrategy::CompareStrings(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (SettleLeaf(first, second, GAObjectImp::kString, result))
        return result;
    return GAString(first).GetBytes() == GAString(second).GetBytes();
}

bool GADefaultEquivStrategy::CompareNumbers(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (SettleLeaf(first, second, GAObjectImp::kNumber, result))
        return result;
    return GComparisonTolerance::IsNearlyEqual(GANumber(first).GetReal(),
                                               GANumber(second).GetReal());
}

bool GADefaultEquivStrategy::CompareNulls(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (SettleLeaf(first, second, GAObjectImp::kNull, result) && result)
        return true;
    // A null object of another storage is still null.
    return second.IsNull();
}

bool GADefaultEquivStrategy::CompareNames(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (SettleLeaf(first, second, GAObjectImp::kName, result))
        return result;
    GBuffer a;
    GBuffer b;
    first->AsName()->GetValue(a);
    second->AsName()->GetValue(b);
    return a == b;
}

bool GADefaultEquivStrategy::CompareBools(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (SettleLeaf(first, second, GAObjectImp::kBool, result))
        return result;
    return GABool(first).GetValue() == GABool(second).GetValue();
}

bool GADefaultEquivStrategy::CompareArrays(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (Settle(first, second, GAObjectImp::kArray, result))
        return result;
    const Nesting nesting(*this);
    if (nesting.TooDeep())
        return Answer(first, second, false);
    GAArrayImp* a = first->AsArray();
    GAArrayImp* b = second->AsArray();
    const int32_t count = a->GetCount();
    if (count != b->GetCount())
        return Answer(first, second, false);
    for (int32_t i = 0; i < count; ++i) {
        const GAObject element = a->Get(i);
        if (!AcceptValue(element))
            continue;
        PushIndex(i);
        const bool equal = element->IsEquivalent(b->Get(i), *this);
        PopIndex();
        if (!equal)
            return Answer(first, second, false);
    }
    return true;
}

bool GADefaultEquivStrategy::CompareDicts(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (Settle(first, second, GAObjectImp::kDict, result))
        return result;
    const Nesting nesting(*this);
    if (nesting.TooDeep())
        return Answer(first, second, false);
    if (CompareCounts() && first->AsDict()->GetCount() != second->AsDict()->GetCount())
        return Answer(first, second, false);
    return Answer(first, second, CompareDictEntries(first, second));
}

bool GADefaultEquivStrategy::CompareDictEntries(const GAObject& first, const GAObject& second) {
    GADictImp* a = first->AsDict();
    GADictImp* b = second->AsDict();
    GName key;
    GAObject value;
    {
        GADictIterator it{GADict(second)};
        while (it.Next(key, value)) {
            if (!AcceptEntry(key, value))
                continue;
            PushKey(key);
            const bool equal = a->HasKey(key) && a->Get(key)->IsEquivalent(value, *this);
            PopKey();
            if (!equal)
                return false;
        }
    }
    if (!CompareCounts()) {
        GADictIterator it{GADict(first)};
        while (it.Next(key, value)) {
            if (AcceptEntry(key, value) && !b->HasKey(key))
                return false;
        }
    }
    return true;
}

bool GADefaultEquivStrategy::CompareStreams(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (Settle(first, second, GAObjectImp::kStream, result))
        return result;
    const Nesting nesting(*this);
    if (nesting.TooDeep())
        return Answer(first, second, false);
    const GAStream a(first);
    const GAStream b(second);
    const GADict dictA = a.GetDict();
    const GADict dictB = b.GetDict();
    // The lengths of the raw data say nothing about the content; ignore them for this step
    // only, and only those not ignored already.
    GAObject lengths[2] = {dictA.Get(kGADefaultEquivStrategyLength), dictB.Get(kGADefaultEquivStrategyLength)};
    bool added[2] = {false, false};
    for (int32_t i = 0; i < 2; ++i) {
        if (!lengths[i].IsNull() && !IsIgnored(lengths[i])) {
            AddIgnored(lengths[i]);
            added[i] = true;
        }
    }
    bool dictsEqual = false;
    try {
        dictsEqual = dictA->IsEquivalent(dictB, *this);
    } catch (...) {
        for (int32_t i = 0; i < 2; ++i) {
            if (added[i])
                RemoveIgnored(lengths[i]);
        }
        throw;
    }
    for (int32_t i = 0; i < 2; ++i) {
        if (added[i])
            RemoveIgnored(lengths[i]);
    }
    if (!dictsEqual)
        return Answer(first, second, false);
    try {
        for (bool decode : {false, true}) {
            std::unique_ptr<GInStream> dataA(a.OpenData(decode));
            std::unique_ptr<GInStream> dataB(b.OpenData(decode));
            if (dataA->ContentEquals(*dataB))
                return true;
        }
    } catch (const GSimpleException&) {
    }
    return Answer(first, second, false);
}

bool GADefaultEquivStrategy::CompareDocs(const GAObject& first, const GAObject& second) {
    bool result = false;
    if (Settle(first, second, GAObjectImp::kDoc, result))
        return result;
    const GADoc a(first);
    const GADoc b(second);
    PushKey(kInfo);
    bool equal = a.GetInfo()->IsEquivalent(b.GetInfo(), *this);
    PopKey();
    if (equal) {
        PushKey(kRoot);
        equal = a.GetRoot()->IsEquivalent(b.GetRoot(), *this);
        PopKey();
    }
    return Answer(first, second, equal);
}
