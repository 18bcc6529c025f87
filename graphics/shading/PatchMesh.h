#pragma once

#include "graphics/raster/RasterGeometry.h"
#include "graphics/shading/GourardShadedTriangle.h"

#include <cstdint>
#include <vector>

namespace GraphicsTools {

struct PixelRect;

// The message of a mesh shading that cannot be built: short or bad data, limits passed.
extern const char kInvalidMeshShading[];

// What the coverage needs of one accepted patch: its grid cells and whether it may fold (its
// triangles may overlap turning opposite ways, so that its outline does not bound their union).
struct PatchGridInfo {
    uint64_t rows = 0;
    uint64_t columns = 0;
    bool mayFold = false;
};

// One tessellated patch: its grid of device points, snapped to pixel centres, row by row
// (rows follow v, columns u), with n colour floats per grid point.
struct TessellatedPatch {
    Private::RasterPoint control[16];
    double bounds[4] = {0, 0, 0, 0};
    uint64_t rows = 0;
    uint64_t columns = 0;
    std::vector<Private::RasterPoint> grid;
    std::vector<float> colours;
};

// Patch meshes: each patch of 12 (Coons) or 16 (tensor) control points per flag, tessellated
// flat within the given flatness (device units, half a pixel unless told) and split into two
// triangles a grid cell. Flags other than 0 to 3, and a
// first patch that would share an edge, raise "Invalid flag in patch shading data"; a
// subdivision deeper than kMaxSubdivisionDepth, more than kMaxGridPoints grid points in all (or
// than the fewer a caller allows), or a device point that is not finite raise "Invalid type mesh
// shading specification".
class PatchMesh {
public:
    static constexpr int32_t kMaxSubdivisionDepth = 12;
    static constexpr uint64_t kMaxGridPoints = uint64_t(1) << 20;
    static constexpr double kDefaultFlatness = 0.5;

    // Refills points and colours with the grid points and colours of the patches whose
    // control points' box strictly overlaps the clip; the triangles point into them. A mesh of
    // more grid points than maxGridPoints (or kMaxGridPoints, the fewer) is refused.
    static std::vector<PatchGridInfo>
    Build(std::vector<Private::RasterPoint>& points, std::vector<float>& colours, int32_t n,
          const std::vector<uint8_t>& flags, int32_t pointsPerPatch, const double matrix[6],
          const PixelRect& clip, TriangleList& triangles, double flatness = kDefaultFlatness,
          uint64_t maxGridPoints = kMaxGridPoints);

    // How many halvings make the curve flat within the flatness.
    static int32_t CurveSubdivisionDepth(const Private::RasterCubic& curve, int32_t depth,
                                         double flatness = kDefaultFlatness);
    // The grid of a patch (control points p(i, j), row by row) with n colours per corner.
    static void Tessellate(TessellatedPatch& patch, const float* const corners[4], int32_t n,
                           double flatness = kDefaultFlatness);
    // The grid at the parameters given along rows (us) and columns (vs), each from 0 to 1.
    static void TessellateAt(TessellatedPatch& patch, const float* const corners[4], int32_t n,
                             const std::vector<double>& us, const std::vector<double>& vs);
    // Whether Build counts the grid points of all the patches it accepts before it makes any
    // grid (the default), so that a mesh past kMaxGridPoints is refused without the grids of the
    // patches before the one passing it, or makes each grid as it counts it; the meshes, and the
    // meshes refused, are the same.
    static void SetGridCountedFirst(bool on);
    static bool MayFold(const Private::RasterPoint control[16]);
    // Whether every triangle of the grid turns the same way, none of them flat, and the outline
    // has a direction: the triangles' inner edges then cancel in pairs, and the outline filled by
    // the nonzero rule covers what their union covers, the pixels where they overlap included.
    static bool GridKeepsOrientation(const TessellatedPatch& patch);
};

} // namespace GraphicsTools
