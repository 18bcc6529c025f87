#pragma once

#include "core/containers/GTable.h"
#include "report/values/GrValue.h"

#include <cstdint>

// An ordered list of values, each held by one reference. Groupings take the elements one by one.
class GrValueTable : public GrValue {
public:
    GrValueTable() = default;
    ~GrValueTable() override;

    // Appends the values of "Values" (an array), each read with ReadValue.
    void Read(const GAObject& stored) override;
    GAObject Write(const GADoc& target) const override;
    // Independent of the order, like a set's.
    uint32_t Hash() const override;
    // The same elements in the same order.
    bool Equals(const GrValue& other) const override;
    bool Less(const GrValue& other) const override;
    bool IsEquivalent(const GrValue& other) const override;
    int32_t GetType() const override { return kTable; }
    void Accept(GrValueVisitor& visitor) const override;
    // Each element's.
    void KeepCopyIn(const GADoc& target, GACloneStrategy& strategy) override;

    virtual void Append(GrValue* value);

    int32_t GetCount() const { return mElements.GetCount(); }
    GrValue* GetAt(int32_t index) const { return mElements[index].Get(); }

private:
    template <typename Compare>
    bool CompareElements(const GrValue& other, Compare compare) const;

    GTable<GrValueRef> mElements;
};
