#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GUniqueIdGenerator.h"
#include "model/content/GOMarkedContentProperty.h"

#include <map>
#include <string>

// The fresh group markers given to copies: the bytes of an old "GroupID" name to the marker that
// replaces every level naming it, so that objects grouped together stay together in the copy.
// One map per set of copies; the ids come from the map's own generator.
class GOGroupIdMap {
public:
    GOGroupIdMap() = default;
    GOGroupIdMap(const GOGroupIdMap&) = delete;
    GOGroupIdMap& operator=(const GOGroupIdMap&) = delete;

    // The marker for the old id, made with a fresh id (a direct dictionary of the document)
    // on first use.
    GSharedObject<GOMarkedContentProperty> MarkerFor(const GBuffer& oldId, const GADoc& doc);
    int32_t GetCount() const { return int32_t(mMarkers.size()); }

private:
    std::map<std::string, GSharedObject<GOMarkedContentProperty>> mMarkers;
    GUniqueIdGenerator mIds;
};
