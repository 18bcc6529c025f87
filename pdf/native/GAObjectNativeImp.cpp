#include "pdf/native/GAObjectNativeImp.h"

#include "core/containers/GDict.h"
#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GAArrayNativeImp.h"
#include "pdf/native/GADictNativeImp.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAExLowLevelNative.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAObjectFactory.h"
#include "pdf/objects/GAObjectInlineImp.h"

#include <vector>

namespace {

// One container being copied: its source, its in-memory copy, and the next element index or
// dictionary slot.
struct CopyFrame {
    GAObjectNativeImp* mSource;
    // Keeps the source alive while its frame is open, even when the factory trims its cache.
    GAObject mSourceHandle;
    GAObject mTarget;
    int32_t mPosition;
};

GAObjectNativeImp* AsNativeContainer(GAObjectImp* object) {
    if (!object->AsArray() && !object->AsDict())
        return nullptr;
    return GAObjectNativeImp::FromObject(object);
}

GAObject NewInlineContainerLike(GAObjectImp* source, const GADoc& target) {
    GAObjectFactory* factory = target.GetObjectFactory();
    if (source->AsArray())
        return GAObject::Attach(factory->CreateInlineArray()->AsObject());
    return GAObject::Attach(factory->CreateInlineDict()->AsObject());
}

// Copies a graph of file-backed containers on an explicit stack, so that a long chain of
// references cannot exhaust the call stack. The set holds the containers whose copy is under
// way: meeting one of them again is a cycle, which an in-memory graph cannot hold. An indirect
// object met again after its copy is done is shared, as its references shared it, so that a
// file whose objects refer to each other many times over cannot make the copy grow
// exponentially; a direct container stands in one place and is copied where it is met.
GAObject CopyNativeGraph(GAObjectNativeImp* root, uint32_t creationKind, const GADoc& target,
                         GSet<GAObjectImp*>* visited) {
    GSet<GAObjectImp*> localPath;
    GSet<GAObjectImp*>& onPath = visited ? *visited : localPath;
    const GAObject result = NewInlineContainerLike(root, target);
    if (!onPath.Add(root))
        throw GAExWrongObjectType();
    GDict<GAObjectImp*, GAObject> copies;
    std::vector<CopyFrame> stack;
    stack.push_back(CopyFrame{root, GAObject::Attach(root), result, 0});
    // The sources keyed in copies stay alive, so that no address is reused meanwhile.
    std::vector<GAObject> copiedSources;
    while (!stack.empty()) {
        CopyFrame& frame = stack.back();
        GAObject child;
        GName key;
        bool more = false;
        if (GAArrayImp* array = frame.mSource->AsArray()) {
            if (frame.mPosition < array->GetCount()) {
                child = array->Get(frame.mPosition++);
                more = true;
            }
        } else {
            GADictNativeImp* dict = static_cast<GADictNativeImp*>(frame.mSource->AsDict());
            const int32_t slot = dict->NextSlot(frame.mPosition);
            if (slot >= 0) {
                key = dict->KeyAtSlot(slot);
                child = dict->ResolveSlot(slot);
                frame.mPosition = slot + 1;
                more = true;
            }
        }
        if (!more) {
            onPath.Remove(frame.mSource);
            stack.pop_back();
            continue;
        }
        GAObjectNativeImp* nested = AsNativeContainer(child.GetImp());
        GAObject copy;
        if (nested) {
            if (!onPath.Add(nested))
                throw GAExWrongObjectType();
            if (const GAObject* done = nested->IsIndirect() ? copies.Find(nested) : nullptr) {
                onPath.Remove(nested);
                copy = *done;
                nested = nullptr;
            } else {
                copy = NewInlineContainerLike(nested, target);
                if (nested->IsIndirect()) {
                    copies.Set(nested, copy);
                    copiedSources.push_back(child);
                }
            }
        } else {
            copy = child->CopyToDoc(creationKind, target, visited);
        }
        if (GAArrayImp* targetArray = frame.mTarget->AsArray())
            targetArray->Append(copy);
        else
            frame.mTarget->AsDict()->Put(key, copy);
        if (nested)
            stack.push_back(CopyFrame{nested, child, copy, 0});
    }
    return result;
}

// Whether target is among the direct native containers below root (root included).
bool HoldsDirectly(GAObjectImp* root, GAObjectImp* target) {
    std::vector<GAObjectImp*> pending{root};
    GSet<GAObjectImp*> seen;
    while (!pending.empty()) {
        GAObjectImp* object = pending.back();
        pending.pop_back();
        if (object == target)
            return true;
        GAObjectNativeImp* native = GAObjectNativeImp::FromObject(object);
        if (!native || native->IsIndirect() || !seen.Add(object))
            continue;
        if (object->AsArray()) {
            GAArrayNativeImp* array = static_cast<GAArrayNativeImp*>(object->AsArray());
            for (int32_t i = 0; i < array->GetCount(); ++i)
                pending.push_back(array->GetStored(i));
        } else if (object->AsDict()) {
            GADictNativeImp* dict = static_cast<GADictNativeImp*>(object->AsDict());
            for (int32_t slot = dict->NextSlot(0); slot >= 0; slot = dict->NextSlot(slot + 1))
                pending.push_back(dict->StoredAtSlot(slot));
        }
    }
    return false;
}

// A stream's elements are in its dictionary, which the stream kind handles itself.
bool IsNativeContainer(GAObjectImp* object) {
    return (object->AsArray() || object->AsDict()) && GAObjectNativeImp::FromObject(object);
}

} // namespace

