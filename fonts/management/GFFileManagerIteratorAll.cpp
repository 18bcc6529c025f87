/*
 * Walks the manager's file index slot by slot and each slot's records by position, stopping after
 * every record that is present and named.
 */
#include "fonts/management/GFFileManagerIteratorAll.h"

#include "fonts/management/GFFileManager.h"

GFFileManagerIteratorAll::GFFileManagerIteratorAll(GFFileManager& manager)
    : mManager(manager), mSlot(-1), mPosition(0) {
    // Restart leaves old records unusable until their files are reported again, so the scan must
    // be finished before Next walks the index.
    mManager.Restart();
    mManager.FinishCache();
    mManager.FinishAll();
    mManager.RefreshChanged();
}

GFFileManagerIteratorAll::~GFFileManagerIteratorAll() = default;

bool GFFileManagerIteratorAll::Next() {
    const GFFileManager::FileIndex& files = mManager.GetFileIndex();
    if (mSlot < 0) {
        mSlot = files.Next(0);
        mPosition = 0;
    }
    while (mSlot >= 0) {
        const GFFileManager::InfoList& list = files.ValueAt(mSlot);
        while (mPosition < list.GetCount()) {
            const GSharedObject<GFFileInfoCached>& info = list[mPosition++];
            if (info->IsPresent() && info->GetNames().GetCount() > 0) {
                mCurrent = info;
                return true;
            }
        }
        mSlot = files.Next(mSlot + 1);
        mPosition = 0;
    }
    // The slot is negative here, so a further call starts again at the first file.
    mCurrent = nullptr;
    return false;
}
