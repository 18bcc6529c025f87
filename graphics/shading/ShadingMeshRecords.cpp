/*
 * Finds decoded meshes by comparing resource pointers in a linear scan and adds new ones within
 * two limits; an entry once kept is not replaced.
 */
#include "graphics/shading/ShadingMeshRecords.h"

namespace GraphicsTools {

namespace {

int64_t sHitsInAll = 0;

} // namespace

int64_t ShadingMeshRecords::GetHitsInAll() {
    return sHitsInAll;
}

const ShadingMeshRecords::Records*
ShadingMeshRecords::Find(const GOShadingResource* resource) const {
    for (const Entry& entry : mEntries) {
        if (entry.resource.Get() == resource) {
            ++mHits;
            ++sHitsInAll;
            // Points into mEntries, so a later Keep that grows the vector invalidates it.
            return &entry.records;
        }
    }
    return nullptr;
}

void ShadingMeshRecords::Keep(GOShadingResource* resource, const Records& records) {
    if (!resource || mEntries.size() >= kMaxEntries)
        return;
    for (const Entry& entry : mEntries) {
        if (entry.resource.Get() == resource)
            return;
    }
    const size_t points = records.points.size();
    // mPoints stays at or below kMaxPoints, so this subtraction cannot wrap, while a sum could.
    if (points > kMaxPoints - mPoints)
        return;
    mPoints += points;
    mEntries.push_back({GSharedObject<GOShadingResource>(resource), records});
}

} // namespace GraphicsTools
