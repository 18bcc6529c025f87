/*
 * Turns mesh vertices into Gouraud triangles and prepares them for interpolation along a row. The
 * two builders map the points in place and append triangles that point into the caller's point and
 * colour arrays. A consumer then calls PrepareRow for a row before asking for WeightsAt or Terms,
 * which depend on the crossings and scales it stores. The triangles of one build live in a single
 * block kept alive by each list entry.
 */
#include "graphics/shading/GourardShadedTriangle.h"

#include <algorithm>
#include <utility>

namespace GraphicsTools {

using Private::RasterPoint;

GourardShadedTriangle::GourardShadedTriangle(const Point* p0, const Point* p1, const Point* p2,
                                             const float* c0, const float* c1, const float* c2,
                                             int64_t sequenceNumber)
    : points{p0, p1, p2}, colours{c0, c1, c2}, sequence(sequenceNumber) {}

// Reordering persists between rows, and indices moves with points while colours stays put.
// WeightsAt writes through indices, so weights[i] still belongs to colours[i] even when points[i]
// no longer does.
void GourardShadedTriangle::PrepareRow(double y) {
    const bool below0 = y < points[0]->y;
    const bool below1 = y < points[1]->y;
    const bool below2 = y < points[2]->y;
    // With vertex heights 0, 10, 0 and y = 5, only the second vertex is above the row, so it moves
    // to the front. If the first is already the lone one, nothing moves.
    if (below0 != below1) {
        if (below0 == below2) {
            std::swap(points[0], points[1]);
            std::swap(indices[0], indices[1]);
        }
    } else {
        std::swap(points[0], points[2]);
        std::swap(indices[0], indices[2]);
    }
    const RasterPoint& a = *points[0];
    const RasterPoint& q = *points[1];
    const RasterPoint& p = *points[2];
    mXa = EdgeCrossing(a, q, y);
    mXb = EdgeCrossing(a, p, y);
    // The scales make each weight linear in x. For a = (0,0), q = (0,10), p = (10,10) and y = 5,
    // the crossings are 0 and 5, l is -1 and both scales are -0.1, so at x = 0 the weights are 0.5
    // for a, 0.5 for q and 0 for p. Equal crossings give zero scales, leaving the full weight on
    // a.
    const double l = mXa == mXb ? 0.0 : (y - a.y) / (mXa - mXb);
    mKq = q.y == a.y ? 0.0 : l / (q.y - a.y);
    mKp = p.y == a.y ? 0.0 : l / (p.y - a.y);
}

GourardShadedTriangle OrientedTriangle(const RasterPoint* p0, const RasterPoint* p1,
                                       const RasterPoint* p2, const float* c0, const float* c1,
                                       const float* c2, int64_t sequence) {
    // Twice the signed area. (0,0), (0,1), (1,0) gives -1 and is exchanged; a degenerate triangle
    // gives 0 and keeps its order.
    const double orientation =
        (p1->x - p0->x) * (p2->y - p0->y) - (p1->y - p0->y) * (p2->x - p0->x);
    if (orientation < 0.0)
        return GourardShadedTriangle(p0, p2, p1, c0, c2, c1, sequence);
    return GourardShadedTriangle(p0, p1, p2, c0, c1, c2, sequence);
}

std::shared_ptr<GourardShadedTriangle>
MakeOrientedTriangle(const RasterPoint* p0, const RasterPoint* p1, const RasterPoint* p2,
                     const float* c0, const float* c1, const float* c2, int64_t sequence) {
    return std::make_shared<GourardShadedTriangle>(
        OrientedTriangle(p0, p1, p2, c0, c1, c2, sequence));
}

namespace {

void MapMeshPointsInPlace(std::vector<RasterPoint>& points, const double m[6]) {
    for (RasterPoint& p : points) {
        // Both coordinates are saved first because p.x is overwritten before p.y is computed from
        // the old x.
        const double x = p.x;
        const double y = p.y;
        p.x = m[0] * x + m[2] * y + m[4];
        p.y = m[1] * x + m[3] * y + m[5];
    }
}

} // namespace

void BuildFreeFormTriangles(TriangleList& triangles, std::vector<RasterPoint>& points,
                            const std::vector<float>& colours, const std::vector<uint8_t>& flags,
                            int32_t n, const double matrix[6]) {
    // Runs before the checks below, so the points are mapped even when no triangle results.
    // Passing the same points again would map them twice.
    MapMeshPointsInPlace(points, matrix);
    const size_t count = std::min(points.size(), flags.size());
    if (n < 0 || colours.size() < count * size_t(n))
        return;
    const float* base = colours.data();
    size_t i = 0;
    // Vertices before the first flag 0 have no triangle to share an edge with.
    while (i < count && flags[i] != 0)
        ++i;
    // The triangles live in one block that each of them shares (one allocation for the mesh),
    // sized for the most a vertex list can make.
    auto block = std::make_shared<std::vector<GourardShadedTriangle>>();
    // Each triangle consumes at least one vertex, so this capacity is never exceeded. That matters
    // because the list holds pointers into the block, which a reallocation would leave dangling.
    block->reserve(count - i);
    size_t va = 0, vb = 0, vc = 0;
    bool haveTriangle = false;
    while (i < count) {
        const uint8_t flag = flags[i];
        if (flag == 0 || !haveTriangle) {
            if (flag != 0 || i + 2 >= count)
                break;
            // The flags of the second and third vertices are not looked at.
            va = i;
            vb = i + 1;
            vc = i + 2;
            i += 3;
        } else if (flag == 1) {
            // After triangle 0, 1, 2, a vertex 3 with flag 1 gives 1, 2, 3; with flag 2 the branch
            // below keeps the first vertex and gives 0, 2, 3.
            va = vb;
            vb = vc;
            vc = i;
            ++i;
        } else {
            vb = vc;
            vc = i;
            ++i;
        }
        haveTriangle = true;
        block->emplace_back(&points[va], &points[vb], &points[vc], base + va * size_t(n),
                            base + vb * size_t(n), base + vc * size_t(n), int64_t(vc));
        // Points at one element but shares ownership of the block, so a single surviving triangle
        // keeps the whole block alive.
        triangles.push_back(std::shared_ptr<GourardShadedTriangle>(block, &block->back()));
    }
}

void BuildLatticeTriangles(TriangleList& triangles, std::vector<RasterPoint>& points,
                           const std::vector<float>& colours, int32_t verticesPerRow, int32_t n,
                           const double matrix[6]) {
    MapMeshPointsInPlace(points, matrix);
    if (verticesPerRow < 2 || n < 0)
        return;
    const size_t v = size_t(verticesPerRow);
    // An incomplete last row is dropped: 11 points at 4 per row make 2 full rows, hence one row of
    // 3 cells and 6 triangles.
    const size_t fullRows = points.size() / v;
    if (fullRows < 2 || colours.size() < fullRows * v * size_t(n))
        return;
    const size_t rows = fullRows - 1;
    triangles.reserve(triangles.size() + 2 * (v - 1) * rows);
    // One block for all the triangles, each sharing it.
    auto block = std::make_shared<std::vector<GourardShadedTriangle>>();
    block->reserve(2 * (v - 1) * rows);
    auto add = [&](const RasterPoint* p0, const RasterPoint* p1, const RasterPoint* p2,
                   const float* c0, const float* c1, const float* c2) {
        // The number is taken before the push, so an empty list starts at 1.
        block->emplace_back(p0, p1, p2, c0, c1, c2, int64_t(triangles.size()) + 1);
        triangles.push_back(std::shared_ptr<GourardShadedTriangle>(block, &block->back()));
    };
    const float* base = colours.data();
    auto colourOf = [&](size_t r, size_t c) { return base + (r * v + c) * size_t(n); };
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c + 1 < v; ++c) {
            // Each cell is split along the diagonal from its next-row, left vertex to its
            // current-row, right vertex, and both triangles use those same two vertices.
            add(&points[r * v + c], &points[(r + 1) * v + c], &points[r * v + c + 1],
                colourOf(r, c), colourOf(r + 1, c), colourOf(r, c + 1));
            add(&points[(r + 1) * v + c + 1], &points[(r + 1) * v + c], &points[r * v + c + 1],
                colourOf(r + 1, c + 1), colourOf(r + 1, c), colourOf(r, c + 1));
        }
    }
}

} // namespace GraphicsTools