GAObjectNativeImp::GAObjectNativeImp(uint32_t refWord, uint16_t generation)
    : mRefWord(refWord), mGeneration(generation), mHeld(false), mDoc(nullptr) {}

GAObjectNativeImp::~GAObjectNativeImp() = default;

GAObject GAObjectNativeImp::CopyToDoc(uint32_t creationKind, const GADoc& target,
                                      GSet<GAObjectImp*>* visited) {
    // Leaves copy themselves; this serves the containers.
    if (!IsNativeContainer(this))
        throw GAExWrongObjectType();
    return CopyNativeGraph(this, creationKind, target, visited);
}

bool GAObjectNativeImp::IsLoaded() const {
    if (GetNumberBits() == 0)
        return true;
    if (!mDoc)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
    return GetFactory()->IsObjectLoaded(GetContainerId());
}

bool GAObjectNativeImp::IsCompressed() const {
    return GetFactory()->IsObjectCompressed(GetId());
}

bool GAObjectNativeImp::IsInXRefStream() const {
    return GetFactory()->IsObjectInXRefStream(GetId());
}

void GAObjectNativeImp::SetCompressed(bool compressed) {
    if (IsDirect())
        return;
    if (IsCompressed() == compressed && IsInXRefStream() == compressed)
        return;
    GetFactory()->SetCompressionOverride(GetId(), compressed);
    MarkChanged();
}

uint32_t GAObjectNativeImp::GetObjNum() const {
    if (IsDirect())
        throw GAExLowLevelNative(GAException::kDirectObjectHasNoId);
    return GetNumberBits();
}

uint16_t GAObjectNativeImp::GetGenNum() const {
    if (IsDirect())
        throw GAExLowLevelNative(GAException::kDirectObjectHasNoId);
    return mGeneration;
}

GADoc GAObjectNativeImp::GetDoc() const {
    if (!mDoc)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
    return GADoc(mDoc);
}

int32_t GAObjectNativeImp::GetUseCount() const {
    // Containers refer to indirect objects only; a direct object's number bits name its holder,
    // whose count is not its own.
    if (IsDirect())
        return -1;
    return GetFactory()->GetObjectUseCount(GetId());
}

int64_t GAObjectNativeImp::GetFileOffset() const {
    if (IsDirect())
        throw GAExLowLevelNative(GAException::kNoOffsetForDirectObject);
    const int64_t offset = GetFactory()->GetObjectOffset(GetId());
    if (offset < 0)
        throw GAExLowLevelNative(GAException::kNoOffsetForNewObject);
    return offset;
}

GAObject GAObjectNativeImp::ValueForContainer(uint32_t containerWord,
                                              uint16_t containerGeneration) {
    if (IsIndirect())
        return GAObject::Attach(new GANativeIndirectReference(GetNumberBits(), mGeneration, mDoc));
    if (GetNumberBits() != 0 || mHeld)
        throw GAExLowLevelNative(GAException::kDirectObjectHasParent);
    if ((containerWord & GAObjectId::kNumberMask) != 0)
        SetContainerNumber(containerWord, containerGeneration);
    mHeld = true;
    return GAObject::Attach(this);
}

