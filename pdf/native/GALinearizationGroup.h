#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// One group of a linearization section: the objects of one page, or all shared objects, in the
// order they are written.
struct GALinearizationGroup {
    // Ids as the object has them in the document (keys of the save-info table), in order.
    GTable<GAObjectId> mIds;
    // Objects stored directly, object streams made for the group included.
    int32_t mPlainCount = 0;
    // Objects to be stored in object streams.
    int32_t mCompressedCount = 0;
    // Object streams the compressed objects need (100 to a stream); fixed when the group closes.
    int32_t mObjStmCount = 0;
    // Numbering reserves the numbers of the group's object streams from here; the streams are
    // made when the section is written, once every object of the file has its number.
    uint32_t mFirstStreamNumber = 0;
    bool mPackPending = false;
};
