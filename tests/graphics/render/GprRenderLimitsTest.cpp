// The limits of one band's rendering: live raster values, cells per coverage, the work of the
// band's cells, the path vertices painted and the image samples read inside them and nesting.
#include "graphics/render/GprRenderLimits.h"

#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOObjectFactory.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprrenderlimitstest {

int32_t ErrorOf(const std::function<void()>& step) {
    try {
        step();
    } catch (const GprSimpleException& e) {
        return e.GetErrorId();
    }
    return 0;
}

TEST(GprRenderLimitsTest, CellsPerCoverageCountNestedCellsToo) {
    GprRenderLimits limits;
    limits.BeginCells();
    for (int64_t i = 0; i < GprRenderLimits::kCellLimit - 1; ++i)
        limits.CountCell();
    // A nested coverage goes on counting the outer one's cells.
    limits.BeginCells();
    limits.CountCell();
    limits.EndCells();
    EXPECT_EQ(limits.GetCellCount(), GprRenderLimits::kCellLimit);
    EXPECT_EQ(ErrorOf([&] { limits.CountCell(); }), 16002);
    limits.EndCells();
    // The next outer coverage starts again.
    limits.BeginCells();
    EXPECT_EQ(ErrorOf([&] { limits.CountCell(); }), 0);
    EXPECT_EQ(limits.GetCellCount(), 1);
}

TEST(GprRenderLimitsTest, PathVerticesCountInsideCellsOnly) {
    GprRenderLimits limits;
    // Outside cells a path of any size is not counted.
    limits.CountPathVertices(GprRenderLimits::kCellVertexLimit * 4);
    EXPECT_EQ(limits.GetCellVertices(), 0);
    limits.BeginCells();
    limits.CountPathVertices(GprRenderLimits::kCellVertexLimit - 10);
    // A nested coverage's cells count towards the same vertices.
    limits.BeginCells();
    limits.CountPathVertices(10);
    limits.EndCells();
    EXPECT_EQ(limits.GetCellVertices(), GprRenderLimits::kCellVertexLimit);
    EXPECT_EQ(ErrorOf([&] { limits.CountPathVertices(1); }), 16002);
    limits.EndCells();
    // The band's cells share one budget: the next coverage's cells do not start again.
    limits.BeginCells();
    EXPECT_EQ(ErrorOf([&] { limits.CountPathVertices(1); }), 16002);
    limits.EndCells();

    GprRenderLimits huge;
    huge.BeginCells();
    huge.CountPathVertices(GprRenderLimits::kCellVertexLimit / 2);
    // A count that would pass the limit by far raises without overflowing the sum.
    EXPECT_EQ(ErrorOf([&] { huge.CountPathVertices(std::numeric_limits<int64_t>::max()); }), 16002);
}

TEST(GprRenderLimitsTest, ImageSamplesCountInsideCellsOnly) {
    GprRenderLimits limits;
    const int64_t limit = GprRenderLimits::kCellSampleLimit;
    limits.CountImageSamples(limit * 4);
    EXPECT_EQ(limits.GetCellSamples(), 0);
    limits.BeginCells();
    limits.CountImageSamples(limit - 10);
    limits.BeginCells();
    limits.CountImageSamples(10);
    limits.EndCells();
    EXPECT_EQ(limits.GetCellSamples(), limit);
    EXPECT_EQ(ErrorOf([&] { limits.CountImageSamples(1); }), 16002);
    limits.EndCells();
    limits.BeginCells();
    EXPECT_EQ(ErrorOf([&] { limits.CountImageSamples(1); }), 16002);
    limits.EndCells();

    GprRenderLimits huge;
    huge.BeginCells();
    huge.CountImageSamples(limit / 2);
    EXPECT_EQ(ErrorOf([&] { huge.CountImageSamples(std::numeric_limits<int64_t>::max()); }), 16002);
    // Samples and vertices are bounded apart.
    EXPECT_EQ(ErrorOf([&] { huge.CountPathVertices(GprRenderLimits::kCellVertexLimit); }), 0);

    // A lowered limit holds for the limits made after it, not for those made before.
    GprRenderLimits before;
    GprRenderLimits::SetCellSampleLimit(100);
    GprRenderLimits after;
    GprRenderLimits::SetCellSampleLimit(limit);
    before.BeginCells();
    after.BeginCells();
    EXPECT_EQ(ErrorOf([&] { before.CountImageSamples(101); }), 0);
    EXPECT_EQ(ErrorOf([&] { after.CountImageSamples(100); }), 0);
    EXPECT_EQ(ErrorOf([&] { after.CountImageSamples(1); }), 16002);
}

TEST(GprRenderLimitsTest, FirstDrawnCellOfTheOutermostCoverageReadsFreely) {
    const int64_t limit = GprRenderLimits::kCellSampleLimit;
    GprRenderLimits limits;
    limits.BeginCells();
    limits.CountDrawnCell();
    limits.CountImageSamples(limit * 2);
    EXPECT_EQ(limits.GetCellSamples(), 0);
    // Cells nested in the first one count.
    limits.BeginCells();
    limits.CountDrawnCell();
    limits.CountImageSamples(10);
    limits.CountDrawnCell();
    limits.CountImageSamples(10);
    limits.EndCells();
    EXPECT_EQ(limits.GetCellSamples(), 20);
    // The rest of the first cell still reads freely.
    limits.CountImageSamples(limit);
    EXPECT_EQ(limits.GetCellSamples(), 20);
    // So do the outermost coverage's second cell and all after it.
    limits.CountDrawnCell();
    limits.CountImageSamples(limit - 20);
    limits.CountDrawnCell();
    EXPECT_EQ(ErrorOf([&] { limits.CountImageSamples(1); }), 16002);
    limits.EndCells();

    // Every outermost coverage has a first cell of its own; its second one counts.
    GprRenderLimits again;
    for (int32_t coverage = 0; coverage < 3; ++coverage) {
        again.BeginCells();
        again.CountDrawnCell();
        again.CountImageSamples(limit);
        again.CountDrawnCell();
        again.CountImageSamples(100);
        again.EndCells();
    }
    EXPECT_EQ(again.GetCellSamples(), 300);
}

