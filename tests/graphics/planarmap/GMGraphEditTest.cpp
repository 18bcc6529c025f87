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
        }
    }
}

} // namespace
