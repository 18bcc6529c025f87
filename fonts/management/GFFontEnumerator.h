#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"
#include "fonts/management/GFFileInfoCached.h"

class GFFileManagerIterator;
class GFParsedStreamManager;

// The fonts a chain of parsed-stream managers knows, for the font pickers: the newest file
// manager's first. With unique set, each normalised primary name is given once across the
// whole chain, whatever its kind. Building it scans every file manager of the chain again.
class GFFontEnumerator {
public:
    // The managers must outlive the enumerator.
    GFFontEnumerator(const GFParsedStreamManager& manager, bool unique);
    ~GFFontEnumerator();
    GFFontEnumerator(const GFFontEnumerator&) = delete;
    GFFontEnumerator& operator=(const GFFontEnumerator&) = delete;

    bool Next();
    const GSharedObject<GFFileInfoCached>& Current() const { return mCurrent; }

private:
    void AddIterators(const GFParsedStreamManager& manager);

    GTable<GSmartPtr<GFFileManagerIterator>> mIterators; // a stack: the top is the last
    GSet<GString> mGiven;
    bool mUnique;
    GSharedObject<GFFileInfoCached> mCurrent;
};
