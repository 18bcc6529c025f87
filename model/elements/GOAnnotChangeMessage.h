#pragma once

#include "core/text/GName.h"
#include "pdf/objects/GADict.h"

#include <cstdint>

// The message of the annotation change signals 312 (will change) and 313 (did change): the
// annotation dictionary, the index of its page (-1 without a page) and the key of the entry.
struct GOAnnotChangeMessage {
    GADict mDict;
    int32_t mPageIndex;
    GName mKey;
};
