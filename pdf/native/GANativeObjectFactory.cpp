#include "pdf/native/GANativeObjectFactory.h"

#include "core/memory/GAllocator.h"
#include "pdf/objects/GAExLowLevel.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GASimpleException.h"

namespace {

// Every live native factory; the release of shared stream data walks it.
GTable<GANativeObjectFactory*>& LiveFactories() {
    static GTable<GANativeObjectFactory*> factories;
    return factories;
}

[[noreturn]] void NotYetAvailable() {
    throw GAExLowLevelNative(GAException::kGeneral);
}

} // namespace

GANativeObjectFactory::GANativeObjectFactory(GADocImp* doc, GAXRef* xref)
    : GAObjectFactory(doc), mLoadCounter(0), mCallCounter(0), mTrimGuard(1), mCache(5),
      mUseCounts(5), mCompressionOverrides(5), mClonedStreams(5), mClonedIterationCount(0),
      mXRef(xref), mGenerationGuard(1), mXRefStreamIdsKnown(false), mTrailerLoaded(false),
      mSecurityHandler(nullptr), mPendingSet(false), mPendingSecurityHandler(nullptr),
      mSecurityError(0), mWritable(false) {
    Connect(GAllocator::kLowMemoryMessageId);
    LiveFactories().Append(this);
}

GANativeObjectFactory::~GANativeObjectFactory() {
    const int32_t index = LiveFactories().IndexOf(this);
    if (index >= 0)
        LiveFactories().RemoveAt(index);
}

GAArrayImp* GANativeObjectFactory::CreateArray(uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineArray();
    NotYetAvailable();
}

GAArrayIteratorImp* GANativeObjectFactory::CreateArrayIterator(GAArrayImp*, bool) {
    NotYetAvailable();
}

GABoolImp* GANativeObjectFactory::CreateBool(bool value, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineBool(value);
    NotYetAvailable();
}

GADictImp* GANativeObjectFactory::CreateDict(uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineDict();
    NotYetAvailable();
}

GADictIteratorImp* GANativeObjectFactory::CreateDictIterator(GADictImp*) {
    NotYetAvailable();
}

GANameImp* GANativeObjectFactory::CreateName(const GBuffer& bytes, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineName(bytes);
    NotYetAvailable();
}

GANumberImp* GANativeObjectFactory::CreateNumber(double value, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineNumber(value);
    NotYetAvailable();
}

GAStringImp* GANativeObjectFactory::CreateString(const GBuffer& bytes, uint32_t creationKind) {
    if (creationKind == GAObjectImp::kCreateInline)
        return CreateInlineString(bytes);
    NotYetAvailable();
}

GAStreamImp* GANativeObjectFactory::CreateExternalStream(const GADict&, const GPathName&,
                                                         const GTable<GAFilter>&) {
    NotYetAvailable();
}

GAStreamImp* GANativeObjectFactory::CreateStream(const GADict&, GInStream&, bool,
                                                 const GTable<GAFilter>&) {
    NotYetAvailable();
}

GAObject GANativeObjectFactory::FindEquivalentObject(const GAObject&) {
    NotYetAvailable();
}

int64_t GANativeObjectFactory::GetObjectOffset(const GAObjectId&) {
    NotYetAvailable();
}

void GANativeObjectFactory::ReleaseUnusedObjects() {
    NotYetAvailable();
}

GAObject GANativeObjectFactory::ReloadObject(const GAObjectId&) {
    NotYetAvailable();
}

void GANativeObjectFactory::GetRevisionXRefs(GTable<GAXRef*>&) {
    NotYetAvailable();
}

void GANativeObjectFactory::AddUse(const GAObjectId& id) {
    if (id.IsDirect())
        return;
    GAObjectImp* const* object = mCache.Find(id);
    if (!object)
        return;
    if (int32_t* count = mUseCounts.Find(*object))
        ++*count;
}

void GANativeObjectFactory::RemoveUse(const GAObjectId& id) {
    if (id.IsDirect())
        return;
    GAObjectImp* const* object = mCache.Find(id);
    if (!object)
        return;
    if (int32_t* count = mUseCounts.Find(*object))
        --*count;
}

GAObject GANativeObjectFactory::GetObject(const GAObjectId& id) {
    return GAObject::Attach(LoadObject(id));
}

int64_t GANativeObjectFactory::GetObjectOffsetInRevision(const GAObjectId&, int32_t) {
    NotYetAvailable();
}

void GANativeObjectFactory::GetRevisionOffsets(GTable<int64_t>&) {
    NotYetAvailable();
}

GAObjectImp* GANativeObjectFactory::LoadObject(const GAObjectId&) {
    NotYetAvailable();
}

GAObject GANativeObjectFactory::GetObject(uint32_t number, uint16_t generation) {
    GAObjectId id;
    id.mRefWord = number & GAObjectId::kNumberMask;
    id.mGeneration = generation;
    return GetObject(id);
}

