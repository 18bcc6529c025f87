#pragma once

#include "fonts/management/GFFileManagerIterator.h"

#include <cstdint>

class GFFileManager;

// Each font of a manager once: for every name and kind, the first record found for it that
// stands for a file reported in the latest scan, given only when that name is the record's
// primary name. Building it scans every source of the manager again to the end.
class GFFileManagerIteratorUnique : public GFFileManagerIterator {
public:
    // The manager must outlive the iterator.
    explicit GFFileManagerIteratorUnique(GFFileManager& manager);
    ~GFFileManagerIteratorUnique() override;

    bool Next() override;
    const GSharedObject<GFFileInfoCached>& Current() const override { return mCurrent; }

private:
    GFFileManager& mManager;
    int32_t mNameSlot; // -1 before the first
    int32_t mTypeSlot; // next slot of that name's kinds to look at
    GSharedObject<GFFileInfoCached> mCurrent;
};
