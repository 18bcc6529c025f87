#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/render/GprObjectBlenderExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

#include <cstdint>

class GprClipManager;
class GprScanlines;

// The visitor that walks one clip and combines the coverage of its parts into the manager's
// current coverage: a clipping group is the intersection of its members, a text clipping group
// the union of its glyphs. Failures pass on (a failing clip ends the band). Lives for one clip.
class GprClipAnalyzer : public GOVDefault {
public:
    GprClipAnalyzer(GprClipManager& manager, int32_t antiAliasing);
    ~GprClipAnalyzer() override;

    void EnterClippingGroup(GOClippingGroup* group) override;
    void EnterTextClippingGroup(GOTextClippingGroup* group) override;
    void LeaveClippingGroup(GOClippingGroup* group) override;
    void VisitClipPath(GOClipPath* clipPath) override;
    void VisitClipText(GOClipText* clipText) override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

private:
    enum : int32_t { kIntersection = 0, kUnion = 1 };
    struct GroupEntry {
        GSharedObject<GprScanlines> coverage;
        int32_t mode;
    };

    // Combines a finished coverage into the top group.
    void Combine(const GSharedObject<GprScanlines>& coverage);

    GprClipManager* mManager;
    GTable<GroupEntry> mGroups;
    GOProcessingStrategyDefault mStrategy;
    GprObjectBlenderExHandler mHandler;
};
