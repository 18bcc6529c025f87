#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAObjectId.h"

#include <cstdint>

// What a save knows about one indirect object while it writes a file. Copying a record copies
// every field, the reference list included.
struct GASaveInfo {
    // The object's own id until numbering; then its number (generation 0) in the file being
    // written. A merged duplicate holds the id of the object it was merged into.
    GAObjectId mNewId;
    // Position of the first digit of the object's number in the file being written.
    int64_t mOffset = 0;
    // Set when the object is packed into an object stream.
    uint32_t mObjStmNumber = 0;
    uint32_t mObjStmIndex = 0;
    // 0 = not placed yet.
    int32_t mSection = 0;
    int32_t mGroupIndex = 0;
    int32_t mIndexInGroup = 0;
    // The object is a duplicate, or is not to be written at all.
    uint8_t mMerged = 0;
    // Kept through the first pass (empty indirect dictionaries, form fields, annotations).
    uint8_t mFirstPass = 0;
    // Incremental saves: the object is already in the file and stays as it is.
    uint8_t mInFile = 0;
    // Running content hash for finding equal objects.
    uint32_t mHash = 0;
    // The indirect objects the content refers to, in the order met while hashing.
    GTable<GAObjectId> mReferences;
};
