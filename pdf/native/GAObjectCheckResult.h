#pragma once

#include "core/containers/GDict.h"
#include "core/text/GName.h"

#include <cstdint>

// What the repair checker found out about one object.
struct GAObjectCheckResult {
    static constexpr uint32_t kMalformed = 1;
    static constexpr uint32_t kNoEndObj = 2;
    static constexpr uint32_t kNoEndStream = 4;

    // The value of a captured top-level key: integers and reals keep their number, names
    // their interned text; other values keep only their token code.
    struct Value {
        int32_t mCode = 0;
        int64_t mInteger = 0;
        double mReal = 0;
        GName mName;
    };

    int32_t mFirstToken = 0;
    uint32_t mFlags = 0;
    int64_t mObjectEnd = 0;
    // Absolute file offset just after the object's value, when the value was well formed.
    int64_t mValueEnd = 0;
    GDict<GName, Value> mCaptured;
};
