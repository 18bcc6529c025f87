#pragma once

#include "core/memory/GSharedObject.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/ink/SpotRenameRecord.h"

#include <map>
#include <vector>

// The findings of a spot-library fix, kept by the colour space they were made on (the new space
// where one replaced the old, else the old space itself), and found again for each object that
// paints: the object's space and the spaces within it are walked once per run, and the records
// met are reported on the object.
class GOVSpotRenameReports {
public:
    using Records = std::vector<SpotRenameRecord>;

    // Replaces what was stored under the space.
    void Store(GOColorSpaceResource& space, const Records& records);
    // The records stored under the space itself; null when there are none.
    const Records* Find(GOColorSpaceResource& space) const;
    // The records of the space and the spaces within it, each record once, in the order met.
    // The walk is made when the space has not been walked yet this run and walk is set (the
    // object took a replacement, or a failure was recorded); without it an unwalked space has
    // nothing to report.
    const Records& ForObject(GOColorSpaceResource* space, bool walk);
    // The run's end: everything stored and walked is forgotten.
    void Clear();

private:
    struct Entry {
        // Held, so that no key outlives its object.
        GSharedObject<GOColorSpaceResource> space;
        Records records;
    };
    // Keyed by the space's PDF object, which every model object over it shares.
    static const void* KeyOf(GOColorSpaceResource& space);

    std::map<const void*, Entry> mBySpace;
    std::map<const void*, Entry> mWalked;
};
