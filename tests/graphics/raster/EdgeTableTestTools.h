#pragma once

// Shared helpers of the edge-table tests: polygons in pixels fed as fixed-point edges.

#include "graphics/raster/FixedLine.h"
#include "graphics/raster/ScanEdgeTable.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace edgetabletools {

struct PixelPoint {
    double x;
    double y;
};

using Polygon = std::vector<PixelPoint>;

inline int32_t ToFixedUnits(double v) {
    return int32_t(std::round(v * 4096));
}

inline GraphicsTools::Private::FixedLine FixedLineOf(PixelPoint a, PixelPoint b) {
    return {ToFixedUnits(a.x), ToFixedUnits(a.y), ToFixedUnits(b.x), ToFixedUnits(b.y)};
}

// Prepares the table for the polygons' rows and adds every closed edge with the adder given.
template <class Adder>
bool AddPolygons(GraphicsTools::Private::ScanEdgeTable& table, const std::vector<Polygon>& shapes,
                 Adder adder) {
    double top = 1e300, bottom = -1e300;
    for (const Polygon& p : shapes) {
        for (const PixelPoint& q : p) {
            top = std::min(top, q.y);
            bottom = std::max(bottom, q.y);
        }
    }
    table.SetBand(int32_t(std::floor(top)) - 1, int32_t(std::ceil(bottom)) + 1);
    if (!table.Prepare(top, bottom))
        return false;
    for (const Polygon& p : shapes) {
        for (size_t i = 0; i < p.size(); ++i) {
            if (!adder(table, FixedLineOf(p[i], p[(i + 1) % p.size()])))
                return false;
        }
    }
    return true;
}

} // namespace edgetabletools
