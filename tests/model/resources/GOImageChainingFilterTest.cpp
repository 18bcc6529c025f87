// Chaining stages: forwarding to the upstream, ownership on SetUpstream, copies with their own
// upstream chain, and the failure of a stage asked without one.
#include "model/resources/GOImageChainingFilter.h"

#include "core/containers/GTable.h"
#include "model/GOException.h"
#include "tests/model/GOFactoryFixture.h"
#include "tests/model/resources/ImageFilterStandIns.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goimagechainingfiltertest {

namespace {

using imagefilterstandins::InvertFilter;
using imagefilterstandins::ValuesFilter;
using GOImageChainingFilterTest = GOFactoryFixture;

std::vector<double> ValuesOf(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

TEST_F(GOImageChainingFilterTest, ForwardsToTheUpstream) {
    GOColorSpaceResource* rgb = Factory().GetDeviceRGBSpace();
    auto head = std::make_unique<ValuesFilter>(rgb, 2, 1, 3, 16,
                                               std::vector<double>{0, 0.25, 1, 1, 0.5, 0});
    head->mUnchanged = true;
    InvertFilter filter(std::move(head));
    // With the flag set the values come through as given, {0, 0.25, 1}; the tests that leave it
    // unset read 1 - v.
    filter.mUnchanged = true;
    std::pair<int32_t, int32_t> size;
    filter.GetSize(size);
    EXPECT_EQ(size, std::make_pair(2, 1));
    EXPECT_EQ(filter.GetComponentCount(), 3);
    EXPECT_EQ(filter.GetBitsPerComponent(), 16);
    EXPECT_EQ(filter.GetColorSpace(), rgb);
    EXPECT_FALSE(filter.IsStencilMask());
    EXPECT_TRUE(filter.CanFilterPalette());
    GTable<double> values;
    ASSERT_TRUE(filter.ReadPixels(values, 1));
    EXPECT_EQ(ValuesOf(values), std::vector<double>({0, 0.25, 1}));
    filter.Rewind();
    ASSERT_TRUE(filter.ReadPixels(values, 5));
    // Five pixels are asked for but the image has two: 2 × 3 components = 6 values. Had the rewind
    // not reached the source, only three would be left.
    EXPECT_EQ(values.GetCount(), 6);
    EXPECT_FALSE(filter.ReadPixels(values, 5));
}

TEST_F(GOImageChainingFilterTest, SetUpstreamOwnsOneStageAtATime) {
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();
    // Declared outside the inner block so that the counters outlive the filter and can still be
    // read after it is destroyed.
    int firstDeleted = 0;
    int secondDeleted = 0;
    {
        InvertFilter filter(std::make_unique<ValuesFilter>(
            gray, 1, 1, 1, 8, std::vector<double>{0.25}, 0, &firstDeleted));
        // The stage already held: nothing changes and nothing is deleted.
        filter.SetUpstream(std::unique_ptr<GOImageFilter>(filter.GetUpstream()));
        // During that call two owners held the same pointer. The setter has to notice this and
        // keep the stage, or the read below would use a deleted object.
        EXPECT_EQ(firstDeleted, 0);
        GTable<double> values;
        ASSERT_TRUE(filter.ReadPixels(values, 1));
        EXPECT_EQ(ValuesOf(values), std::vector<double>({0.75}));
        filter.SetUpstream(std::make_unique<ValuesFilter>(
            gray, 1, 1, 1, 8, std::vector<double>{0.5}, 0, &secondDeleted));
        EXPECT_EQ(firstDeleted, 1);
        // The first source has already given its single pixel, so this read can succeed only from
        // the new one: 1 - 0.5 = 0.5.
        ASSERT_TRUE(filter.ReadPixels(values, 1));
        EXPECT_EQ(ValuesOf(values), std::vector<double>({0.5}));
        EXPECT_EQ(secondDeleted, 0);
    }
    EXPECT_EQ(firstDeleted, 1);
    EXPECT_EQ(secondDeleted, 1);
}

TEST_F(GOImageChainingFilterTest, CopiesReadTheirOwnUpstream) {
    InvertFilter filter(std::make_unique<ValuesFilter>(Factory().GetDeviceGraySpace(), 3, 1, 1, 8,
                                                       std::vector<double>{0, 0.5, 1}));
    GTable<double> values;
    // One pixel is consumed before cloning, so the copy must take over the position too: 0.5 and 1
    // remain and come out as 0.5 and 0.
    ASSERT_TRUE(filter.ReadPixels(values, 1));
    std::unique_ptr<GOImageFilter> copy = filter.Clone();
    ASSERT_TRUE(copy->ReadPixels(values, 5));
    EXPECT_EQ(ValuesOf(values), std::vector<double>({0.5, 0}));
    // The copy is drained by now; a source shared with it would have nothing left to give here.
    ASSERT_TRUE(filter.ReadPixels(values, 5));
    EXPECT_EQ(ValuesOf(values), std::vector<double>({0.5, 0}));
    EXPECT_NE(static_cast<InvertFilter&>(*copy).GetUpstream(), filter.GetUpstream());
}

TEST_F(GOImageChainingFilterTest, AStageWithoutUpstreamFailsClearly) {
    InvertFilter filter;
    GTable<double> values;
    std::pair<int32_t, int32_t> size;
    try {
        filter.ReadPixels(values, 1);
        FAIL() << "no failure";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1116020);
    }
    EXPECT_THROW(filter.GetSize(size), GOSimpleException);
    EXPECT_THROW(filter.GetComponentCount(), GOSimpleException);
    EXPECT_THROW(filter.Rewind(), GOSimpleException);
    // Its copy has no upstream either, rather than a broken one.
    EXPECT_EQ(static_cast<InvertFilter&>(*filter.Clone()).GetUpstream(), nullptr);
}

} // namespace

} // namespace goimagechainingfiltertest
