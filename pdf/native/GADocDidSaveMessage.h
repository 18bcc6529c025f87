#pragma once

#include "pdf/objects/GADoc.h"

#include <cstdint>

// Sent (signal 706) when a save of the document ended well: what was derived from its objects
// can be trusted again. The save entry sends value 0 and flag false.
struct GADocDidSaveMessage {
    GADoc mDoc;
    int32_t mValue = 0;
    bool mFlag = false;
};
