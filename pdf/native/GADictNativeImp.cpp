/*
 * Keeps a PDF dictionary as a table from key names to counted object pointers, and reads, changes,
 * hashes, decrypts and writes it slot by slot. Edits through Put, Remove and RemoveAll call
 * MarkChanged; PutLoaded, which takes values read from the file, does not. Entries hold what was
 * stored, a direct object or a reference, and Get and the iterators follow a reference through
 * ResolveSlot. The table owns one reference on each value, which has to be given up when the entry
 * goes.
 */
#include "pdf/native/GADictNativeImp.h"

#include "core/containers/GTable.h"
#include "core/streams/GOutStream.h"
#include "core/text/GBuffer.h"
#include "pdf/native/GADuplicateHasher.h"
#include "pdf/native/GAKeyPath.h"
#include "pdf/native/GANameNativeImp.h"
#include "pdf/native/GANativeIndirectReference.h"
#include "pdf/objects/GADocImp.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAObjectInlineImp.h"

namespace {

constexpr uint32_t kGADictNativeImpCountFactor = 0x49967BCFu;

// Pops the key path on every way out of a value's decryption.
class KeyPathScope {
public:
    KeyPathScope(const GName& key, bool inSignature) { PushKeyPath(key, inSignature); }
    ~KeyPathScope() { PopKeyPath(); }
    // A copy would pop the path a second time and take off the key of an outer value.
    KeyPathScope(const KeyPathScope&) = delete;
    KeyPathScope& operator=(const KeyPathScope&) = delete;
};

} // namespace

GADictNativeImp::GADictNativeImp() : GAObjectNativeImp(kNoContainer, 0), mIterationCount(0) {}

GADictNativeImp::GADictNativeImp(uint32_t refWord, uint16_t generation)
    : GAObjectNativeImp(refWord, generation), mIterationCount(0) {}

GADictNativeImp::~GADictNativeImp() {
    // Values of an object of the file stay counted as the file has them.
    if (GetNumberBits() != 0 || !mDoc) {
        for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
            UnmarkHeld(mEntries.ValueAt(slot));
            GAObjectInlineImp::ReleaseLater(mEntries.ValueAt(slot));
        }
        return;
    }
    // A dictionary that no indirect object holds leaves the modified flag as it was.
    mDoc->PushModifiedState();
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1))
        RemoveSlot(slot);
    mDoc->PopModifiedState();
}

void GADictNativeImp::Put(const GName& key, const GAObject& value) {
    CheckStillInDocument();
    // Worked out before the old entry goes: a throw here leaves the entries as they were, and
    // stored keeps the object alive when the same value is put again under its key.
    GAObject stored = StoredValueFor(value);
    const int32_t slot = mEntries.FindIndex(key);
    if (slot >= 0)
        RemoveSlot(slot);
    GAObjectImp* object = stored.GetImp();
    // The null object is not stored: putting it amounts to removing the key, though a change is
    // marked even if the key was absent.
    if (!object->IsNullObject()) {
        mEntries.Set(key, object);
        object->AddRef();
        AddUseOf(object);
    }
    MarkChanged();
}

void GADictNativeImp::Remove(const GName& key) {
    CheckStillInDocument();
    const int32_t slot = mEntries.FindIndex(key);
    if (slot < 0)
        return;
    RemoveSlot(slot);
    MarkChanged();
}

// Marks a change even when the dictionary was empty, unlike Remove, which returns early for a
// missing key. Going on from slot + 1 after a removal relies on the table leaving the other
// entries where they are.
void GADictNativeImp::RemoveAll() {
    CheckStillInDocument();
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1))
        RemoveSlot(slot);
    MarkChanged();
}

// A missing key and a reference to a missing object both read as the null object; HasKey tells
// them apart.
GAObject GADictNativeImp::Get(const GName& key) {
    const int32_t slot = mEntries.FindIndex(key);
    if (slot < 0)
        return GAObject::Attach(GetSharedNull());
    return ResolveSlot(slot);
}

