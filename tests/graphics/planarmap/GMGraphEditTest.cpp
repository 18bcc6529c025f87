/*
 * Grows a random graph from a small grid by up to 120 edits per seed and checks links, region
 * count and sampled point containment after each edit that applied. One seeded generator supplies
 * fills, edits and sample points, so an added or dropped draw changes the rest of that seed's run.
 * Edits build on one another, so a failure prints the log of those applied so far.
 */
#include "tests/graphics/planarmap/GMGraphTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace GeoMapperTest;

namespace {

TEST(GMGraphEdits, RandomEditsKeepInvariantsAndEulerCount) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        TGraphBuilder b;
        b.BuildGrid(3 + int(seed % 4));
        for (TCell* r : b.Graph.Regions)
            if (r != b.Graph.Outer)
                r->Fill = FakeFill(1 + int(random() % 3));
        ASSERT_EQ(CheckGraph(b.Graph), "") << "seed " << seed;
        ASSERT_EQ(int64_t(b.Graph.Regions.size()), EulerRegions(b.Graph));
        std::string log;
        for (int step = 0; step < 120; ++step) {
            std::string what = ApplyEdit(b, [&](uint32_t) { return uint32_t(random()); });
            if (what.empty())
                continue;
            log += what + " ";
            ASSERT_EQ(CheckGraph(b.Graph), "") << "seed " << seed << " after " << log;
            ASSERT_EQ(int64_t(b.Graph.Regions.size()), EulerRegions(b.Graph))
                << "seed " << seed << " after " << log;
            // Point in cell against an exact crossing count over the region's outer ring, at
            // whole and half-integer points.
            for (TCell* r : b.Graph.Regions) {
                if (r == b.Graph.Outer || random() % 4)
                    continue;
                std::vector<TVertex> poly = PolygonOf(RingOf(r->Edge, r->Side));
                // At twice the scale the point (x/2, y/2) becomes the integer pair (x, y), so the
                // brute-force test needs no fractions.
                std::vector<TVertex> doubled;
                for (const TVertex& v : poly)
                    doubled.push_back({2 * v.first, 2 * v.second});
                for (int k = 0; k < 12; ++k) {
                    // Runs from -4/2 = -2 to 25/2 = 12.5, past both ends of the largest starting
                    // grid (6 points a side, 0 to 10).
                    int x = int(random() % 30) - 4;
                    int y = int(random() % 30) - 4;
                    TExactPoint q(x, y, 2);
                    ASSERT_EQ(r->Contains(q), BruteContains(doubled, {x, y}))
                        << "seed " << seed << " at " << x << "/2, " << y << "/2 after " << log;
                }
            }
        }
    }
}

} // namespace
