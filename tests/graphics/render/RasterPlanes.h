#pragma once

// Two rasters' planes compared to the bit, as the tests of a fast path compare its result with the
// old path's.

#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "model/content/GOColorNValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace rasterplanes {

// Expects the colour, shape and opacity planes of a and b to hold the same bits in every sample; a
// failure names the plane, and how many of its samples differ.
inline void ExpectPlanesBitEqual(const GprRaster& a, const GprRaster& b) {
    const GprDoubleArray* planes[3][2] = {{&a.GetColorPlane(), &b.GetColorPlane()},
                                          {&a.GetShapePlane(), &b.GetShapePlane()},
                                          {&a.GetOpacityPlane(), &b.GetOpacityPlane()}};
    const char* const names[3] = {"colour", "shape", "opacity"};
    for (int32_t p = 0; p < 3; ++p) {
        SCOPED_TRACE(names[p]);
        EXPECT_EQ(planes[p][0]->GetCount(), planes[p][1]->GetCount());
        if (planes[p][0]->GetCount() != planes[p][1]->GetCount())
            continue;
        int32_t differing = 0;
        for (int32_t i = 0; i < planes[p][0]->GetCount(); ++i)
            if (std::memcmp(planes[p][0]->GetElements() + i, planes[p][1]->GetElements() + i,
                            sizeof(double)) != 0)
                ++differing;
        EXPECT_EQ(differing, 0);
    }
}

// Fills the planes the rasters gone keep for the next rasters with pixels no rendering gives
// (colour values of 0.3125, shape and opacity 1), the keep first emptied: kept planes would
// otherwise hand a rendering the very values an earlier rendering of the same page wrote, and a
// reader of pixels the rendering never wrote would read the right values by chance. Rasters over
// the rectangle are made, written out and let go `count` times, each giving the keep a colour
// plane of the stride and two planes of one value per pixel.
inline void PoisonKeptPlanes(const GRectBase<int32_t>& rectangle,
                             const GprProcessSpace& processSpace, int32_t count = 2) {
    GprRaster::ReleaseKeptPlanes();
    std::vector<std::unique_ptr<GprRaster>> rasters;
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    const std::vector<double> values(size_t(processSpace.GetComponentCount()), 0.3125);
    const GOColorNValue poison(GTable<double>(values.data(), int32_t(values.size())));
    for (int32_t k = 0; k < count; ++k) {
        rasters.push_back(
            std::make_unique<GprRaster>(rectangle, false, poison, processSpace, inks, nullptr));
        rasters.back()->WriteOutAll();
    }
}

} // namespace rasterplanes