void GAObjectNativeImp::DetachFromContainer() {
    if (!IsDirect())
        return;
    mHeld = false;
    // Containers pass the number on to their direct descendants, which stay in their places.
    SetReference(kNoContainer, 0);
}

void GAObjectNativeImp::MarkHeld(GAObjectImp* value) {
    GAObjectNativeImp* native = FromObject(value);
    if (native && native->IsDirect())
        native->mHeld = true;
}

void GAObjectNativeImp::UnmarkHeld(GAObjectImp* value) {
    if (GAObjectNativeImp* native = FromObject(value))
        native->mHeld = false;
}

void GAObjectNativeImp::ReleaseContents() {}

void GAObjectNativeImp::SetReference(uint32_t refWord, uint16_t generation) {
    mRefWord = refWord;
    mGeneration = generation;
}

void GAObjectNativeImp::MarkChanged() {
    CheckStillInDocument();
    if (IsIndirect()) {
        mRefWord |= GAObjectId::kChangedBit;
    } else if (GetNumberBits() != 0 && mDoc) {
        GAObject holder = GetFactory()->GetObject(GetContainerId());
        GAObjectNativeImp* native = FromObject(holder.GetImp());
        // A holder that is itself direct would send the mark round in a circle.
        if (native && native->IsIndirect())
            native->MarkChanged();
    }
    SetDocModified();
}

bool GAObjectNativeImp::IsUnshared() {
    return GetRefCount() == 1;
}

bool GAObjectNativeImp::CanSwapOut() {
    return !(IsDirect() && GetRefCount() > 1);
}

namespace {

// Per thread: two threads may each save a document of their own, with their own keys.
thread_local const GAStandardSecurityHandler* sWriteCipher = nullptr;
thread_local GAObjectId sWriteCipherId;

} // namespace

GAObjectNativeImp::WriteCipherScope::WriteCipherScope(const GAStandardSecurityHandler* handler,
                                                      const GAObjectId& outputId)
    : mOuterHandler(sWriteCipher), mOuterId(sWriteCipherId) {
    sWriteCipher = handler;
    sWriteCipherId = outputId;
}

GAObjectNativeImp::WriteCipherScope::~WriteCipherScope() {
    sWriteCipher = mOuterHandler;
    sWriteCipherId = mOuterId;
}

const GAStandardSecurityHandler* GAObjectNativeImp::GetWriteCipher(GAObjectId& outputId) {
    outputId = sWriteCipherId;
    return sWriteCipher;
}

int64_t GAObjectNativeImp::Write(GOutStream& out, const RenumberTable* renumber) {
    const bool framed = IsIndirect();
    int64_t written = framed ? WriteFrameHead(out, renumber) : 0;
    written += WriteBody(out, renumber);
    if (framed)
        written += out.Write(GBuffer("\rendobj"));
    return written;
}

void GAObjectNativeImp::SetDoc(GADocImp* doc) {
    if (doc)
        mLeftItsDocument = false;
    else if (mDoc)
        mLeftItsDocument = true;
    mDoc = doc;
}

void GAObjectNativeImp::CheckStillInDocument() const {
    if (mLeftItsDocument)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
}

void GAObjectNativeImp::LeaveDocument() {
    SetDoc(nullptr);
}

void GAObjectNativeImp::SetContainerNumber(uint32_t refWord, uint16_t generation) {
    mRefWord = (mRefWord & ~GAObjectId::kNumberMask) | (refWord & GAObjectId::kNumberMask);
    mGeneration = generation;
}

void GAObjectNativeImp::AppendDirectParts(GTable<GAObjectNativeImp*>&) {}

void GAObjectNativeImp::SetNumberOfDirectParts(uint32_t refWord, uint16_t generation) {
    GTable<GAObjectNativeImp*> pending;
    AppendDirectParts(pending);
    while (pending.GetCount() > 0) {
        GAObjectNativeImp* part = pending[pending.GetCount() - 1];
        pending.RemoveLast();
        // A direct object's parts always carry its number: one that has the number already
        // stands for its whole subtree, so dropping a long chain link by link stays linear.
        if (part->GetNumberBits() == (refWord & GAObjectId::kNumberMask) &&
            part->mGeneration == generation)
            continue;
        part->GAObjectNativeImp::SetContainerNumber(refWord, generation);
        part->AppendDirectParts(pending);
    }
}

void GAObjectNativeImp::Decrypt(GAStandardSecurityHandler&) {}

