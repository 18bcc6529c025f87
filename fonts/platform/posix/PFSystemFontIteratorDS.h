#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "fonts/management/GFFileIterator.h"

#include <cstdint>
#include <memory>

class GFFolderIterator;

// The fonts installed on this machine: the font folders that fontconfig is configured with,
// each walked to its files. A folder is given once, and a folder that lies inside another
// configured folder is left to the walk of that one, so no file is given twice.
class PFSystemFontIteratorDS : public GFFileIterator {
public:
    PFSystemFontIteratorDS();
    ~PFSystemFontIteratorDS() override;

    bool Next(GPathName& path) override;
    void Rewind() override;

    // The folders this source walks, in fontconfig's order (reads the configuration).
    static GTable<GPathName> GetFontFolders();

private:
    enum : int32_t { kFindFolders = 0, kWalking = 1, kDone = 2 };

    int32_t mState;
    GTable<GPathName> mFolders;
    int32_t mFolderIndex;
    std::unique_ptr<GFFolderIterator> mWalk;
};
