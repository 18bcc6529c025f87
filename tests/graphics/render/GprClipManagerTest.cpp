// The clip manager: objects without clip, the cache per nesting level, pushes and pops, the
// spare coverage, and the clip analyser's intersection of group members and fill rules.

#include "graphics/render/GprClipManager.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "graphics/render/GprScanlineBuilders.h"
#include "graphics/render/GprScanlines.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "tests/graphics/render/CoverageTestSupport.h"

#include <gtest/gtest.h>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gprclipmanagertest {

using coveragetest::CoverageSum;
using Rect = GRectBase<int32_t>;

const Rect kBand(0, 0, 100, 100);
const uint8_t kOptions[2] = {0, 0};

GOPathSegments Square(double x0, double y0, double x1, double y1) {
    GOPathSegments segments;
    segments.MoveTo(GPointBase<double>(x0, y0));
    segments.LineTo(GPointBase<double>(x1, y0));
    segments.LineTo(GPointBase<double>(x1, y1));
    segments.LineTo(GPointBase<double>(x0, y1));
    segments.ClosePath();
    return segments;
}

GSharedObject<GOClipPath> ClipOf(const GOPathSegments& segments, int32_t rule = 1) {
    GSharedObject<GOClipPath> clip(new GOClipPath(segments));
    clip->SetFillRule(rule);
    return clip;
}

TEST(GprClipManagerTest, AnObjectWithoutClipGetsTheStackTop) {
    GprClipManager manager(GMatrix(), kBand, kOptions, 1);
    EXPECT_EQ(manager.GetStackDepth(), 1);
    EXPECT_EQ(CoverageSum(*manager.GetStackTop()), 10000.0);
    GprClipManager::Coverage coverage;
    manager.GetClipCoverage(nullptr, coverage);
    EXPECT_EQ(coverage, manager.GetStackTop());
    EXPECT_EQ(manager.GetCacheCount(), 0);
}

// The band's whole coverage made on first use is the one made with the manager, whatever asks
// for it first: an object without clip, a clip intersected with it, a level pushed and popped
// above it, a band not at the origin. A manager nobody asks makes none.
TEST(GprClipManagerTest, TheWholeBandMadeOnFirstUseIsTheOneMadeAtOnce) {
    struct Case {
        const char* name;
        Rect band;
        bool pushFirst; // a narrower level pushed and popped before the first question
        bool clipped;   // the first question is a clip's, not an object's without clip
    };
    const Case cases[] = {
        {"no clip", kBand, false, false},
        {"clip", kBand, false, true},
        {"after a level", kBand, true, false},
        {"clip after a level", kBand, true, true},
        {"band away from the origin", Rect(30, 70, 97, 151), false, true},
        {"one row", Rect(5, 40, 90, 41), false, false},
    };
    struct Restore {
        ~Restore() { GprClipManager::SetWholeBandDeferred(true); }
    } restore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coveragetest::PixelMap pixels[2];
        double sums[2] = {0, 0};
        for (const bool deferred : {false, true}) {
            GprClipManager::SetWholeBandDeferred(deferred);
            GprClipManager manager(GMatrix(), c.band, kOptions, 1);
            EXPECT_EQ(manager.IsWholeBandMade(), !deferred);
            if (c.pushFirst) {
                GSharedObject<GprScanlines> bounds(new GprScanlines(true));
                GprRectToScanlines(Rect(c.band.mX0, c.band.mY0, c.band.mX0 + 3, c.band.mY0 + 1),
                                   c.band, *bounds);
                manager.PushCoverage(bounds);
                GprClipManager::Coverage inner;
                manager.GetClipCoverage(nullptr, inner);
                EXPECT_EQ(inner, bounds);
                EXPECT_EQ(manager.PopCoverage(), 1);
                EXPECT_EQ(manager.IsWholeBandMade(), !deferred);
            }
            auto clip = ClipOf(Square(0, 0, 200, 200));
            GprClipManager::Coverage coverage;
            manager.GetClipCoverage(c.clipped ? clip.Get() : nullptr, coverage);
            ASSERT_FALSE(coverage.IsNull());
            EXPECT_TRUE(manager.IsWholeBandMade());
            EXPECT_TRUE(coveragetest::RowsOrderedAndInBounds(*coverage));
            pixels[deferred ? 1 : 0] = coveragetest::PixelsOf(*coverage);
            sums[deferred ? 1 : 0] = CoverageSum(*coverage);
            if (!c.clipped)
                EXPECT_EQ(coverage, manager.GetStackTop());
        }
        EXPECT_EQ(pixels[1], pixels[0]);
        EXPECT_EQ(sums[1], sums[0]);
        EXPECT_EQ(sums[0], double(c.band.mX1 - c.band.mX0) * double(c.band.mY1 - c.band.mY0));
    }
}

