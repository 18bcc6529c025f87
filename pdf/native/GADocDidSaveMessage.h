#pragma once

#include "pdf/objects/GADoc.h"

// Sent (signal 706) when a save of the document ended well: what was derived from its objects
// can be trusted again.
struct GADocDidSaveMessage {
    GADoc mDoc;
};
