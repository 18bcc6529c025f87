#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAArrayImp.h"
#include "pdf/objects/GAObjectInlineImp.h"

#include <cstdint>

// An in-memory array: a table of counted object parts whose live iterators follow insertions
// and removals.
class GAArrayInlineImp : public GAArrayImp, public GAObjectInlineImp {
public:
    explicit GAArrayInlineImp(GAObjectImp* doc);
    ~GAArrayInlineImp() override;

    void Put(int32_t index, const GAObject& object) override;
    void Insert(int32_t index, const GAObject& object) override;
    void Append(const GAObject& object) override;
    void Remove(const GAObject& object) override;
    void RemoveAt(int32_t index) override;
    void RemoveAll() override;
    int32_t GetCount() override { return mElements.GetCount(); }
    GAObject Get(int32_t index) override;
    GAObjectImp* AsObject() override { return this; }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kArray; }
    GAArrayImp* AsArray() override { return this; }

    GTable<GAObjectImp*>& GetElements() { return mElements; }

private:
    // Drops the references to the elements, without counting an edit.
    void ReleaseElements();
    GTable<GAObjectImp*> mElements;
};
