#pragma once

#include "graphics/raster/RasterGeometry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace GraphicsTools {

// A device-space triangle with one colour per vertex, coloured inside by barycentric
// interpolation. It owns neither its vertices nor its colours: they point into arrays owned
// elsewhere, which must outlive it and never be reallocated while it points into them.
class GourardShadedTriangle {
public:
    using Point = Private::RasterPoint;

    GourardShadedTriangle(const Point* p0, const Point* p1, const Point* p2, const float* c0,
                          const float* c1, const float* c2, int64_t sequence);

    // Makes the vertex that lies alone on one side of row y the first, and sets the crossings
    // xa, xb of the row with the edges from it and the weight scales.
    void PrepareRow(double y);
    // The barycentric weights at x on the prepared row (x clamped to the crossings), each in
    // the slot its vertex's index names; answers the weight of the first vertex.
    // Inline: the mesh sweep calls it for every cell.
    float WeightsAt(double x) {
        const double low = RowLeft();
        const double high = RowRight();
        x = x < low ? low : (x > high ? high : x);
        const double wq = (x - mXb) * mKq;
        const double wp = (mXa - x) * mKp;
        const double wa = 1.0 - wq - wp;
        weights[indices[1]] = float(wq);
        weights[indices[2]] = float(wp);
        weights[indices[0]] = float(wa);
        return float(wa);
    }

    // The terms of WeightsAt on the prepared row, for loops that weight a whole span of cells.
    struct RowTerms {
        double xa, xb, kq, kp;
    };
    RowTerms Terms() const { return {mXa, mXb, mKq, mKp}; }

    // Where row y crosses the edge from a to b, the fraction along it clamped to [0, 1]; an edge
    // whose ends have equal y gives a's x. PrepareRow's crossings, from the lone vertex a.
    static double EdgeCrossing(const Point& a, const Point& b, double y) {
        if (a.y == b.y)
            return a.x;
        double t = (y - a.y) / (b.y - a.y);
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        return a.x + t * (b.x - a.x);
    }

    // Inline: the sweep asks them of every triangle it reaches.
    double LowestY() const { return std::min({points[0]->y, points[1]->y, points[2]->y}); }
    double HighestY() const { return std::max({points[0]->y, points[1]->y, points[2]->y}); }
    double RowLeft() const { return mXa < mXb ? mXa : mXb; }
    double RowRight() const { return mXa < mXb ? mXb : mXa; }

    const Point* points[3];
    float weights[3] = {0.0f, 0.0f, 0.0f};
    int32_t indices[3] = {0, 1, 2};
    const float* colours[3];
    int64_t sequence;

private:
    double mKq = 0.0;
    double mKp = 0.0;
    double mXa = 0.0;
    double mXb = 0.0;
};

using TriangleList = std::vector<std::shared_ptr<GourardShadedTriangle>>;

// A triangle whose vertices run counter-clockwise: a negative orientation value exchanges the
// second and third vertices with their colours.
GourardShadedTriangle OrientedTriangle(const Private::RasterPoint* p0,
                                       const Private::RasterPoint* p1,
                                       const Private::RasterPoint* p2, const float* c0,
                                       const float* c1, const float* c2, int64_t sequence);
std::shared_ptr<GourardShadedTriangle> MakeOrientedTriangle(const Private::RasterPoint* p0,
                                                            const Private::RasterPoint* p1,
                                                            const Private::RasterPoint* p2,
                                                            const float* c0, const float* c1,
                                                            const float* c2, int64_t sequence);

// Both builders first map every point in place by the matrix (a, b, c, d, e, f), then append
// triangles pointing into the unmoved arrays, n colour floats per vertex.
// Flags per vertex: 0 starts a triangle from three vertices, 1 continues a strip, 2 and above a
// fan; a triangle's sequence number is the index of its last vertex. Vertices before the first
// flag 0 and a last incomplete triangle are skipped.
void BuildFreeFormTriangles(TriangleList& triangles, std::vector<Private::RasterPoint>& points,
                            const std::vector<float>& colours, const std::vector<uint8_t>& flags,
                            int32_t n, const double matrix[6]);
// Rows of verticesPerRow (at least 2) vertices; each cell gives two triangles, numbered on from
// the size of the list.
void BuildLatticeTriangles(TriangleList& triangles, std::vector<Private::RasterPoint>& points,
                           const std::vector<float>& colours, int32_t verticesPerRow, int32_t n,
                           const double matrix[6]);

} // namespace GraphicsTools
