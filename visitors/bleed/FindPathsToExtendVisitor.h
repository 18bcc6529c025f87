#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"
#include "visitors/bleed/GOVCheckBleedRenderGuardSelect.h"

#include <memory>
#include <vector>

class GOClippingObject;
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
// not both, have no soft mask and are not excluded; a path whose clip is not one clip path (a
// text clip or a clipping group) is left alone, as is one whose visible area is empty.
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

// The region of a clip that is one clip path, mapped by the matrix (into display space) as a
// nonzero compound; null for a text clip, a clipping group or no clip.
std::shared_ptr<GpgCompound> ClipRegionInDisplay(GOClippingObject* clip, const GMatrix& toDisplay);

// Runs the finder over the page; the list is emptied first.
void FindPathsToExtend(GOPage* page, std::vector<PathToExtend>& out,
                       const GOVBleedObjectSet& excluded);
