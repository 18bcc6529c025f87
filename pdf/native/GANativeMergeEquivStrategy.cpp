#include "pdf/native/GANativeMergeEquivStrategy.h"

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GNumberFormat.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GANameImp.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"

#include <memory>

namespace {

uint64_t IdKey(const GAObjectImp& object) {
    return (static_cast<uint64_t>(object.GetObjNum() & GAObjectId::kNumberMask) << 16) |
           object.GetGenNum();
}

bool SameStrings(const GAObject& first, const GAObject& second) {
    return GAString(first).GetBytes() == GAString(second).GetBytes();
}

GBuffer NumberText(const GAObject& number) {
    GBuffer text;
    FormatPDFNumber(GANumber(number).GetReal(), text);
    return text;
}

bool SameNumbers(const GAObject& first, const GAObject& second) {
    return NumberText(first) == NumberText(second);
}

bool SameNames(const GAObject& first, const GAObject& second) {
    GBuffer a;
    GBuffer b;
    first->AsName()->GetValue(a);
    second->AsName()->GetValue(b);
    return a == b;
}

bool SameBools(const GAObject& first, const GAObject& second) {
    return GABool(first).GetValue() == GABool(second).GetValue();
}

} // namespace

uint32_t GANativeMergeEquivStrategy::PairKey::Hash() const {
    const uint64_t mixed = mLow * 0x9E3779B97F4A7C15ull ^ mHigh;
    return static_cast<uint32_t>(mixed ^ (mixed >> 32));
}

GANativeMergeEquivStrategy::GANativeMergeEquivStrategy() : mMemo(5), mNesting(0) {}

GANativeMergeEquivStrategy::~GANativeMergeEquivStrategy() = default;

bool GANativeMergeEquivStrategy::MemoPair(const GAObject& first, const GAObject& second,
                                          PairKey& key) {
    if (!GAObjectNativeImp::FromObject(first.GetImp()) ||
        !GAObjectNativeImp::FromObject(second.GetImp()) || !first->IsIndirect() ||
        !second->IsIndirect())
        return false;
    const uint64_t a = IdKey(*first.GetImp());
    const uint64_t b = IdKey(*second.GetImp());
    key = PairKey{a < b ? a : b, a < b ? b : a};
    return true;
}

GANativeMergeEquivStrategy::Outcome
GANativeMergeEquivStrategy::CommonCheck(const GAObject& first, const GAObject& second) {
    if (first.GetImp() == second.GetImp())
        return kEqual;
    if (!second.IsValid() || first->GetType() != second->GetType() ||
        first->GetStorage() != second->GetStorage())
        return kNotEqual;
    PairKey key{};
    if (MemoPair(first, second, key)) {
        if (const int32_t* answer = mMemo.Find(key))
            return *answer == kAnswerEqual ? kEqual : kNotEqual;
    }
    return kCompare;
}

bool GANativeMergeEquivStrategy::CompareLeaf(const GAObject& first, const GAObject& second,
                                             bool (*content)(const GAObject&, const GAObject&)) {
    const Outcome outcome = CommonCheck(first, second);
    if (outcome != kCompare)
        return outcome == kEqual;
    const bool equal = content(first, second);
    PairKey key{};
    if (MemoPair(first, second, key))
        mMemo.Set(key, equal ? kAnswerEqual : kAnswerNotEqual);
    return equal;
}

bool GANativeMergeEquivStrategy::CompareContainer(
    const GAObject& first, const GAObject& second,
    bool (GANativeMergeEquivStrategy::*parts)(const GAObject&, const GAObject&)) {
    const Outcome outcome = CommonCheck(first, second);
    if (outcome != kCompare)
        return outcome == kEqual;
    if (mNesting >= kMaxNesting)
        return false;
    PairKey key{};
    const bool memo = MemoPair(first, second, key);
    if (memo)
        mMemo.Set(key, kAnswerEqual);
    bool equal = false;
    ++mNesting;
    try {
        equal = (this->*parts)(first, second);
    } catch (...) {
        --mNesting;
        if (memo)
            mMemo.Remove(key);
        throw;
    }
    --mNesting;
    if (memo)
        mMemo.Set(key, equal ? kAnswerEqual : kAnswerNotEqual);
    return equal;
}

