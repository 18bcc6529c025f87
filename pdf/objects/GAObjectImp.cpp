#include "pdf/objects/GAObjectImp.h"

#include "core/streams/GInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GNumberFormat.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GABoolImp.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GAEquivalenceStrategy.h"
#include "pdf/objects/GAHashingStrategy.h"
#include "pdf/objects/GANameImp.h"
#include "pdf/objects/GANumberImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectCloner.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAStringImp.h"
#include "pdf/objects/GAWalkEntry.h"

#include <memory>

GAObjectImp* GAObjectImp::sSharedNull = nullptr;

GAObjectImp::~GAObjectImp() = default;

// Cloning, walking, comparing and hashing are one protocol for every kind and storage, so
// file-backed kinds share them.
GAObject GAObjectImp::Clone(GACloneStrategy& strategy, const GADoc& target) {
    return GAObjectCloner::Clone(this, strategy, target);
}

bool GAObjectImp::IsEquivalent(const GAObject& other, GAEquivalenceStrategy& strategy) {
    const GAObject self = GAObject::Attach(this);
    switch (GetType()) {
    case kNull:
        return strategy.CompareNulls(self, other);
    case kBool:
        return strategy.CompareBools(self, other);
    case kNumber:
        return strategy.CompareNumbers(self, other);
    case kName:
        return strategy.CompareNames(self, other);
    case kString:
        return strategy.CompareStrings(self, other);
    case kArray:
        return strategy.CompareArrays(self, other);
    case kDict:
        return strategy.CompareDicts(self, other);
    case kStream:
        return strategy.CompareStreams(self, other);
    case kDoc:
        return strategy.CompareDocs(self, other);
    default:
        return false;
    }
}

namespace {

constexpr uint32_t kGAObjectImpCountFactor = 1234598863u;
constexpr uint32_t kIndexFactor = 1500450271u;
constexpr uint32_t kTrueHash = 1685418991u;
constexpr uint32_t kFalseHash = 78634973u;
constexpr uint32_t kNullHash = 1000001537u;
constexpr uint32_t kHexStringMark = 862425349u;
constexpr int32_t kStreamHashBytes = 1024;

// Lowers the strategy's depth for a container's children and restores it on every way out.
class DepthStep {
public:
    explicit DepthStep(GAHashingStrategy& strategy)
        : mStrategy(strategy), mSaved(strategy.GetRemainingDepth()) {
        mStrategy.SetRemainingDepth(mSaved - 1);
    }
    ~DepthStep() { mStrategy.SetRemainingDepth(mSaved); }
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;
    bool ChildrenCount() const { return mStrategy.GetRemainingDepth() >= 0; }

private:
    GAHashingStrategy& mStrategy;
    int32_t mSaved;
};

uint32_t HashNumber(GANumberImp* number) {
    GBuffer text;
    const double value = number->GetReal();
    if (number->IsInteger())
        text = GBuffer(static_cast<long long>(number->GetLong()));
    else if (value > -0.1 && value < 0.1)
        FormatPDFNumber(value, text);
    else
        text.SetDouble(value);
    return text.Hash();
}

uint32_t HashStreamData(GAObjectImp* stream) {
    std::unique_ptr<GInStream> data(GAStream(GAObject::Attach(stream)).OpenData(false));
    GBuffer head;
    data->ReadPrefix(head, kStreamHashBytes);
    return head.IsEmpty() ? 0 : head.Hash();
}

} // namespace

uint32_t GAObjectImp::Hash(GAHashingStrategy& strategy) {
    switch (GetType()) {
    case kNull:
        return kNullHash;
    case kBool:
        return AsBool()->GetValue() ? kTrueHash : kFalseHash;
    case kNumber:
        return HashNumber(AsNumber());
    case kName: {
        GBuffer bytes;
        AsName()->GetValue(bytes);
        return bytes.Hash();
    }
    case kString: {
        GBuffer bytes;
        AsString()->GetBytes(bytes);
        return bytes.Hash() ^ (AsString()->IsWriteAsHex() ? kHexStringMark : 0u);
    }
    case kArray: {
        GAArrayImp* array = AsArray();
        const int32_t count = array->GetCount();
        uint32_t h = static_cast<uint32_t>(count) * kGAObjectImpCountFactor;
        const DepthStep step(strategy);
        if (step.ChildrenCount()) {
            for (int32_t i = 0; i < count; ++i)
                h += strategy.Hash(array->Get(i)) ^ (static_cast<uint32_t>(i) * kIndexFactor);
        }
        return h;
    }
    case kDict: {
        const GAObject self = GAObject::Attach(this);
        uint32_t h = static_cast<uint32_t>(AsDict()->GetCount()) * kGAObjectImpCountFactor;
        const DepthStep step(strategy);
        if (step.ChildrenCount()) {
            GADictIterator it{GADict(self)};
            GName key;
            GAObject value;
            while (it.Next(key, value))
                h += key.Hash() ^ strategy.Hash(value);
        }
        return h;
    }
    case kStream: {
        const DepthStep step(strategy);
        return step.ChildrenCount() ? HashStreamData(this) : 0u;
    }
    default:
        return 0;
    }
}

void GAObjectImp::PushWalkEntries(GTable<GAWalkEntry>& stack) {
    GAWalkEntry::PushEntries(this, stack);
}

GAArrayImp* GAObjectImp::AsArray() {
    return nullptr;
}
GABoolImp* GAObjectImp::AsBool() {
    return nullptr;
}
GADictImp* GAObjectImp::AsDict() {
    return nullptr;
}
GADocImp* GAObjectImp::AsDoc() {
    return nullptr;
}
GANameImp* GAObjectImp::AsName() {
    return nullptr;
}
GANullImp* GAObjectImp::AsNull() {
    return nullptr;
}
GANumberImp* GAObjectImp::AsNumber() {
    return nullptr;
}
GAStreamImp* GAObjectImp::AsStream() {
    return nullptr;
}
GAStringImp* GAObjectImp::AsString() {
    return nullptr;
}

void GAObjectImp::SetSharedNull(GAObjectImp* object) {
    if (object)
        object->AddRef();
    GAObjectImp* old = sSharedNull;
    sSharedNull = object;
    if (old)
        old->Release();
}
