#pragma once

#include "graphics/render/GprFootprintRow.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The coverage of an image sample's parallelogram through the anti-aliased scanline rasteriser
// of Anti-Grain Geometry: coordinates times 256 rounded half away from zero, non-zero rule,
// identity gamma, the polygon closed. Per device row the first run is kept (a convex footprint
// has one). The cell storage and the row buffers are reused from one footprint to the next.
class GprFootprintRasteriser {
public:
    GprFootprintRasteriser();
    ~GprFootprintRasteriser();
    GprFootprintRasteriser(const GprFootprintRasteriser&) = delete;
    GprFootprintRasteriser& operator=(const GprFootprintRasteriser&) = delete;

    // Limits the footprints to the box (x1, y1 exclusive): coverage inside it is unchanged,
    // nothing outside it is produced. Without a box, footprints are taken whole.
    void SetClipBox(double x0, double y0, double x1, double y1);
    // Rasterises the outline (x[0], y[0]) ... (x[3], y[3]) and answers the number of rows
    // produced, which GetRow reads until the next call.
    int32_t Rasterise(const double (&x)[4], const double (&y)[4]);
    const GprFootprintRow& GetRow(int32_t i) const { return mRows[size_t(i)]; }

    // The device area of one sample stepping u along a row and v down a column: the coverage
    // sum of the first run of every row of the parallelogram (0, 0), u, u + v, v, over 255.
    // Footprints too large for the rasteriser's integer cells measure |det(u, v)|.
    static double FootprintArea(double ux, double uy, double vx, double vy);

    // The largest coordinate magnitude the rasteriser takes without a clip box.
    static constexpr double kMaxUnclippedCoordinate = 1 << 20;

private:
    struct Engine;

    std::unique_ptr<Engine> mEngine;
    std::vector<GprFootprintRow> mRows;
};
