// The cached footprints of one sample at every phase: each row's coverages and weights lie in the
// tables with zeros after them, so that a row read a vector at a time past its end reads no
// coverage, and no row's coverages or weights overlap another's.
#include "graphics/render/GprFootprintCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprfootprintcachetest {

TEST(GprFootprintCacheTest, EveryRowIsFollowedByZeros) {
    struct Steps {
        const char* name;
        double ux, uy, vx, vy;
    };
    const double r30 = 30 * M_PI / 180;
    const Steps steps[] = {
        {"upright, enlarged", 3.5, 0, 0, 2.25},
        {"turned, enlarged", 2.6 * std::cos(r30), 2.6 * std::sin(r30), -2.6 * std::sin(r30),
         2.6 * std::cos(r30)},
        {"skewed, mirrored", -1.3, 0.2, 0.7, 1.4},
        {"smaller than a pixel", 0.3, 0.1, -0.1, 0.4},
    };
    for (const Steps& s : steps) {
        SCOPED_TRACE(s.name);
        const GprFootprintCache cache(s.ux, s.uy, s.vx, s.vy);
        int32_t rows = 0;
        // The table's offset every row must start at or beyond: the end of the last row and its
        // zeros.
        int64_t next = 0;
        for (int32_t e = 0; e < GprFootprintCache::kEntries; ++e) {
            for (const GprFootprintCache::Row* r = cache.RowsBegin(e); r != cache.RowsEnd(e); ++r) {
                SCOPED_TRACE("entry " + std::to_string(e) + ", row " + std::to_string(r->mY));
                ++rows;
                EXPECT_GE(r->mFirst, next);
                next = int64_t(r->mFirst) + r->mLength + GprFootprintCache::kZerosAfterRow;
                const uint8_t* coverage = cache.Coverage(*r);
                const double* weights = cache.Weights(*r);
                for (int32_t i = 0; i < r->mLength; ++i)
                    EXPECT_EQ(weights[i], coverage[i] / 255.0);
                for (int32_t i = 0; i < GprFootprintCache::kZerosAfterRow; ++i) {
                    EXPECT_EQ(coverage[r->mLength + i], 0);
                    EXPECT_EQ(weights[r->mLength + i], 0.0);
                }
            }
        }
        EXPECT_GE(rows, GprFootprintCache::kEntries);
    }
}

} // namespace gprfootprintcachetest
