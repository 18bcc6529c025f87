#pragma once

#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "model/elements/GOClippingObject.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"

#include <memory>
#include <unordered_map>
#include <vector>

class GOElement;
class GpgCompound;

// An element of the page content whose clip has a region: the clip in force, the matrix into
// display space and the region there; clip and region follow as the clip is widened.
struct ClipToExtend {
    GOElement* element = nullptr;
    GSharedObject<GOClippingObject> clip;
    GMatrix matrix;
    std::shared_ptr<GpgCompound> region;
};

// Finds the elements of the page content (not inside forms) without soft mask whose clip has a
// region (the intersection of its clip paths); paths only when filled or stroked and not
// excluded. Regions are worked out once per clip.
class FindClipPathsToExtendVisitor : public GOVDefault {
public:
    // Both borrowed.
    FindClipPathsToExtendVisitor(std::vector<ClipToExtend>* out, const GOVBleedObjectSet* excluded);
    ~FindClipPathsToExtendVisitor() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPath(GOPath* path) override;
    void VisitElement(GOElement* element) override;

private:
    void Examine(GOElement& element);

    std::vector<ClipToExtend>* mOut;
    const GOVBleedObjectSet* mExcluded;
    std::unordered_map<const GOClippingObject*, std::shared_ptr<GpgCompound>> mRegions;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// Runs the finder over the page; the list is emptied first.
void FindClipPathsToExtend(GOPage* page, std::vector<ClipToExtend>& out,
                           const GOVBleedObjectSet& excluded);
