#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/objectcolour/GOColorantRef.h"

#include <cstdint>

class GADoc;
class GOColorSpaceResource;

// A new special colour space in the document made of chosen colorants of other spaces: a
// Separation space for one colorant, a DeviceN space for several (or for one with deviceN set),
// named after the colorants in list order. The one colorant of a Separation space keeps that
// space's alternate and tint transform; otherwise the tint transform is the sampled combined
// tint function of the colorants into the alternate space given. An empty list, and a colorant
// space whose alternate cannot be had (missing, or leading back to itself), give an empty
// handle. A colorant index outside its space's names, a colorant of a space that is no special
// space, or a missing alternate where one is needed raise GOSimpleException 1112023; failures of
// the object layer and of the factory pass.
void MakeColorantSpace(GSharedObject<GOColorSpaceResource>& out, const GADoc& doc,
                       const GOColorantList& colorants,
                       const GSharedObject<GOColorSpaceResource>& alternate, bool deviceN);

// Sets every entry but the one at the index to null; the table keeps its length and nothing is
// freed. An index outside the table clears every entry.
template <typename T>
void ClearAllEntriesBut(GTable<T*>& table, int32_t index) {
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        if (i != index)
            table[i] = nullptr;
    }
}
