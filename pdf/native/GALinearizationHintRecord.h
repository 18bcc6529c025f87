#pragma once

#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// A document-level group of objects that the hint stream describes: a generic record (key "O",
// "A", "E", "L" or "I"), an extended one (key "V", "C" or "R", with shared objects) or an
// embedded-file record (no key, with shared objects).
struct GALinearizationHintRecord {
    GName mKey;
    // Document id of the first object placed for the record; meaningful only when mCount > 0.
    GAObjectId mFirst;
    int32_t mCount = 0;
    // Document ids of objects of the first-page or shared sections that the group reaches.
    GTable<GAObjectId> mShared;
};
