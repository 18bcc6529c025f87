#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/memory/GSharedObject.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOClipPath;
class GOClippingObject;
class GOMarkedContentState;
class GOContent;
class GOPath;
class GpgCompound;

// A path of the page content to continue into the bleed: where it was found, the matrix into
// display space and the part of its painted area that shows (inside the media box and its clip),
// in display space, with the path's state turned into a fill.
struct PathToExtend {
    GOContent* ownerContent = nullptr;
    GOPath* path = nullptr;
    GMatrix matrix;
    std::shared_ptr<GpgCompound> visibleArea;
};

// Finds the paths directly in the page content (not in forms) that are filled or stroked but
// not both, have no soft mask and are not excluded; a path whose clip has no region (a text clip
// in it, an empty group) is left alone, as is one whose visible area is empty.
class FindPathsToExtendVisitor : public GOVDefault {
public:
    // Both borrowed.
    FindPathsToExtendVisitor(std::vector<PathToExtend>* out, const GOVBleedObjectSet* excluded);
    ~FindPathsToExtendVisitor() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }

    void VisitPage(GOPage* page) override;
    void LeavePage(GOPage* page) override;
    void EnterForm(GOForm* form) override;
    void LeaveForm(GOForm* form) override;
    void VisitPath(GOPath* path) override;

private:
    std::vector<PathToExtend>* mOut;
    const GOVBleedObjectSet* mExcluded;
    // The page's media box, then one entry per open form.
    int32_t mDepth = 0;
    std::shared_ptr<GpgCompound> mMediaBox;
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
};

// Groups nested deeper than this are taken for a damaged structure: such a clip has no region.
constexpr int32_t kMaxClipNesting = 64;
// A clip of more clip paths than this has no region either: every element under it would
// intersect them all, and a page of successive clips would cost their square.
constexpr size_t kMaxClipPaths = 64;

// The clip paths of a clip: the clip itself when it is one, else the members of a clipping
// group, nested groups depth first. A text clip, an empty group, a nesting deeper than the
// bound or more clip paths than the bound empties the list and answers false.
bool CollectClipPaths(GOClippingObject* clip, std::vector<GOClipPath*>& out, int32_t depth = 0);
// The marked content of the first clip path of the clip (depth first); the clip's own when it
// holds none.
GSharedObject<GOMarkedContentState> GetClipMarkedContent(GOClippingObject* clip);

// The region of a clip, the intersection of its clip paths' regions, mapped by the matrix (into
// display space) as a nonzero compound; null for no clip, a clip with a text clip in it, an
// empty group or an empty intersection.
std::shared_ptr<GpgCompound> ClipRegionInDisplay(GOClippingObject* clip, const GMatrix& toDisplay);

// Runs the finder over the page; the list is emptied first.
void FindPathsToExtend(GOPage* page, std::vector<PathToExtend>& out,
                       const GOVBleedObjectSet& excluded);