bool GANativeObjectFactory::IsLoaded(const GAObjectId& id) const {
    return id.GetNumber() == 0 || mCache.Find(id) != nullptr;
}

int32_t GANativeObjectFactory::GetUseCount(GAObjectImp* object) const {
    const int32_t* count = mUseCounts.Find(object);
    return count ? *count : -1;
}

GADict GANativeObjectFactory::GetTrailer() {
    if (mTrailerLoaded)
        return mTrailer;
    NotYetAvailable();
}

void GANativeObjectFactory::SetPassword(const GBuffer&) {
    NotYetAvailable();
}

void GANativeObjectFactory::OpenSecurity(const GBuffer&) {
    NotYetAvailable();
}

GADict GANativeObjectFactory::GetRoot() {
    NotYetAvailable();
}

GAObject GANativeObjectFactory::GetInfo() {
    NotYetAvailable();
}

GAObject GANativeObjectFactory::GetID() {
    NotYetAvailable();
}

GADict GANativeObjectFactory::GetEncryptDict() {
    NotYetAvailable();
}

GAObject GANativeObjectFactory::GetLinearizationDict() {
    NotYetAvailable();
}

GAStandardSecurityHandler* GANativeObjectFactory::GetSecurityHandlerFor(GAObjectImp*) {
    NotYetAvailable();
}

GAStandardSecurityHandler* GANativeObjectFactory::GetSaveSecurityHandlerFor(GAObjectImp*) {
    if (mPendingSet && !mPendingSecurityHandler)
        return nullptr;
    NotYetAvailable();
}

void GANativeObjectFactory::SetPendingSecurityHandler(GAStandardSecurityHandler*) {
    NotYetAvailable();
}

bool GANativeObjectFactory::NeedsEncryption(GAObjectImp*, GAStandardSecurityHandler*) {
    NotYetAvailable();
}

bool GANativeObjectFactory::IsXRefStreamObject(GAObjectImp*) {
    if (!mXRefStreamIdsKnown)
        NotYetAvailable();
    return false;
}

uint16_t GANativeObjectFactory::GetGenerationOf(uint32_t) {
    if (--mGenerationGuard < 0) {
        ++mGenerationGuard;
        return 0;
    }
    ++mGenerationGuard;
    NotYetAvailable();
}

GAXRef* GANativeObjectFactory::GetRevisionXRef(int32_t) {
    NotYetAvailable();
}

void GANativeObjectFactory::LoadObjectStream(const GAObjectId&) {
    NotYetAvailable();
}

void GANativeObjectFactory::LoadFromObjectStream(const GAObjectId&, const GAObjectId&) {
    NotYetAvailable();
}

bool GANativeObjectFactory::IsCompressed(const GAObjectId&) {
    NotYetAvailable();
}

bool GANativeObjectFactory::IsInXRefStream(const GAObjectId&) {
    NotYetAvailable();
}

void GANativeObjectFactory::SetCompressionOverride(const GAObjectId& id, bool compressed) {
    mCompressionOverrides.Set(id, compressed);
}

void GANativeObjectFactory::ClearCompressionOverrides() {
    mCompressionOverrides.RemoveAll();
}

int32_t GANativeObjectFactory::ObjectStreamCount(int32_t objectCount) {
    return objectCount <= 0 ? 0 : (objectCount - 1) / kObjectsPerStream + 1;
}

GInStream* GANativeObjectFactory::StoreStreamData(const GAObjectId&, const GADict&, GInStream&,
                                                  bool, const GTable<GAFilter>&) {
    NotYetAvailable();
}

GAStreamImp* GANativeObjectFactory::CloneStream(const GAStream&, GACloneStrategy&) {
    NotYetAvailable();
}

void GANativeObjectFactory::FlushStream(GAStreamImp*) {
    NotYetAvailable();
}

void GANativeObjectFactory::TrimCache(bool force) {
    if (--mTrimGuard < 0) {
        ++mTrimGuard;
        return;
    }
    if (++mCallCounter >= kPurgePeriod)
        PurgeUnusedNewObjects();
    if (!force && ++mLoadCounter < kTrimThreshold) {
        ++mTrimGuard;
        return;
    }
    mLoadCounter = 0;
    ++mTrimGuard;
}

bool GANativeObjectFactory::PurgeUnusedNewObjects() {
    mCallCounter = 0;
    return false;
}

void GANativeObjectFactory::DropObject(GAObjectImp*) {
    NotYetAvailable();
}

void GANativeObjectFactory::ReleaseCachedObjects() {}

void GANativeObjectFactory::ReleaseMemory() {}

void GANativeObjectFactory::ReleaseSharedStreams(GADocImp*) {
    ++mClonedIterationCount;
    --mClonedIterationCount;
}

void GANativeObjectFactory::Receive(int32_t, const GEmptyMessage&) {
    ReleaseMemory();
}
