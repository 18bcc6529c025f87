#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/text/GName.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Walks a page tree (following Kids only): lists the pages in order and moves the inheritable
// attributes (Resources, MediaBox, CropBox, Rotate) of the intermediate nodes into every page,
// removing them from the nodes.
class GAVGatherLinearizedSaveInfo : public GAVisitor {
public:
    // The page list is borrowed; pages are appended in the order met.
    explicit GAVGatherLinearizedSaveInfo(GTable<GAObject>& pages);
    ~GAVGatherLinearizedSaveInfo() override;

    void VisitDict(const GADict& dict) override;
    void LeaveDict(const GADict& dict) override;

    // Walks the tree below pagesRoot (the catalog's Pages) into pages.
    static void GatherPages(const GAObject& pagesRoot, GTable<GAObject>& pages);

private:
    using Frame = GDict<GName, GAObject>;

    GTable<Frame> mFrames;
    GTable<GAObject>& mPages;
};
