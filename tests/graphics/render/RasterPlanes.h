#pragma once

// Two rasters' planes compared to the bit, as the tests of a fast path compare its result with the
// old path's.

#include "graphics/render/GprRaster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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

} // namespace rasterplanes
