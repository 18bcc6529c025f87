#pragma once

#include "core/containers/GTableIterator.h"
#include "pdf/objects/GAArrayIteratorImp.h"

#include <cstdint>

class GAArrayInlineImp;

// A live iteration of an in-memory array's table: insertions and removals while it runs move
// it along with its elements.
class GAArrayIteratorInlineImp : public GAArrayIteratorImp {
public:
    GAArrayIteratorInlineImp(GAArrayInlineImp* array, bool reverse);
    ~GAArrayIteratorInlineImp() override;

    bool Next(GAObject& element) override;
    int32_t GetIndex() override;

private:
    GAArrayInlineImp* mArray;
    GTableIterator mIterator;
};
