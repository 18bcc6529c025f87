#pragma once

#include "core/containers/GTable.h"
#include "visitors/framework/GOVAddGraphicElementsAndRepeatSupport.h"

#include <cstdint>

class GMatrix;
class GOCloneStrategy;
class GOContentObject;
class GOPage;
template <class T>
class GRectBase;

// Puts prepared objects, graphic elements, onto a page for the add visitors: the copies the
// repeat settings ask for, anchored as a block to a corner of the region, skipping the copies
// that touch the ignore region, in front of or behind the page content. The prepared objects
// are never consumed: every copy is a clone with fresh group ids, marked as last added.
class GOVPlaceGraphicElements {
public:
    using RepeatRecord = GOVAddGraphicElementsAndRepeatSupport::RepeatRecord;

    // The objects' box (their clipped boxes mapped through objectMatrix when that is not the
    // identity) is repeated over the region, both given in that same oriented page space.
    // status: 0 placed, 1 no copy fits (or too many), 2 copies would overlap, 3 every copy
    // touched the ignore region. The clones go to added, which the page content owns.
    static void PlaceGraphicElements(GOPage& page, const GTable<GOContentObject*>& objects,
                                     const GMatrix& objectMatrix, const GRectBase<double>& region,
                                     bool useIgnoreRegion, const GRectBase<double>& ignoreRegion,
                                     bool foreground, const RepeatRecord& horizontal,
                                     const RepeatRecord& vertical, bool moveToCorner,
                                     int32_t blockAnchor, int32_t regionAnchor,
                                     GTable<GOContentObject*>& added, int32_t& status);

    // Clones of the objects in order, owned by the caller: one group-id map for the call, only
    // group markers kept, every clone and everything inside it marked as last added.
    static void CloneObjects(const GTable<GOContentObject*>& objects,
                             GTable<GOContentObject*>& clones, GOCloneStrategy& strategy);
    // Clones appended to the page content in order (foreground) or inserted before everything,
    // keeping their order; appended to added as well.
    static void InsertClones(const GTable<GOContentObject*>& objects, bool foreground, GOPage& page,
                             GTable<GOContentObject*>& added, GOCloneStrategy& strategy);

    // Whether the copy's box touches the ignore region; touching along an edge counts.
    static bool Touches(const GRectBase<double>& box, const GRectBase<double>& ignore);
};
