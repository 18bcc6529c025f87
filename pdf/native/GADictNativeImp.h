#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GADictImp.h"

#include <cstdint>

// A file-backed dictionary. Values are direct objects or references; reading a reference loads
// its target through the document's factory.
class GADictNativeImp : public GADictImp, public GAObjectNativeImp {
public:
    // A direct dictionary in no container and without document, as the parser makes it.
    GADictNativeImp();
    GADictNativeImp(uint32_t refWord, uint16_t generation);
    ~GADictNativeImp() override;

    void Put(const GName& key, const GAObject& value) override;
    void Remove(const GName& key) override;
    void RemoveAll() override;
    GAObject Get(const GName& key) override;
    bool HasKey(const GName& key) override;
    int32_t GetCount() override { return mEntries.Count(); }
    GAObjectImp* AsObject() override { return this; }
    // Stores a value as read from the file (taking a reference), without any bookkeeping; a null
    // value removes the key.
    void PutLoaded(const GName& key, GAObjectImp* value);

    int32_t GetType() const override { return kDict; }
    GADictImp* AsDict() override { return this; }

    void ReleaseContents() override;
    void SetReference(uint32_t refWord, uint16_t generation) override;
    bool IsUnshared() override;
    bool CanSwapOut() override;
    void SetDoc(GADocImp* doc) override;
    void SetContainerNumber(uint32_t refWord, uint16_t generation) override;
    void AppendDirectParts(GTable<GAObjectNativeImp*>& out) override;
    void HashInto(GADuplicateHasher& hasher) override;
    void Decrypt(GAStandardSecurityHandler& handler) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;
    // The body as WriteBody writes it without renumbering, also telling where the text of key
    // (the byte after its slash) lies, counted from the first byte written; -1 when the
    // dictionary has no such key. Patches in place rely on this position.
    int64_t WriteBodyNotingKey(GOutStream& out, const GName& key, int64_t& keyOffset);

    // Slot-order access: the first used slot at or after index, or -1.
    int32_t NextSlot(int32_t index) const { return mEntries.Next(index); }
    const GName& KeyAtSlot(int32_t slot) const { return mEntries.KeyAt(slot); }
    // The stored value, unresolved.
    GAObjectImp* StoredAtSlot(int32_t slot) const { return mEntries.ValueAt(slot); }
    // Resolves the value of a used slot; a reference to a missing object is replaced by null.
    GAObject ResolveSlot(int32_t slot);

    // Open walks and iterators keep the entries in place.
    void BeginIteration() { ++mIterationCount; }
    void EndIteration() { --mIterationCount; }
    int32_t GetIterationCount() const { return mIterationCount; }

private:
    void DropValue(GAObjectImp* value);
    void RemoveSlot(int32_t slot);
    // A signature or document time-stamp dictionary: ByteRange, or Type Sig or DocTimeStamp.
    bool IsSignatureDictionary();

    GDict<GName, GAObjectImp*> mEntries;
    int32_t mIterationCount;
};
