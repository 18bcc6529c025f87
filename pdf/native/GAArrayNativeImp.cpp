#include "pdf/native/GAArrayNativeImp.h"

#include "core/containers/GTable.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectInlineImp.h"

namespace {

constexpr uint32_t kCountFactor = 0x49967BCFu;

} // namespace

GAArrayNativeImp::GAArrayNativeImp() : GAObjectNativeImp(kNoContainer, 0) {}

GAArrayNativeImp::GAArrayNativeImp(uint32_t refWord, uint16_t generation)
    : GAObjectNativeImp(refWord, generation) {}

GAArrayNativeImp::~GAArrayNativeImp() {
    // An array that no indirect object holds leaves the document's modified flag as it was.
    // Elements of an object of the file stay counted as the file has them.
    if (GetNumberBits() != 0 || !mDoc) {
        for (int32_t i = mElements.GetCount() - 1; i >= 0; --i) {
            UnmarkHeld(mElements[i]);
            GAObjectInlineImp::ReleaseLater(mElements[i]);
        }
        return;
    }
    mDoc->PushModifiedState();
    while (mElements.GetCount() > 0) {
        GAObjectImp* last = mElements[mElements.GetCount() - 1];
        mElements.RemoveLast();
        DropStored(last);
    }
    mDoc->PopModifiedState();
}

void GAArrayNativeImp::Put(int32_t index, const GAObject& object) {
    CheckStillInDocument();
    if (index < 0)
        return;
    GAObject stored = StoredValueFor(object);
    // The handles pad before they put; an index beyond the end is padded here too rather than
    // written outside the table.
    while (index > mElements.GetCount())
        AppendLoaded(GetSharedNull());
    GAObjectImp* value = stored.GetImp();
    AddUseOf(value);
    value->AddRef();
    if (index == mElements.GetCount()) {
        mElements.Append(value);
    } else {
        GAObjectImp* old = mElements[index];
        mElements[index] = value;
        DropStored(old);
    }
    MarkChanged();
}

void GAArrayNativeImp::Insert(int32_t index, const GAObject& object) {
    CheckStillInDocument();
    if (index < 0 || index > mElements.GetCount())
        return;
    GAObject stored = StoredValueFor(object);
    GAObjectImp* value = stored.GetImp();
    AddUseOf(value);
    mElements.InsertAt(index, value);
    value->AddRef();
    MarkChanged();
}

void GAArrayNativeImp::Append(const GAObject& object) {
    Insert(mElements.GetCount(), object);
}

void GAArrayNativeImp::Remove(const GAObject& object) {
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        if (Get(i).GetImp() == object.GetImp()) {
            RemoveAt(i);
            return;
        }
    }
}

void GAArrayNativeImp::RemoveAt(int32_t index) {
    CheckStillInDocument();
    if (index < 0 || index >= mElements.GetCount())
        return;
    GAObjectImp* old = mElements[index];
    mElements.RemoveAt(index);
    DropStored(old);
    MarkChanged();
}

void GAArrayNativeImp::RemoveAll() {
    CheckStillInDocument();
    while (mElements.GetCount() > 0) {
        GAObjectImp* last = mElements[mElements.GetCount() - 1];
        mElements.RemoveLast();
        DropStored(last);
    }
    MarkChanged();
}

GAObject GAArrayNativeImp::Get(int32_t index) {
    return Resolve(index, false);
}

GAObject GAArrayNativeImp::Resolve(int32_t index, bool markChanged) {
    if (index < 0 || index >= mElements.GetCount())
        return GAObject::Attach(GetSharedNull());
    GAObjectImp* stored = mElements[index];
    if (stored->GetType() != kReference)
        return GAObject::Attach(stored);
    GAObject target = static_cast<GANativeIndirectReference*>(stored)->Resolve();
    if (target.GetImp() == GetSharedNull()) {
        // A missing or free object reads as null from now on.
        GAObjectImp* null = GetSharedNull();
        null->AddRef();
        mElements[index] = null;
        DropStored(stored);
        if (markChanged)
            MarkChanged();
    }
    return target;
}

void GAArrayNativeImp::AppendLoaded(GAObjectImp* value) {
    mElements.Append(value);
    value->AddRef();
    MarkHeld(value);
}

void GAArrayNativeImp::ReleaseContents() {
    while (mElements.GetCount() > 0) {
        GAObjectImp* last = mElements[mElements.GetCount() - 1];
        mElements.RemoveLast();
        const GAObject keep = GAObject::Attach(last);
        DropStored(last);
        if (GAObjectNativeImp* native = FromObject(last))
            native->ReleaseContents();
    }
}

void GAArrayNativeImp::SetReference(uint32_t refWord, uint16_t generation) {
    GAObjectNativeImp::SetReference(refWord, generation);
    SetContainerNumber(refWord, generation);
}

bool GAArrayNativeImp::IsUnshared() {
    if (!GAObjectNativeImp::IsUnshared())
        return false;
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        GAObjectImp* element = mElements[i];
        if (element->GetType() == kReference || element->IsNullObject())
            continue;
        GAObjectNativeImp* native = FromObject(element);
        if (!native || !native->IsUnshared())
            return false;
    }
    return true;
}

bool GAArrayNativeImp::CanSwapOut() {
    if (!GAObjectNativeImp::CanSwapOut())
        return false;
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        GAObjectNativeImp* native = FromObject(mElements[i]);
        if (native && !native->CanSwapOut())
            return false;
    }
    return true;
}

void GAArrayNativeImp::SetDoc(GADocImp* doc) {
    GAObjectNativeImp::SetDoc(doc);
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        if (GAObjectNativeImp* native = FromObject(mElements[i]))
            native->SetDoc(doc);
    }
}

void GAArrayNativeImp::SetContainerNumber(uint32_t refWord, uint16_t generation) {
    if (IsDirect())
        GAObjectNativeImp::SetContainerNumber(refWord, generation);
    SetNumberOfDirectParts(refWord, generation);
}

void GAArrayNativeImp::AppendDirectParts(GTable<GAObjectNativeImp*>& out) {
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        GAObjectNativeImp* native = FromObject(mElements[i]);
        if (native && native->GetType() != kReference)
            out.Append(native);
    }
}

void GAArrayNativeImp::HashInto(GADuplicateHasher& hasher) {
    hasher.Mix(static_cast<uint32_t>(mElements.GetCount()) * kCountFactor);
    for (int32_t i = 0; i < mElements.GetCount(); ++i)
        HashStored(mElements[i], hasher);
}

void GAArrayNativeImp::Decrypt(GAStandardSecurityHandler& handler) {
    for (int32_t i = 0; i < mElements.GetCount(); ++i) {
        GAObjectNativeImp* native = FromObject(mElements[i]);
        if (native && native->GetType() != kReference)
            native->Decrypt(handler);
    }
}

int64_t GAArrayNativeImp::WriteBody(GOutStream& out, const RenumberTable* renumber) {
    int64_t written = out.Write(GBuffer("\r["));
    for (int32_t i = 0; i < mElements.GetCount(); ++i)
        written += WriteStored(mElements[i], out, renumber);
    written += out.Write(GBuffer("\r]"));
    return written;
}
