#pragma once

#include "fonts/management/GFFileManagerIterator.h"

#include <cstdint>

class GFFileManager;

// Every record of a manager that stands for a file reported in the latest scan and has a name,
// file by file. Building it scans every source of the manager again to the end.
class GFFileManagerIteratorAll : public GFFileManagerIterator {
public:
    // The manager must outlive the iterator.
    explicit GFFileManagerIteratorAll(GFFileManager& manager);
    ~GFFileManagerIteratorAll() override;

    bool Next() override;
    const GSharedObject<GFFileInfoCached>& Current() const override { return mCurrent; }

private:
    GFFileManager& mManager;
    int32_t mSlot;     // file index slot, -1 before the first
    int32_t mPosition; // in that file's list
    GSharedObject<GFFileInfoCached> mCurrent;
};
