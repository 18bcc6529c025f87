// The limits of one band's rendering: live raster values, cells per coverage and nesting.
#include "graphics/render/GprRenderLimits.h"

#include "graphics/render/GprInkChannelMap.h"
#include "graphics/render/GprProcessSpace.h"
#include "graphics/render/GprRaster.h"
#include "graphics/render/GprSimpleException.h"
#include "model/GOObjectFactory.h"

#include <gtest/gtest.h>

#include <functional>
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
