#pragma once

#include "core/memory/GSharedObject.h"
#include "fonts/management/GFFileInfoCached.h"

// An enumeration over the records of one file manager.
class GFFileManagerIterator {
public:
    GFFileManagerIterator() = default;
    GFFileManagerIterator(const GFFileManagerIterator&) = delete;
    GFFileManagerIterator& operator=(const GFFileManagerIterator&) = delete;
    virtual ~GFFileManagerIterator();

    // Moves to the next record; false at the end.
    virtual bool Next() = 0;
    // The record moved to by the last successful Next.
    virtual const GSharedObject<GFFileInfoCached>& Current() const = 0;
};
