#pragma once

#include "core/containers/GTableIterator.h"
#include "pdf/objects/GAArrayIteratorImp.h"
#include "pdf/objects/GAObject.h"

#include <cstdint>

class GAArrayNativeImp;

// A live walk over a file-backed array: removals while it runs shift it so that no element is
// skipped or repeated. It counts the array, so the array outlives it.
class GAArrayIteratorNativeImp : public GAArrayIteratorImp {
public:
    GAArrayIteratorNativeImp(GAArrayNativeImp* array, bool reverse);
    ~GAArrayIteratorNativeImp() override;

    bool Next(GAObject& element) override;
    int32_t GetIndex() override;

private:
    // Declared before the table iterator, so that the array is let go after the iterator has
    // left its table.
    GAObject mHold;
    GAArrayNativeImp* mArray;
    GTableIterator mIterator;
};
