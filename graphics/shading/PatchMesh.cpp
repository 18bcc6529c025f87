/*
 * Turns a stream of patch control points, corner colours and edge flags into grids of device
 * points with two triangles a cell. Build walks the stream once: it completes a patch that shares
 * an edge from the one before, maps its points to device space and drops it when its box misses
 * the clip. The flatness of a patch's curves then fixes its grid parameters, and the grid is
 * evaluated at once or after the counting pass. Finally the input vectors are refilled with grid
 * data for the triangles to point into, and each patch is marked as possibly folding or not.
 */
#include "graphics/shading/PatchMesh.h"

#include "graphics/functions/Exception.h"
#include "graphics/raster/PixelRect.h"
#include "model/native/GOPatchGeometry.h"

#include <algorithm>
#include <cmath>

namespace GraphicsTools {

using Private::RasterCubic;
using Private::RasterPoint;
using Private::RasterSegment;

// The extern declaration in the header, seen first, gives this array external linkage; a const at
// namespace scope would otherwise be local to this file.
const char kInvalidMeshShading[] = "Invalid type mesh shading specification";

namespace {

// Grid position (row * 4 + column) of each point in stream order.
const int32_t kPatchStreamOrder[16] = {0, 1, 2, 3, 7, 11, 15, 14, 13, 12, 8, 4, 5, 6, 10, 9};
const char kInvalidPatchFlag[] = "Invalid flag in patch shading data";

double PatchPointDistance(const RasterPoint& a, const RasterPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

RasterPoint PatchChordPoint(const RasterCubic& c, double t) {
    return {c.p[0].x + (c.p[3].x - c.p[0].x) * t, c.p[0].y + (c.p[3].y - c.p[0].y) * t};
}

// Fills positions 5, 6, 9 and 10, which a 12-point patch does not bring along, from the twelve
// outline points. The points go through the array layout of GOPatchGeometry, and only the four
// inner ones are copied back, so the outline stays exactly as read.
void SetCoonsInnerControlPoints(RasterPoint p[16]) {
    double patch[GOPatchGeometry::kPatchValues];
    for (int32_t r = 0; r < 4; ++r) {
        for (int32_t c = 0; c < 4; ++c) {
            patch[GOPatchGeometry::XIndex(r, c)] = p[r * 4 + c].x;
            patch[GOPatchGeometry::YIndex(r, c)] = p[r * 4 + c].y;
        }
    }
    GOPatchGeometry::SetCoonsInnerPoints(patch);
    for (int32_t index : {5, 6, 9, 10}) {
        p[index].x = patch[GOPatchGeometry::XIndex(index / 4, index % 4)];
        p[index].y = patch[GOPatchGeometry::YIndex(index / 4, index % 4)];
    }
}

// {0, k / N for every curve's N, 1}, sorted without duplicates.
void PatchParameters(const RasterPoint p[16], bool alongRows, double flatness,
                     std::vector<double>& values) {
    values.assign(1, 0.0);
    for (int32_t k = 0; k < 4; ++k) {
        RasterCubic curve;
        for (int32_t m = 0; m < 4; ++m)
            curve.p[m] = alongRows ? p[k * 4 + m] : p[m * 4 + k];
        const int32_t depth = PatchMesh::CurveSubdivisionDepth(curve, 0, flatness);
        // Multiples of 1 / 2^depth are exact in a double, so a parameter that two curves share
        // compares equal and unique can drop it. Depths 1 and 2 give 0.5 and 0.25, 0.5, 0.75,
        // which merge into 0, 0.25, 0.5, 0.75, 1. The coarser steps fall on the finest ones, so
        // the list ends with 2^depth + 1 values for the greatest depth of the four curves.
        const uint64_t steps = uint64_t(1) << depth;
        for (uint64_t s = 1; s < steps; ++s)
            values.push_back((1.0 / double(steps)) * double(s));
    }
    values.push_back(1.0);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

// The comparisons are strict and fail for NaN, so points that coincide, sit on an end of the chord
// or have no usable projection count as out of order, and MayFold then answers true.
bool InnerPointsInOrder(const RasterSegment& chord, const RasterPoint& first,
                        const RasterPoint& second) {
    const double s = Private::ProjectionParam(chord, first);
    const double t = Private::ProjectionParam(chord, second);
    return 0.0 < s && s < t && t < 1.0;
}

// Whether PatchMesh::Build counts the grid points of the patches before it makes their grids.
bool sGridCountedFirst = true;

// A patch's grid parameters and corner colours, its grid made once all are counted.
struct PendingGrid {
    // Empty only in the placeholder of a patch whose grid exists already, since PatchParameters
    // gives at least 0 and 1. Build's second pass relies on this to tell the two apart.
    std::vector<double> us;
    std::vector<double> vs;
    std::vector<float> corners;
};

// Whether a grid point of the patch may come out not finite: its points are weighted means of
// the control points, which cannot overflow while those lie within 10^300.
bool MayMakeFarGridPoints(const TessellatedPatch& patch) {
    for (const RasterPoint& q : patch.control) {
        if (!(std::fabs(q.x) <= 1e300 && std::fabs(q.y) <= 1e300))
            return true;
    }
    return false;
}

} // namespace

// The setting is one plain variable for the whole process, read without a lock for each patch that
// meets the clip, so it should change only while no Build is running.
void PatchMesh::SetGridCountedFirst(bool on) {
    sGridCountedFirst = on;
}

// Measures the curve against its chord at a third and at two thirds, and descends only into the
// half on whose side the deviation is too large. The result is the deepest level reached, which
// PatchParameters applies evenly to the whole curve. Callers start with depth 0.
int32_t PatchMesh::CurveSubdivisionDepth(const RasterCubic& curve, int32_t depth, double flatness) {
    if (depth > kMaxSubdivisionDepth)
        throw Exception(kInvalidMeshShading);
    const double d1 = PatchPointDistance(Private::CubicPoint(curve, 1.0 / 3.0),
                                         PatchChordPoint(curve, 1.0 / 3.0));
    const double d2 = PatchPointDistance(Private::CubicPoint(curve, 2.0 / 3.0),
                                         PatchChordPoint(curve, 2.0 / 3.0));
    // NaN compares false with the flatness and would pass for a flat curve, so it has to be
    // refused before the comparisons.
    if (!std::isfinite(d1) || !std::isfinite(d2))
        throw Exception(kInvalidMeshShading);
    if (d1 > flatness || d2 > flatness) {
        RasterCubic first, second;
        Private::SplitCubicHalf(curve, first, second);
        int32_t result = depth;
        if (d1 > flatness)
            result = std::max(result, CurveSubdivisionDepth(first, depth + 1, flatness));
        if (d2 > flatness)
            result = std::max(result, CurveSubdivisionDepth(second, depth + 1, flatness));
        return result;
    }
    // The middle can stray further than the thirds. With both inner control points 0.7 from the
    // chord the deviation is 0.47 at the thirds but 0.525 at the middle, so a flatness of 0.5 asks
    // for one halving more. That halving is added without another descent, hence the separate
    // check against the depth limit.
    const double m =
        PatchPointDistance(Private::CubicPoint(curve, 0.5), PatchChordPoint(curve, 0.5));
    if (m > flatness) {
        if (depth + 1 > kMaxSubdivisionDepth)
            throw Exception(kInvalidMeshShading);
        return depth + 1;
    }
    return depth;
}

// The four row curves give the parameters along u and the four column curves those along v. The
// product is checked before TessellateAt reserves memory for it: depth 10 both ways means 1025 *
// 1025 = 1050625 points, just past the limit of 1048576.
void PatchMesh::Tessellate(TessellatedPatch& patch, const float* const corners[4], int32_t n,
                           double flatness) {
    std::vector<double> us, vs;
    PatchParameters(patch.control, true, flatness, us);
    PatchParameters(patch.control, false, flatness, vs);
    const uint64_t points = uint64_t(us.size()) * uint64_t(vs.size());
    if (points > kMaxGridPoints)
        throw Exception(kInvalidMeshShading);
    TessellateAt(patch, corners, n, us, vs);
}

// Evaluates the bicubic surface at every pair of parameters, v in the outer loop, so that the grid
// comes out row by row. Both lists need at least one value, because rows and columns are their
// sizes less one. The old grid and colours are replaced, while control is only read.
void PatchMesh::TessellateAt(TessellatedPatch& patch, const float* const corners[4], int32_t n,
                             const std::vector<double>& us, const std::vector<double>& vs) {
    const uint64_t points = uint64_t(us.size()) * uint64_t(vs.size());
    patch.grid.clear();
    patch.colours.clear();
    patch.grid.reserve(size_t(points));
    patch.colours.reserve(size_t(points) * size_t(n));
    double bu[4], bv[4];
    for (double v : vs) {
        Private::CubicWeights(v, bv);
        for (double u : us) {
            Private::CubicWeights(u, bu);
            double x = 0.0, y = 0.0;
            for (int32_t i = 0; i < 4; ++i) {
                for (int32_t j = 0; j < 4; ++j) {
                    const double w = bv[i] * bu[j];
                    x += w * patch.control[i * 4 + j].x;
                    y += w * patch.control[i * 4 + j].y;
                }
            }
            if (!std::isfinite(x) || !std::isfinite(y))
                throw Exception(kInvalidMeshShading);
            // Snapping moves a point to the centre of the pixel that holds it: 12.3 becomes 12.5
            // and -0.2 becomes -0.5. Grid points closer than a pixel can therefore coincide and
            // leave triangles without area, which GridKeepsOrientation rejects.
            patch.grid.push_back({std::floor(x) + 0.5, std::floor(y) + 0.5});
            for (int32_t k = 0; k < n; ++k) {
                // Bilinear blend of the corner colours. Corners 0, 1, 2 and 3 sit at (u, v) = (0,
                // 0), (1, 0), (1, 1) and (0, 1), in the order in which the outline passes them, so
                // the third term belongs to the corner opposite the first.
                const double c = double(corners[1][k]) * u * (1 - v) +
                                 double(corners[0][k]) * (1 - u) * (1 - v) +
                                 double(corners[2][k]) * u * v +
                                 double(corners[3][k]) * (1 - u) * v;
                patch.colours.push_back(float(c));
            }
        }
    }
    patch.rows = vs.size() - 1;
    patch.columns = us.size() - 1;
}

// A test on the control points alone, before any grid is looked at. It answers true when the
// chords of neighbouring rows or columns cross, or when inner points do not advance strictly along
// their row's or column's chord. True is only a suspicion, which Build checks against the grid.
bool PatchMesh::MayFold(const RasterPoint p[16]) {
    auto row = [&](int32_t i) {
        return RasterSegment{p[i * 4].x, p[i * 4].y, p[i * 4 + 3].x, p[i * 4 + 3].y};
    };
    auto column = [&](int32_t j) {
        return RasterSegment{p[j].x, p[j].y, p[12 + j].x, p[12 + j].y};
    };
    for (int32_t k = 0; k < 3; ++k) {
        if (Private::SegmentsCross(row(k), row(k + 1)) ||
            Private::SegmentsCross(column(k), column(k + 1)))
            return true;
    }
    return !InnerPointsInOrder(row(1), p[5], p[6]) || !InnerPointsInOrder(row(2), p[9], p[10]) ||
           !InnerPointsInOrder(column(1), p[5], p[9]) ||
           !InnerPointsInOrder(column(2), p[6], p[10]);
}

// Works out the direction of the corner outline, then requires every triangle to turn consistently
// with it. The corner weighing must agree with AddGridOutline in ShadingCoverage.cpp, which
// chooses the direction of tracing from the same four turns and the same tie-break.
bool PatchMesh::GridKeepsOrientation(const TessellatedPatch& patch) {
    const size_t rows = size_t(patch.rows);
    const size_t columns = size_t(patch.columns);
    const size_t width = columns + 1;
    if (rows == 0 || columns == 0 || patch.grid.size() < (rows + 1) * width)
        return false;
    const RasterPoint* grid = patch.grid.data();
    auto turn = [](const RasterPoint& a, const RasterPoint& b, const RasterPoint& c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    // The corners' turns as the outline weighs them: signs that cancel, the last turn zero,
    // leave it without a direction.
    const RasterPoint& a = grid[0];
    const RasterPoint& b = grid[columns];
    const RasterPoint& c = grid[rows * width + columns];
    const RasterPoint& d = grid[rows * width];
    auto sign = [](double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
    const double last = turn(d, a, b);
    const int32_t corners =
        sign(turn(a, b, c)) + sign(turn(b, c, d)) + sign(turn(c, d, a)) + sign(last);
    const int32_t direction = corners != 0 ? sign(corners) : sign(last);
    if (direction == 0)
        return false;
    // A cell's triangles (p00, p10, p01) and (p11, p10, p01), as Build makes them, turn opposite
    // ways in a grid that does not fold.
    bool positive = false;
    bool negative = false;
    for (size_t r = 0; r < rows; ++r) {
        const RasterPoint* top = grid + r * width;
        const RasterPoint* bottom = top + width;
        for (size_t j = 0; j < columns; ++j) {
            // For a single cell with corners (0, 0), (1, 0), (1, 1), (0, 1) the four corner turns
            // are positive, while first is -1 and second, after its change of sign, is -1 too. An
            // unfolded grid therefore has triangle signs opposite to direction, which is what the
            // final return tests.
            const double first = turn(top[j], bottom[j], top[j + 1]);
            const double second = -turn(bottom[j + 1], bottom[j], top[j + 1]);
            positive |= (first > 0) | (second > 0);
            negative |= (first < 0) | (second < 0);
            if (!(first != 0) || !(second != 0) || (positive && negative))
                return false;
        }
    }
    // The outline is traced the way its corners turn; a patch curled round by more than half a
    // turn has triangles that all turn one way while its corners turn the other, and its outline
    // would wind against those of the other patches and cancel where they overlap.
    return positive ? direction < 0 : direction > 0;
}

// The vectors points and colours are input and output at once: they are read through the two
// cursors and refilled only after the last patch is evaluated. The mesh errors thrown in this
// function come before that, so the input is still in place then. The lists accepted and pending
// grow together, one entry each per patch kept, and infos follows the same order.
std::vector<PatchGridInfo> PatchMesh::Build(std::vector<RasterPoint>& points,
                                            std::vector<float>& colours, int32_t n,
                                            const std::vector<uint8_t>& flags,
                                            int32_t pointsPerPatch, const double m[6],
                                            const PixelRect& clip, TriangleList& triangles,
                                            double flatness, uint64_t maxGridPoints) {
    std::vector<PatchGridInfo> infos;
    const uint64_t limit = std::min(maxGridPoints, kMaxGridPoints);
    // Without colour components (a Decode array without their ranges) no patch is complete:
    // such a mesh paints nothing, like one whose data ends inside its first patch.
    if (points.empty() || n <= 0 || (pointsPerPatch != 12 && pointsPerPatch != 16))
        return infos;
    const size_t k = size_t(n);
    std::vector<TessellatedPatch> accepted;
    // Per accepted patch, the parameters and corner colours of a grid not made yet (none for a
    // patch tessellated at once).
    std::vector<PendingGrid> pending;
    RasterPoint previous[16] = {};
    std::vector<float> previousColours(4 * k, 0.0f);
    std::vector<float> cornerColours(4 * k, 0.0f);
    size_t pointCursor = 0;
    size_t colourCursor = 0;
    uint64_t gridPoints = 0;
    for (size_t patchIndex = 0; patchIndex < flags.size() && pointCursor < points.size();
         ++patchIndex) {
        const uint8_t flag = flags[patchIndex];
        // The flag is tested before the amount of data left, so a bad flag raises its error even
        // when its patch is cut short.
        if (flag > 3 || (flag != 0 && patchIndex == 0))
            throw Exception(kInvalidPatchFlag);
        const size_t readPoints = flag == 0 ? size_t(pointsPerPatch) : size_t(pointsPerPatch) - 4;
        const size_t readColours = flag == 0 ? 4 : 2;
        // Data that ends inside a patch ends the mesh without an error, and the complete patches
        // before it are kept.
        if (points.size() - pointCursor < readPoints ||
            colours.size() < colourCursor + readColours * k)
            break;
        TessellatedPatch patch;
        size_t first = 0;
        if (flag != 0) {
            static const int32_t kSharedEdge[4][4] = {
                {0, 0, 0, 0}, {3, 7, 11, 15}, {15, 14, 13, 12}, {12, 8, 4, 0}};
            // The points in previous are device points already, so the shared edge is copied and
            // not mapped a second time. Flag 1 takes positions 3, 7, 11, 15, the side between
            // corners 1 and 2, as the new first row.
            for (int32_t j = 0; j < 4; ++j)
                patch.control[j] = previous[kSharedEdge[flag][j]];
            // The colours follow the shared edge: flag 1 takes corners 1 and 2, and flag 3 takes
            // corners 3 and, by the modulo, 0.
            const size_t c0 = size_t(flag), c1 = size_t((flag + 1) % 4);
            std::copy(previousColours.begin() + std::ptrdiff_t(c0 * k),
                      previousColours.begin() + std::ptrdiff_t(c0 * k + k), cornerColours.begin());
            std::copy(previousColours.begin() + std::ptrdiff_t(c1 * k),
                      previousColours.begin() + std::ptrdiff_t(c1 * k + k),
                      cornerColours.begin() + std::ptrdiff_t(k));
            first = 4;
        }
        // With a shared edge the stream order is entered at index 4, since its first four places
        // are filled. A 12-point patch then reads 8 points, up to index 11, and a 16-point patch
        // reads 12, up to index 15.
        for (size_t s = first; s < first + readPoints; ++s) {
            const RasterPoint& q = points[pointCursor++];
            patch.control[kPatchStreamOrder[s]] = {m[0] * q.x + m[2] * q.y + m[4],
                                                   m[1] * q.x + m[3] * q.y + m[5]};
        }
        // New colours fill the last corners: all four for flag 0, only corners 2 and 3 when two
        // were inherited.
        std::copy(colours.begin() + std::ptrdiff_t(colourCursor),
                  colours.begin() + std::ptrdiff_t(colourCursor + readColours * k),
                  cornerColours.begin() + std::ptrdiff_t((4 - readColours) * k));
        colourCursor += readColours * k;
        // This has to come before the bounds, which take in all sixteen points and also check them
        // for finite values.
        if (pointsPerPatch == 12)
            SetCoonsInnerControlPoints(patch.control);
        double* b = patch.bounds;
        b[0] = b[2] = patch.control[0].x;
        b[1] = b[3] = patch.control[0].y;
        for (const RasterPoint& q : patch.control) {
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                throw Exception(kInvalidMeshShading);
            b[0] = std::min(b[0], q.x);
            b[1] = std::min(b[1], q.y);
            b[2] = std::max(b[2], q.x);
            b[3] = std::max(b[3], q.y);
        }
        // Saved before the clip test, because the next patch may share an edge with this one even
        // when this one is not painted.
        std::copy(patch.control, patch.control + 16, previous);
        previousColours = cornerColours;
        // A Bezier patch lies within the hull of its control points, so a box that misses the
        // clip, or only touches its edge, rules the patch out before any subdivision.
        if (!(clip.x1 > b[0] && clip.x0 < b[2] && clip.y1 > b[1] && clip.y0 < b[3]))
            continue;
        const float* base = cornerColours.data();
        const float* corners[4] = {base, base + k, base + 2 * k, base + 3 * k};
        // Making the grid at once lets a point that overflows raise its error here, before a bad
        // flag in a later patch could raise the other message. The empty entry added to pending
        // keeps both lists in step.
        if (!sGridCountedFirst || MayMakeFarGridPoints(patch)) {
            Tessellate(patch, corners, n, flatness);
            gridPoints += patch.grid.size();
            if (gridPoints > limit)
                throw Exception(kInvalidMeshShading);
            accepted.push_back(std::move(patch));
            pending.emplace_back();
            continue;
        }
        // The grid's points are counted before any is made, so that a mesh past the limit is
        // refused without the grids of the patches before it.
        PendingGrid grid;
        PatchParameters(patch.control, true, flatness, grid.us);
        PatchParameters(patch.control, false, flatness, grid.vs);
        const uint64_t patchPoints = uint64_t(grid.us.size()) * uint64_t(grid.vs.size());
        if (patchPoints > kMaxGridPoints)
            throw Exception(kInvalidMeshShading);
        gridPoints += patchPoints;
        if (gridPoints > limit)
            throw Exception(kInvalidMeshShading);
        // A copy is needed because cornerColours is overwritten by the next patch, while this grid
        // is made only after the loop.
        grid.corners = cornerColours;
        accepted.push_back(std::move(patch));
        pending.push_back(std::move(grid));
    }
    for (size_t i = 0; i < accepted.size(); ++i) {
        PendingGrid& grid = pending[i];
        if (grid.us.empty())
            continue;
        const float* base = grid.corners.data();
        const float* corners[4] = {base, base + k, base + 2 * k, base + 3 * k};
        TessellateAt(accepted[i], corners, n, grid.us, grid.vs);
        // Drops the parameters and colours as soon as they are used, so they do not pile up beside
        // the finished grids.
        grid = PendingGrid();
    }

    size_t triangleCount = 0, colourCount = 0;
    for (const TessellatedPatch& patch : accepted) {
        triangleCount += size_t(2 * patch.rows * patch.columns);
        colourCount += patch.colours.size();
    }
    points.clear();
    colours.clear();
    // The triangles are given addresses inside points and colours, so neither may reallocate while
    // patches are appended. For this gridPoints must equal the sum of all grid sizes, and
    // colourCount that of all colour floats.
    points.reserve(size_t(gridPoints));
    colours.reserve(colourCount);
    triangles.reserve(triangles.size() + triangleCount);
    // The triangles live in one block that each of them shares: one allocation for the mesh
    // rather than one a triangle.
    auto block = std::make_shared<std::vector<GourardShadedTriangle>>();
    block->reserve(triangleCount);
    auto add = [&](const GourardShadedTriangle& triangle) {
        // The pointer shares ownership of the whole block but addresses one triangle, so the block
        // lives until its last triangle is let go. The exact reserve above keeps these addresses
        // valid as the block fills.
        block->push_back(triangle);
        triangles.push_back(std::shared_ptr<GourardShadedTriangle>(block, &block->back()));
    };
    for (const TessellatedPatch& patch : accepted) {
        const size_t base = points.size();
        points.insert(points.end(), patch.grid.begin(), patch.grid.end());
        colours.insert(colours.end(), patch.colours.begin(), patch.colours.end());
        const size_t width = size_t(patch.columns) + 1;
        auto g = [&](size_t r, size_t c) { return &points[base + r * width + c]; };
        auto col = [&](size_t r, size_t c) { return colours.data() + (base + r * width + c) * k; };
        for (size_t r = 0; r < patch.rows; ++r) {
            for (size_t c = 0; c < patch.columns; ++c) {
                // Numbers run from 1 through the whole list, counting triangles that were in it
                // before the call. ShadingCoverage::PatchMesh relies on this order and on exactly
                // 2 * rows * columns triangles for each patch.
                add(OrientedTriangle(g(r, c), g(r + 1, c), g(r, c + 1), col(r, c), col(r + 1, c),
                                     col(r, c + 1), int64_t(triangles.size()) + 1));
                add(OrientedTriangle(g(r + 1, c + 1), g(r + 1, c), g(r, c + 1), col(r + 1, c + 1),
                                     col(r + 1, c), col(r, c + 1), int64_t(triangles.size()) + 1));
            }
        }
        // The scan of the grid runs only when the control points raise the suspicion, and a grid
        // that keeps its orientation clears it.
        infos.push_back(
            {patch.rows, patch.columns, MayFold(patch.control) && !GridKeepsOrientation(patch)});
    }
    return infos;
}

} // namespace GraphicsTools
