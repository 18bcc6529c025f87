#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"
#include "pdf/objects/GADictImp.h"
#include "pdf/objects/GAObjectInlineImp.h"

#include <cstdint>

// An in-memory dictionary: an open-addressing table keyed by interned names (hashed by the
// name's stored hash, compared by identity) holding one reference to each value. Removal frees
// the slot in place, so walks in progress stay valid.
class GADictInlineImp : public GADictImp, public GAObjectInlineImp {
public:
    explicit GADictInlineImp(GAObjectImp* doc);
    ~GADictInlineImp() override;

    void Put(const GName& key, const GAObject& value) override;
    void Remove(const GName& key) override;
    void RemoveAll() override;
    GAObject Get(const GName& key) override;
    bool HasKey(const GName& key) override;
    int32_t GetCount() override { return mEntries.Count(); }
    GAObjectImp* AsObject() override { return this; }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kDict; }
    GADictImp* AsDict() override { return this; }

    // Slot-order access for walks: the first used slot at or after index, or -1.
    int32_t NextSlot(int32_t index) const { return mEntries.Next(index); }
    const GName& KeyAtSlot(int32_t slot) const { return mEntries.KeyAt(slot); }
    GAObject ValueAtSlot(int32_t slot) const;
    int32_t GetSlotCount() const { return mEntries.SlotCount(); }

private:
    // Drops the references to the entries, without counting an edit.
    void ReleaseEntries();
    GDict<GName, GAObjectImp*> mEntries;
};
