#pragma once

#include "pdf/native/GAObjectNativeImp.h"
#include "pdf/objects/GABoolImp.h"

#include <cstdint>

// A file-backed boolean.
class GABoolNativeImp : public GABoolImp, public GAObjectNativeImp {
public:
    // A direct boolean in no container and without document, as the parser makes it.
    explicit GABoolNativeImp(bool value);
    GABoolNativeImp(uint32_t refWord, uint16_t generation, bool value);
    ~GABoolNativeImp() override;

    bool GetValue() override { return mValue; }
    GAObjectImp* AsObject() override { return this; }

    GAObject CopyToDoc(uint32_t creationKind, const GADoc& target,
                       GSet<GAObjectImp*>* visited) override;
    int32_t GetType() const override { return kBool; }
    GABoolImp* AsBool() override { return this; }
    void HashInto(GADuplicateHasher& hasher) override;
    int64_t WriteBody(GOutStream& out, const RenumberTable* renumber) override;

private:
    bool mValue;
};