TEST(GprClipManagerTest, TheSameClipIsServedFromTheCacheOfItsLevel) {
    GprClipManager manager(GMatrix(), kBand, kOptions, 1);
    auto clip = ClipOf(Square(10, 10, 50, 50));
    GprClipManager::Coverage first;
    manager.GetClipCoverage(clip.Get(), first);
    EXPECT_NEAR(CoverageSum(*first), 1600.0, 0.01);
    GprClipManager::Coverage again;
    manager.GetClipCoverage(clip.Get(), again);
    EXPECT_EQ(again, first);

    // A group's bounds narrow the clip on the next level; popping drops that level's pair.
    GSharedObject<GprScanlines> bounds(new GprScanlines(true));
    GprRectToScanlines(Rect(0, 0, 30, 30), kBand, *bounds);
    manager.PushCoverage(bounds);
    GprClipManager::Coverage inner;
    manager.GetClipCoverage(clip.Get(), inner);
    EXPECT_NE(inner, first);
    EXPECT_NEAR(CoverageSum(*inner), 400.0, 0.01);
    EXPECT_EQ(manager.GetCacheCount(), 2);
    EXPECT_EQ(manager.PopCoverage(), 1);
    EXPECT_EQ(manager.GetCacheCount(), 1);
    GprClipManager::Coverage back;
    manager.GetClipCoverage(clip.Get(), back);
    EXPECT_EQ(back, first);

    // Another clip at the same level replaces the pair.
    auto other = ClipOf(Square(0, 0, 10, 10));
    GprClipManager::Coverage second;
    manager.GetClipCoverage(other.Get(), second);
    EXPECT_NEAR(CoverageSum(*second), 100.0, 0.01);
    EXPECT_EQ(manager.GetCacheCount(), 1);
}

TEST(GprClipManagerTest, AGroupIsTheIntersectionOfItsMembers) {
    GprClipManager manager(GMatrix(), kBand, kOptions, 1);
    GSharedObject<GOClippingGroup> group(new GOClippingGroup);
    auto a = ClipOf(Square(10, 10, 60, 60));
    auto b = ClipOf(Square(40, 20, 90, 90));
    group->AddMember(a.Get(), false);
    group->AddMember(b.Get(), false);
    GprClipManager::Coverage coverage;
    manager.GetClipCoverage(group.Get(), coverage);
    EXPECT_NEAR(CoverageSum(*coverage), 20.0 * 40.0, 0.01);
    EXPECT_TRUE(coveragetest::RowsOrderedAndInBounds(*coverage));
    // The group is the current clip now.
    EXPECT_FALSE(manager.GetCoverageIfCurrent(group.Get()).IsNull());
}

TEST(GprClipManagerTest, TheEvenOddRuleLeavesTheOverlapOut) {
    GOPathSegments segments = Square(10, 10, 50, 50);
    const GOPathSegments second = Square(30, 30, 70, 70);
    segments += second;
    for (int32_t rule : {1, 2}) {
        SCOPED_TRACE(rule);
        GprClipManager manager(GMatrix(), kBand, kOptions, 0);
        auto clip = ClipOf(segments, rule);
        GprClipManager::Coverage coverage;
        manager.GetClipCoverage(clip.Get(), coverage);
        EXPECT_EQ(CoverageSum(*coverage), rule == 2 ? 2400.0 : 2800.0);
    }
}

TEST(GprClipManagerTest, TheDeviceMatrixMapsClipsOntoTheBand) {
    // Page space with y up onto a band of 100 rows: (10, 10)-(20, 20) lands on rows 80 to 89.
    GprClipManager manager(GMatrix(1, 0, 0, -1, 0, 100), kBand, kOptions, 1);
    auto clip = ClipOf(Square(10, 10, 20, 20));
    GprClipManager::Coverage coverage;
    manager.GetClipCoverage(clip.Get(), coverage);
    EXPECT_EQ(coverage->GetRow(0).y, 80);
    EXPECT_NEAR(CoverageSum(*coverage), 100.0, 0.01);
}

TEST(GprClipManagerTest, TheSpareIsTheCoverageLastReplaced) {
    GprClipManager manager(GMatrix(), kBand, kOptions, 1);
    GprClipManager::Coverage fresh = manager.TakeSpare();
    EXPECT_EQ(fresh->GetRowCount(), 0);
    GSharedObject<GprScanlines> one(new GprScanlines(true));
    GSharedObject<GprScanlines> two(new GprScanlines(true));
    auto a = ClipOf(Square(0, 0, 1, 1));
    auto b = ClipOf(Square(0, 0, 2, 2));
    manager.SetCurrent(a.Get(), one);
    manager.SetCurrent(b.Get(), two);
    EXPECT_EQ(manager.GetCoverageIfCurrent(b.Get()), two);
    EXPECT_TRUE(manager.GetCoverageIfCurrent(a.Get()).IsNull());
    EXPECT_EQ(manager.TakeSpare(), one);
    EXPECT_NE(manager.TakeSpare(), one);
}

} // namespace gprclipmanagertest
