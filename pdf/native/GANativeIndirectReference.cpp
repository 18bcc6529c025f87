#include "pdf/native/GANativeIndirectReference.h"

#include "core/containers/GDict.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GANativeObjectFactory.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAXRef.h"
#include "pdf/objects/GAXRefOriginal.h"

namespace {

// Per thread: each document is worked on by the thread that owns it, and two threads may each
// save or read a document of their own.
thread_local bool sUnlistedAsNull = false;
// The highest number named by references read from the file; null outside a FileReadScope.
thread_local uint32_t* sFileRead = nullptr;

} // namespace

GANativeIndirectReference::GANativeIndirectReference(uint32_t number, uint16_t generation,
                                                     GADocImp* doc)
    : GAObjectNativeImp(number & GAObjectId::kNumberMask, generation), mOrigin(kMadeHere) {
    mDoc = doc;
    if (sFileRead) {
        mOrigin = kReadUnchecked;
        if (GetNumberBits() > *sFileRead)
            *sFileRead = GetNumberBits();
    }
}

GANativeIndirectReference::~GANativeIndirectReference() = default;

bool GANativeIndirectReference::IsEquivalent(const GAObject&, GAEquivalenceStrategy&) {
    return false;
}

uint32_t GANativeIndirectReference::Hash(GAHashingStrategy& strategy) {
    return Resolve()->Hash(strategy);
}

void GANativeIndirectReference::PushWalkEntries(GTable<GAWalkEntry>&) {}

GAObject GANativeIndirectReference::ValueForContainer(uint32_t, uint16_t) {
    return GAObject::Attach(this);
}

void GANativeIndirectReference::HashInto(GADuplicateHasher& hasher) {
    if (IsDangling())
        hasher.Mix(kNullHash);
    else
        hasher.AddReference(GetContainerId());
}

int64_t GANativeIndirectReference::Write(GOutStream& out, const RenumberTable* renumber) {
    return WriteBody(out, renumber);
}

GANativeIndirectReference::UnlistedAsNullScope::UnlistedAsNullScope() : mOuter(sUnlistedAsNull) {
    sUnlistedAsNull = true;
}

GANativeIndirectReference::UnlistedAsNullScope::~UnlistedAsNullScope() {
    sUnlistedAsNull = mOuter;
}

GANativeIndirectReference::FileReadScope::FileReadScope(uint32_t& highest) : mOuter(sFileRead) {
    sFileRead = &highest;
}

GANativeIndirectReference::FileReadScope::~FileReadScope() {
    sFileRead = mOuter;
}

bool GANativeIndirectReference::IsDangling() const {
    if (mOrigin == kReadUnchecked && mDoc) {
        const auto* factory = dynamic_cast<const GANativeObjectFactory*>(GetFactory());
        GAXRef* xref = factory ? factory->GetXRef() : nullptr;
        GAXRefOriginal* table = xref ? xref->GetOriginal() : nullptr;
        if (!table)
            return false;
        // The file's table as read: what an update adds or frees does not change its answer.
        mOrigin = table->IsInUse(GetContainerId()) ? kReadListed : kReadDangling;
    }
    return mOrigin == kReadDangling;
}

int64_t GANativeIndirectReference::WriteBody(GOutStream& out, const RenumberTable* renumber) {
    // Kept as null wherever it is written: in an update's text or a saved file its number may
    // belong to a new object.
    if (IsDangling())
        return out.Write(GBuffer(" null"));
    GAObjectId id = GetContainerId();
    if (renumber) {
        if (const GAObjectId* renumbered = renumber->Find(id))
            id = *renumbered;
        else if (sUnlistedAsNull)
            return out.Write(GBuffer(" null"));
    }
    const GBuffer space(" ");
    int64_t written = out.Write(space);
    written += out.Write(GBuffer(static_cast<unsigned>(id.GetNumber())));
    written += out.Write(space);
    written += out.Write(GBuffer(static_cast<unsigned>(id.mGeneration)));
    written += out.Write(GBuffer(" R"));
    return written;
}

GAObject GANativeIndirectReference::Resolve() const {
    if (mOrigin != kMadeHere && IsDangling())
        return GAObject::Attach(GetSharedNull());
    GAObject target = GetFactory()->GetObject(GetContainerId());
    if (!target.IsValid())
        return GAObject::Attach(GetSharedNull());
    return target;
}

GAObject GANativeIndirectReference::CopyToDoc(uint32_t creationKind, const GADoc& target,
                                              GSet<GAObjectImp*>* visited) {
    return Resolve()->CopyToDoc(creationKind, target, visited);
}
