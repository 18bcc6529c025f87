#pragma once

#include "core/containers/GTable.h"
#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GAArrayImp.h"

#include <cstdint>

// A file-backed array. Elements are direct objects or references; reading a reference loads its
// target through the document's factory.
class GAArrayNativeImp : public GAArrayImp, public GAObjectNativeImp {
public:
    // A direct array in no container and without document, as the parser makes it.
    GAArrayNativeImp();
    GAArrayNativeImp(uint32_t refWord, uint16_t generation);
    ~GAArrayNativeImp() override;

    void Put(int32_t index, const GAObject& object) override;
    void Insert(int32_t index, const GAObject& object) override;
    void Append(const GAObject& object) override;
    void Remove(const GAObject& object) override;
    void RemoveAt(int32_t index) override;
    void RemoveAll() override;
    int32_t GetCount() override { return mElements.GetCount(); }
    GAObject Get(int32_t index) override;
    GAObjectImp* AsObject() override { return this; }
    // Adds an element as read from the file, taking a reference, without any bookkeeping.
    void AppendLoaded(GAObjectImp* value);

    int32_t GetType() const override { return kArray; }
    GAArrayImp* AsArray() override { return this; }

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

    // The stored element, unresolved, for walks that must not load.
    GAObjectImp* GetStored(int32_t index) const { return mElements[index]; }
    GTable<GAObjectImp*>& GetElements() { return mElements; }
    // Resolves a stored element; a reference to a missing object is replaced by null in the
    // table, with a change mark when markChanged is set.
    GAObject Resolve(int32_t index, bool markChanged);

private:
    GAObject StoredValue(const GAObject& object);
    void DropElement(GAObjectImp* element);

    GTable<GAObjectImp*> mElements;
};
