#pragma once

#include "pdf/objects/GADictIteratorImp.h"

#include <cstdint>

class GADictNativeImp;

// Walks a file-backed dictionary's used slots in order. It counts the dictionary and holds its
// iteration count while it lives.
class GADictIteratorNativeImp : public GADictIteratorImp {
public:
    explicit GADictIteratorNativeImp(GADictNativeImp* dict);
    ~GADictIteratorNativeImp() override;

    bool NextKey(GName& key) override;
    bool NextValue(GAObject& value) override;
    bool Next(GName& key, GAObject& value) override;

private:
    bool Step();

    GADictNativeImp* mDict;
    int32_t mSlot;
};