bool GADictNativeImp::HasKey(const GName& key) {
    return mEntries.FindIndex(key) >= 0;
}

void GADictNativeImp::PutLoaded(const GName& key, GAObjectImp* value) {
    if (value->IsNullObject()) {
        const int32_t slot = mEntries.FindIndex(key);
        if (slot >= 0) {
            GAObjectImp* old = mEntries.ValueAt(slot);
            mEntries.Remove(key);
            UnmarkHeld(old);
            GAObjectInlineImp::ReleaseLater(old);
        }
        return;
    }
    // Counted before the old value is let go, so that loading the same object again under its key
    // cannot destroy it.
    value->AddRef();
    MarkHeld(value);
    int32_t slot;
    const int32_t home = mEntries.FindSlot(key, slot);
    if (home >= 0) {
        GAObjectImp*& entry = mEntries.ValueAt(slot);
        GAObjectImp* old = entry;
        entry = value;
        UnmarkHeld(old);
        GAObjectInlineImp::ReleaseLater(old);
        return;
    }
    try {
        // For a key not found, FindSlot gives the complement of the place to insert at, which
        // keeps place 0 apart from a hit: -1 stands for place 0, -4 for place 3.
        mEntries.InsertAt(~home, slot, key, value);
    } catch (...) {
        value->Release();
        throw;
    }
}

GAObject GADictNativeImp::ResolveSlot(int32_t slot) {
    GAObjectImp* stored = mEntries.ValueAt(slot);
    if (stored->GetType() != kReference)
        return GAObject::Attach(stored);
    GAObject target = static_cast<GANativeIndirectReference*>(stored)->Resolve();
    if (target.GetImp() == GetSharedNull()) {
        // A missing or free object reads as null from now on; the file is not changed by it.
        GAObjectImp* null = GetSharedNull();
        // The entry needs its own reference on the shared null. The slot stays in use, so open
        // walks keep their place, and HasKey and GetCount still include the key.
        null->AddRef();
        mEntries.ValueAt(slot) = null;
        DropStored(stored);
    }
    return target;
}

void GADictNativeImp::RemoveSlot(int32_t slot) {
    GAObjectImp* old = mEntries.ValueAt(slot);
    mEntries.Remove(mEntries.KeyAt(slot));
    DropStored(old);
}

void GADictNativeImp::ReleaseContents() {
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        // The handle keeps the value alive past RemoveSlot, so that its own contents can be
        // released next.
        const GAObject keep = GAObject::Attach(mEntries.ValueAt(slot));
        RemoveSlot(slot);
        if (GAObjectNativeImp* native = FromObject(keep.GetImp()))
            native->ReleaseContents();
    }
}

void GADictNativeImp::SetReference(uint32_t refWord, uint16_t generation) {
    GAObjectNativeImp::SetReference(refWord, generation);
    // The direct values inside carry the number of the object that contains them, so they have to
    // follow when it changes.
    SetContainerNumber(refWord, generation);
}

bool GADictNativeImp::IsUnshared() {
    if (!GAObjectNativeImp::IsUnshared())
        return false;
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        GAObjectImp* value = mEntries.ValueAt(slot);
        // A reference is not followed to its target, and the null object is shared by nature, so
        // neither counts against the dictionary. Any other value outside the native layer makes
        // the answer false.
        if (value->GetType() == kReference || value->IsNullObject())
            continue;
        GAObjectNativeImp* native = FromObject(value);
        if (!native || !native->IsUnshared())
            return false;
    }
    return true;
}

bool GADictNativeImp::CanSwapOut() {
    if (!GAObjectNativeImp::CanSwapOut())
        return false;
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        GAObjectNativeImp* native = FromObject(mEntries.ValueAt(slot));
        // Values outside the native layer do not stand in the way here, whereas IsUnshared refuses
        // them.
        if (native && !native->CanSwapOut())
            return false;
    }
    return true;
}

void GADictNativeImp::SetDoc(GADocImp* doc) {
    GAObjectNativeImp::SetDoc(doc);
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        if (GAObjectNativeImp* native = FromObject(mEntries.ValueAt(slot)))
            native->SetDoc(doc);
    }
}

