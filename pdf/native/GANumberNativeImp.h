#pragma once

#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GANumberImp.h"

#include <cstdint>

// A file-backed number; integers are stored as doubles too.
class GANumberNativeImp : public GANumberImp, public GAObjectNativeImp {
public:
    // A direct number in no container and without document, as the parser makes it.
    explicit GANumberNativeImp(double value);
    GANumberNativeImp(uint32_t refWord, uint16_t generation, double value);
    ~GANumberNativeImp() override;

    double GetReal() override { return mValue; }
    // Truncated toward zero; a value outside the 32-bit range (or NaN) gives the smallest one.
    int32_t GetInt() override;
    // Truncated toward zero; a value outside the 64-bit range (or NaN) gives the smallest one.
    int64_t GetLong() override;
    // Whether the value lies within 1e-10 of its 64-bit truncation.
    bool IsInteger() override;
    GAObjectImp* AsObject() override { return this; }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kNumber; }
    GANumberImp* AsNumber() override { return this; }
    void HashInto(GADuplicateHasher& hasher) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;

private:
    double mValue;
};
