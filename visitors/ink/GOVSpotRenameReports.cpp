/*
 * Keeps rename records in two maps keyed by the address of a space's PDF object: mBySpace holds
 * what Store was given, and mWalked caches what ForObject gathered by walking a space. ForObject
 * builds the second from the first through DetectChangesVisitor. Records must therefore be stored
 * before a space is first walked, since a cached result does not change until Clear.
 */
#include "visitors/ink/GOVSpotRenameReports.h"

#include "model/GODefaultExHandler.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "pdf/objects/GAObject.h"

#include <algorithm>

namespace {
namespace spotrenamereports {

// Walks a colour space and the spaces within it, and collects the records stored under each
// space it meets, each record once.
class DetectChangesVisitor : public GOVDefault {
public:
    explicit DetectChangesVisitor(const GOVSpotRenameReports& reports) : mReports(reports) {
        mStrategy.AddKinds(GOObjectKindSet(GOColorSpaceResource::kKind));
    }

    void VisitColorSpaceResource(GOColorSpaceResource* space) override {
        if (!space)
            return;
        const GOVSpotRenameReports::Records* stored = mReports.Find(*space);
        if (!stored)
            return;
        // The linear search keeps the order of first meeting, and a record found under two nested
        // spaces is reported once.
        for (const SpotRenameRecord& record : *stored)
            if (std::find(mCollected.begin(), mCollected.end(), record) == mCollected.end())
                mCollected.push_back(record);
    }

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    const GOVSpotRenameReports::Records& GetCollected() const { return mCollected; }

private:
    const GOVSpotRenameReports& mReports;
    GOVSpotRenameReports::Records mCollected;
    GODefaultExHandler mHandler;
    GOProcessingStrategyDefault mStrategy;
};

} // namespace spotrenamereports
} // namespace

const void* GOVSpotRenameReports::KeyOf(GOColorSpaceResource& space) {
    return space.GetPDFObject().GetImp();
}

void GOVSpotRenameReports::Store(GOColorSpaceResource& space, const Records& records) {
    Entry& entry = mBySpace[KeyOf(space)];
    entry.space = GSharedObject<GOColorSpaceResource>(&space);
    entry.records = records;
}

const GOVSpotRenameReports::Records* GOVSpotRenameReports::Find(GOColorSpaceResource& space) const {
    const auto found = mBySpace.find(KeyOf(space));
    return found == mBySpace.end() ? nullptr : &found->second.records;
}

const GOVSpotRenameReports::Records& GOVSpotRenameReports::ForObject(GOColorSpaceResource* space,
                                                                     bool walk) {
    // A shared empty list, so that a reference can be returned when there is nothing to report.
    static const Records kNone;
    if (!space)
        return kNone;
    const void* key = KeyOf(*space);
    const auto walked = mWalked.find(key);
    // A cached result is returned even when walk is false.
    if (walked != mWalked.end())
        return walked->second.records;
    // Nothing is cached here, so a later call with walk set can still make the walk.
    if (!walk)
        return kNone;
    spotrenamereports::DetectChangesVisitor detector(*this);
    space->Process(detector);
    // The entry is made after the walk, so an exception from Process leaves no empty entry that
    // would pass for a result. A walk that finds nothing is cached too and is not repeated.
    Entry& entry = mWalked[key];
    entry.space = GSharedObject<GOColorSpaceResource>(space);
    entry.records = detector.GetCollected();
    return entry.records;
}

void GOVSpotRenameReports::Clear() {
    mBySpace.clear();
    mWalked.clear();
}