// Kept samples are bounded eight times as wide as read ones and apart from them, nothing outside
// cells nor in the first cell; an image of more samples than may be kept counts as read.
TEST(GprRenderLimitsTest, KeptSamplesCountApartFromReadOnes) {
    const int64_t limit = GprRenderLimits::kCellSampleLimit;
    const int64_t share = limit / GprRenderLimits::kKeptImageShare;
    GprRenderLimits limits;
    EXPECT_TRUE(limits.KeepsImageOf(share));
    EXPECT_FALSE(limits.KeepsImageOf(share + 1));
    EXPECT_FALSE(limits.IsInCells());
    limits.CountKeptSamples(share);
    limits.BeginCells();
    EXPECT_TRUE(limits.IsInCells());
    limits.CountDrawnCell();
    limits.CountKeptSamples(share);
    EXPECT_EQ(limits.GetKeptSamples(), 0);
    limits.CountDrawnCell();
    for (int64_t i = 0; i < GprRenderLimits::kKeptImageShare * GprRenderLimits::kKeptSampleFactor;
         ++i)
        limits.CountKeptSamples(share);
    EXPECT_EQ(limits.GetKeptSamples(), limit * GprRenderLimits::kKeptSampleFactor);
    EXPECT_EQ(limits.GetCellSamples(), 0);
    EXPECT_EQ(ErrorOf([&] { limits.CountKeptSamples(1); }), 16002);
    limits.EndCells();

    GprRenderLimits larger;
    larger.BeginCells();
    larger.CountDrawnCell();
    larger.CountDrawnCell();
    larger.CountKeptSamples(share + 1);
    EXPECT_EQ(larger.GetKeptSamples(), 0);
    EXPECT_EQ(larger.GetCellSamples(), share + 1);
    EXPECT_EQ(ErrorOf([&] { larger.CountKeptSamples(limit); }), 16002);
    larger.EndCells();
}

TEST(GprRenderLimitsTest, CellWorkWithinTheBandsBudget) {
    const struct {
        const char* name;
        int64_t bandPixels;
        int64_t limit;
    } cases[] = {
        {"no band", 0, GprRenderLimits::kCellWorkFloor},
        {"a small band gets the floor", 16 * 16, GprRenderLimits::kCellWorkFloor},
        {"a page at 300 dpi", 2480LL * 3508, 2480LL * 3508 * 512},
        {"a band beyond any multiplication", int64_t(1) << 62, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GprRenderLimits limits(c.bandPixels);
        EXPECT_EQ(limits.GetCellWorkLimit(), c.limit);
    }
    // Each cell costs its painted pixels and the overhead, over all the band's coverages; the
    // first cell beyond the budget ends the band.
    GprRenderLimits limits(16 * 16);
    const int64_t cellCost = 240 + GprRenderLimits::kCellOverhead;
    const int64_t cells = GprRenderLimits::kCellWorkFloor / cellCost;
    for (int64_t i = 0; i < cells; ++i) {
        if (i % 1000 == 0) {
            limits.EndCells();
            limits.BeginCells();
        }
        limits.CountCellWork(240);
    }
    EXPECT_EQ(limits.GetCellWork(), cells * cellCost);
    EXPECT_EQ(ErrorOf([&] { limits.CountCellWork(240); }), 16002);
    // A cell that misses its coverage still costs the overhead.
    GprRenderLimits empty(0);
    empty.CountCellWork(0);
    EXPECT_EQ(empty.GetCellWork(), GprRenderLimits::kCellOverhead);
}

TEST(GprRenderLimitsTest, NestingDepth) {
    GprRenderLimits limits;
    for (int32_t i = 0; i < GprRenderLimits::kNestingLimit; ++i)
        limits.EnterNested();
    EXPECT_EQ(ErrorOf([&] { limits.EnterNested(); }), 16002);
    limits.LeaveNested();
    EXPECT_EQ(ErrorOf([&] { limits.EnterNested(); }), 0);
}

TEST(GprRenderLimitsTest, LiveValuesAboveFourBandBudgets) {
    GprRenderLimits limits;
    EXPECT_EQ(ErrorOf([&] { limits.CheckLiveValues(); }), 0);
    const GprProcessSpace gray(GOObjectFactory::Instance()->GetDeviceGraySpace());
    const GSharedObject<GprInkChannelMap> inks(new GprInkChannelMap());
    // One gray value per pixel: 4 x 20,971,520 values in 16 rasters, then one value more.
    std::vector<std::unique_ptr<GprRaster>> rasters;
    for (int32_t i = 0; i < 16; ++i)
        rasters.push_back(std::make_unique<GprRaster>(GRectBase<int32_t>(0, 0, 5242880, 1), false,
                                                      gray, inks, nullptr));
    EXPECT_EQ(ErrorOf([&] { limits.CheckLiveValues(); }), 0);
    auto extra =
        std::make_unique<GprRaster>(GRectBase<int32_t>(0, 0, 1, 1), false, gray, inks, nullptr);
    EXPECT_EQ(ErrorOf([&] { limits.CheckLiveValues(); }), 16002);
    extra.reset();
    EXPECT_EQ(ErrorOf([&] { limits.CheckLiveValues(); }), 0);
}

} // namespace gprrenderlimitstest