void GADictNativeImp::SetContainerNumber(uint32_t refWord, uint16_t generation) {
    if (IsDirect())
        GAObjectNativeImp::SetContainerNumber(refWord, generation);
    SetNumberOfDirectParts(refWord, generation);
}

void GADictNativeImp::AppendDirectParts(GTable<GAObjectNativeImp*>& out) {
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        GAObjectNativeImp* native = FromObject(mEntries.ValueAt(slot));
        if (native && native->GetType() != kReference)
            out.Append(native);
    }
}

void GADictNativeImp::HashInto(GADuplicateHasher& hasher) {
    // The product is unsigned and wraps modulo 2^32; an empty dictionary mixes in 0.
    hasher.Mix(static_cast<uint32_t>(mEntries.Count()) * kGADictNativeImpCountFactor);
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        hasher.Mix(mEntries.KeyAt(slot).Hash());
        HashStored(mEntries.ValueAt(slot), hasher);
    }
}

bool GADictNativeImp::IsSignatureDictionary() {
    // Only what the dictionary holds directly counts: decryption must not load other objects.
    if (mEntries.Find(GName("ByteRange")))
        return true;
    GAObjectImp* const* type = mEntries.Find(GName("Type"));
    if (!type || !*type)
        return false;
    GANameImp* name = (*type)->AsName();
    return name && (name->Equals(GBuffer("Sig")) || name->Equals(GBuffer("DocTimeStamp")));
}

void GADictNativeImp::Decrypt(GAStandardSecurityHandler& handler) {
    const bool signature = IsSignatureDictionary();
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        GAObjectNativeImp* native = FromObject(mEntries.ValueAt(slot));
        if (!native || native->GetType() == kReference)
            continue;
        // The key stays on the path while the value decrypts, so nested direct dictionaries stack
        // theirs: a string under Contents inside V is reached with V, then Contents.
        KeyPathScope scope(mEntries.KeyAt(slot), signature);
        native->Decrypt(handler);
    }
}

// Returns the number of bytes written: 6 for an empty dictionary, 3 for the opening and 3 for the
// end.
int64_t GADictNativeImp::WriteBody(GOutStream& out, const RenumberTable* renumber) {
    int64_t written = out.Write(GBuffer("\r<<"));
    GBuffer key;
    // An enciphered save tells strings where they stand, as reading does, so that a
    // signature's contents stay in clear.
    GAObjectId outputId;
    const bool enciphering = GetWriteCipher(outputId) != nullptr;
    const bool signature = enciphering && IsSignatureDictionary();
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        key = " /";
        GANameNativeImp::AppendNameText(mEntries.KeyAt(slot).Text(), key);
        written += out.Write(key);
        if (enciphering) {
            KeyPathScope scope(mEntries.KeyAt(slot), signature);
            written += WriteStored(mEntries.ValueAt(slot), out, renumber);
        } else {
            written += WriteStored(mEntries.ValueAt(slot), out, renumber);
        }
    }
    written += out.Write(GBuffer("\r>>"));
    return written;
}

int64_t GADictNativeImp::WriteBodyNotingKey(GOutStream& out, const GName& key, int64_t& keyOffset) {
    keyOffset = -1;
    int64_t written = out.Write(GBuffer("\r<<"));
    GBuffer text;
    for (int32_t slot = mEntries.Next(0); slot >= 0; slot = mEntries.Next(slot + 1)) {
        text = " /";
        GANameNativeImp::AppendNameText(mEntries.KeyAt(slot).Text(), text);
        // Taken before the key is written, with 2 for the space and the slash: the first key
        // follows the 3 bytes of the opening, so its text lies at 3 + 2 = 5.
        if (mEntries.KeyAt(slot) == key)
            keyOffset = written + 2;
        written += out.Write(text);
        written += WriteStored(mEntries.ValueAt(slot), out, nullptr);
    }
    written += out.Write(GBuffer("\r>>"));
    return written;
}