bool GANativeMergeEquivStrategy::CompareStrings(const GAObject& first, const GAObject& second) {
    return CompareLeaf(first, second, &SameStrings);
}

bool GANativeMergeEquivStrategy::CompareNumbers(const GAObject& first, const GAObject& second) {
    return CompareLeaf(first, second, &SameNumbers);
}

bool GANativeMergeEquivStrategy::CompareNames(const GAObject& first, const GAObject& second) {
    return CompareLeaf(first, second, &SameNames);
}

bool GANativeMergeEquivStrategy::CompareBools(const GAObject& first, const GAObject& second) {
    return CompareLeaf(first, second, &SameBools);
}

bool GANativeMergeEquivStrategy::CompareNulls(const GAObject& first, const GAObject& second) {
    return second.IsValid() && second->GetType() == GAObjectImp::kNull &&
           first->GetStorage() == second->GetStorage();
}

bool GANativeMergeEquivStrategy::CompareDocs(const GAObject&, const GAObject&) {
    return false;
}

bool GANativeMergeEquivStrategy::CompareDicts(const GAObject& first, const GAObject& second) {
    return CompareContainer(first, second, &GANativeMergeEquivStrategy::DictParts);
}

bool GANativeMergeEquivStrategy::CompareArrays(const GAObject& first, const GAObject& second) {
    return CompareContainer(first, second, &GANativeMergeEquivStrategy::ArrayParts);
}

bool GANativeMergeEquivStrategy::CompareStreams(const GAObject& first, const GAObject& second) {
    return CompareContainer(first, second, &GANativeMergeEquivStrategy::StreamParts);
}

bool GANativeMergeEquivStrategy::DictEntryMatches(GADictImp& p, const GName& key,
                                                  const GAObject& value) {
    const GAObject mine = p.Get(key);
    if (!mine.IsValid() || (mine.IsNull() && !p.HasKey(key)))
        return false;
    return value->IsEquivalent(mine, *this);
}

bool GANativeMergeEquivStrategy::DictParts(const GAObject& first, const GAObject& second) {
    GADictImp* p = first->AsDict();
    if (p->GetCount() != second->AsDict()->GetCount())
        return false;
    // File objects are walked by their own slots, which needs no document.
    if (GADictNativeImp* q = dynamic_cast<GADictNativeImp*>(second.GetImp())) {
        for (int32_t slot = q->NextSlot(0); slot >= 0; slot = q->NextSlot(slot + 1)) {
            if (!DictEntryMatches(*p, q->KeyAtSlot(slot), q->ResolveSlot(slot)))
                return false;
        }
        return true;
    }
    GADictIterator it{GADict(second)};
    GName key;
    GAObject value;
    while (it.Next(key, value)) {
        if (!DictEntryMatches(*p, key, value))
            return false;
    }
    return true;
}

bool GANativeMergeEquivStrategy::ArrayParts(const GAObject& first, const GAObject& second) {
    GAArrayImp* a = first->AsArray();
    GAArrayImp* b = second->AsArray();
    const int32_t count = a->GetCount();
    if (count != b->GetCount())
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!a->Get(i)->IsEquivalent(b->Get(i), *this))
            return false;
    }
    return true;
}

bool GANativeMergeEquivStrategy::StreamParts(const GAObject& first, const GAObject& second) {
    const GAStream a(first);
    const GAStream b(second);
    if (!a.GetDict()->IsEquivalent(b.GetDict(), *this))
        return false;
    std::unique_ptr<GInStream> dataA(a.OpenData(false));
    std::unique_ptr<GInStream> dataB(b.OpenData(false));
    return dataA && dataB && dataA->ContentEquals(*dataB);
}