void GAObjectNativeImp::SetObjectID(uint32_t number, uint16_t generation) {
    SetReference((mRefWord & ~GAObjectId::kNumberMask) | (number & GAObjectId::kNumberMask),
                 generation);
}

GAObjectFactory* GAObjectNativeImp::GetFactory() const {
    GAObjectFactory* factory = mDoc ? mDoc->GetObjectFactory() : nullptr;
    if (!factory)
        throw GAExLowLevelNative(GAException::kNoContainingDocument);
    return factory;
}

GAObjectId GAObjectNativeImp::GetContainerId() const {
    return GAObjectId{mRefWord & GAObjectId::kNumberMask, mGeneration};
}

void GAObjectNativeImp::SetDocModified() {
    if (mDoc) {
        mDoc->SetModified(true);
        mDoc->NoteEdit();
    }
}

int64_t GAObjectNativeImp::WriteFrameHead(GOutStream& out, const RenumberTable* renumber) {
    GAObjectId id = GetId();
    if (renumber) {
        if (const GAObjectId* renumbered = renumber->Find(id))
            id = *renumbered;
    }
    GBuffer head("\r");
    head += GBuffer(static_cast<unsigned>(id.GetNumber()));
    head += " ";
    head += GBuffer(static_cast<unsigned>(id.mGeneration));
    head += " obj";
    return out.Write(head);
}

GAObject GAObjectNativeImp::StoredValueFor(const GAObject& value) {
    GAObjectNativeImp* native = FromObject(value.GetImp());
    if (!native)
        return value;
    // An object of another document would keep that document's pointer after it closed; it
    // has to be moved into this one first.
    if (native->mDoc && mDoc && native->mDoc != mDoc)
        throw GAExWrongObjectType();
    // Direct values of containers in no indirect object keep number 0 and so may stand in
    // more than one container; the number alone cannot rule out a cycle.
    if (native->IsDirect() && IsNativeContainer(native) && HoldsDirectly(native, this))
        throw GAExLowLevelNative(GAException::kDirectObjectHasParent);
    GAObject stored = native->ValueForContainer(mRefWord, mGeneration);
    // A direct object made without a document, as the parser makes them, joins this one.
    if (native->IsDirect() && !native->mDoc && mDoc)
        native->SetDoc(mDoc);
    return stored;
}

namespace {

// A reference that counts as a use of its target. A dangling one names no object: the new object
// that may have its number is not used by it.
const GANativeIndirectReference* CountedReference(GAObjectImp* stored) {
    if (stored->GetType() != GAObjectImp::kReference)
        return nullptr;
    const auto* reference = static_cast<const GANativeIndirectReference*>(stored);
    return reference->IsDangling() ? nullptr : reference;
}

} // namespace

void GAObjectNativeImp::AddUseOf(GAObjectImp* stored) {
    if (!mDoc)
        return;
    if (const GANativeIndirectReference* reference = CountedReference(stored))
        GetFactory()->AddUse(reference->GetContainerId());
}

void GAObjectNativeImp::RemoveUseOf(GAObjectImp* stored) {
    if (!mDoc)
        return;
    if (const GANativeIndirectReference* reference = CountedReference(stored))
        GetFactory()->RemoveUse(reference->GetContainerId());
}

void GAObjectNativeImp::DropStored(GAObjectImp* stored) {
    try {
        RemoveUseOf(stored);
    } catch (...) {
        // The count only matters while the document can still save; losing it must not keep
        // the element from leaving.
    }
    if (GAObjectNativeImp* native = FromObject(stored))
        native->DetachFromContainer();
    GAObjectInlineImp::ReleaseLater(stored);
}

int64_t GAObjectNativeImp::WriteStored(GAObjectImp* stored, GOutStream& out,
                                       const RenumberTable* renumber) {
    if (GAObjectNativeImp* native = FromObject(stored))
        return native->Write(out, renumber);
    if (stored->IsNullObject())
        return out.Write(GBuffer(" null"));
    // An in-memory object has no file text; writing something else would lose data silently.
    throw GAExWrongObjectType();
}

void GAObjectNativeImp::HashStored(GAObjectImp* stored, GADuplicateHasher& hasher) {
    if (GAObjectNativeImp* native = FromObject(stored))
        native->HashInto(hasher);
    else if (stored->IsNullObject())
        hasher.Mix(kNullHash);
    else
        throw GAExWrongObjectType();
}
