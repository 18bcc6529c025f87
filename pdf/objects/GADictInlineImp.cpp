#include "pdf/objects/GADictInlineImp.h"

#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"

GADictInlineImp::GADictInlineImp(GAObjectImp* doc) : GAObjectInlineImp(doc), mEntries(5) {}

GADictInlineImp::~GADictInlineImp() {
    ReleaseEntries();
}

void GADictInlineImp::Put(const GName& key, const GAObject& value) {
    GAObjectImp* object = value.GetImp();
    if (object->IsNullObject()) {
        Remove(key);
        return;
    }
    NoteEdit();
    int32_t slot;
    const int32_t home = mEntries.FindSlot(key, slot);
    object->AddRef();
    if (home >= 0) {
        GAObjectImp*& stored = mEntries.ValueAt(slot);
        GAObjectImp* old = stored;
        stored = object;
        ReleaseLater(old);
        return;
    }
    try {
        mEntries.Set(key, object);
    } catch (...) {
        object->Release();
        throw;
    }
}

void GADictInlineImp::Remove(const GName& key) {
    const int32_t slot = mEntries.FindIndex(key);
    if (slot < 0)
        return;
    NoteEdit();
    GAObjectImp* old = mEntries.ValueAt(slot);
    mEntries.Remove(key);
    ReleaseLater(old);
}

void GADictInlineImp::RemoveAll() {
    NoteEdit();
    ReleaseEntries();
}

void GADictInlineImp::ReleaseEntries() {
    for (int32_t i = mEntries.Next(0); i >= 0; i = mEntries.Next(i + 1)) {
        GAObjectImp* old = mEntries.ValueAt(i);
        mEntries.Remove(mEntries.KeyAt(i));
        ReleaseLater(old);
    }
}

GAObject GADictInlineImp::Get(const GName& key) {
    GAObjectImp* const* value = mEntries.Find(key);
    return GAObject::Attach(value ? *value : GetSharedNull());
}

bool GADictInlineImp::HasKey(const GName& key) {
    return mEntries.FindIndex(key) >= 0;
}

GAObject GADictInlineImp::ValueAtSlot(int32_t slot) const {
    return GAObject::Attach(mEntries.ValueAt(slot));
}

GAObject GADictInlineImp::CopyToDoc(uint32_t, const GADoc& target, GSet<GAObjectImp*>* visited) {
    return CopyContainerToDoc(this, target, visited);
}
