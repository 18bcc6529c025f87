#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/raster/RasterGeometry.h"
#include "model/elements/GOShadingResource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace GraphicsTools {

// The records of the mesh shadings (types 4 to 7) one render has read, kept so that a shading
// painted again (by sh and as a pattern's fill, or in every cell of a tiling) is not read and
// decoded again: what its stream gave (points, colours with palettes looked up, flags) and the
// unit component ranges a palette sets, or the message the reading failed with. Only the reading
// is kept: its triangles and patches are built for each paint's matrix and rectangle. A mesh is
// found by its resource, held so that a resource freed during the render cannot lend its address
// to another. At most kMaxEntries meshes are kept and kMaxPoints points in all (two meshes at the
// 2^20 points a mesh may hold, some 40 MB of gray ones); a mesh past them is read again when it
// is painted again.
class ShadingMeshRecords {
public:
    static constexpr size_t kMaxEntries = 16;
    static constexpr size_t kMaxPoints = size_t(1) << 21;

    struct Records {
        std::vector<Private::RasterPoint> points;
        std::vector<float> colours;
        std::vector<uint8_t> flags;
        int32_t components = 0;
        // Vertices a row (type 5).
        int32_t third = 0;
        bool unitRanges = false;
        std::vector<std::pair<float, float>> ranges;
        // Empty unless the reading failed with this message.
        std::string failure;
    };

    ShadingMeshRecords() = default;
    ShadingMeshRecords(const ShadingMeshRecords&) = delete;
    ShadingMeshRecords& operator=(const ShadingMeshRecords&) = delete;

    // The records kept for the resource, or null.
    const Records* Find(const GOShadingResource* resource) const;
    // Keeps a copy of the records read for the resource, unless the room is full (nothing is
    // copied then).
    void Keep(GOShadingResource* resource, const Records& records);

    size_t GetCount() const { return mEntries.size(); }
    // Meshes found kept so far, by this store and by all of them.
    int64_t GetHits() const { return mHits; }
    static int64_t GetHitsInAll();

private:
    struct Entry {
        GSharedObject<GOShadingResource> resource;
        Records records;
    };
    std::vector<Entry> mEntries;
    size_t mPoints = 0;
    mutable int64_t mHits = 0;
};

} // namespace GraphicsTools
