#pragma once

#include "graphics/raster/RasterGeometry.h"
#include "graphics/shading/GourardShadedTriangle.h"

#include <cstdint>
#include <vector>

namespace GraphicsTools {

class DevicePath;
class Ress;
struct PatchGridInfo;
struct PixelRect;

// The pixel region a shading paints, per shading type, from device paths built in device space
// under the shading-to-device matrix m. Not bounded by the clip's columns; the painter
// intersects it with its own clip. Null means nothing is painted.
class ShadingCoverage {
public:
    // Triangle meshes are converted in batches of this many triangles.
    static constexpr size_t kTriangleBatch = 1000;

    // Pixel centres (mode 5) at flatness 0.2; when that is empty, pixels touched (mode 0). A
    // path with a coordinate that is not finite gives no region.
    static Ress CoveragePathToRegion(const DevicePath& path, const PixelRect& clip);

    static Ress FunctionBased(const double domainMatrix[6], const double domainRect[4],
                              const double m[6], const PixelRect& clip);
    static Ress Axial(Private::RasterPoint start, Private::RasterPoint end, bool extendStart,
                      bool extendEnd, const double m[6], const PixelRect& clip);
    static Ress Radial(Private::RasterCircle start, Private::RasterCircle end, bool extendStart,
                       bool extendEnd, const double m[6], const PixelRect& clip);
    static Ress TriangleMesh(const TriangleList& triangles, const PixelRect& clip);
    static Ress PatchMesh(const std::vector<Private::RasterPoint>& grid,
                          const TriangleList& triangles, const std::vector<PatchGridInfo>& infos,
                          const PixelRect& clip);

    // Trims or extends the cone between the circles to the stretch that reaches the box; nested
    // circles get the extended radius 0 or the largest finite double.
    static void ExtendCircles(Private::RasterCircle& c0, Private::RasterCircle& c1,
                              bool extendStart, bool extendEnd, const Private::RasterBox& box);
    // How many triangle paths the mesh coverage converts.
    static size_t TriangleBatchCount(size_t triangles) {
        return (triangles + kTriangleBatch - 1) / kTriangleBatch;
    }
};

} // namespace GraphicsTools
