#include "pdf/native/GANativeIndirectReference.h"

#include "core/containers/GDict.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectFactory.h"

GANativeIndirectReference::GANativeIndirectReference(uint32_t number, uint16_t generation,
                                                     GADocImp* doc)
    : GAObjectNativeImp(number & GAObjectId::kNumberMask, generation) {
    mDoc = doc;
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
    hasher.AddReference(GetContainerId());
}

int64_t GANativeIndirectReference::Write(GOutStream& out, const RenumberTable* renumber) {
    return WriteBody(out, renumber);
}

namespace {

bool sUnlistedAsNull = false;

} // namespace

GANativeIndirectReference::UnlistedAsNullScope::UnlistedAsNullScope() : mOuter(sUnlistedAsNull) {
    sUnlistedAsNull = true;
}

GANativeIndirectReference::UnlistedAsNullScope::~UnlistedAsNullScope() {
    sUnlistedAsNull = mOuter;
}

int64_t GANativeIndirectReference::WriteBody(GOutStream& out, const RenumberTable* renumber) {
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
    GAObject target = GetFactory()->GetObject(GetContainerId());
    if (!target.IsValid())
        return GAObject::Attach(GetSharedNull());
    return target;
}

GAObject GANativeIndirectReference::CopyToDoc(uint32_t creationKind, const GADoc& target,
                                              GSet<GAObjectImp*>* visited) {
    return Resolve()->CopyToDoc(creationKind, target, visited);
}
