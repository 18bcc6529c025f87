// The palette of an Indexed space as the head of an image filter chain, and palettes run through
// a filter into a new Indexed space. Expected entries follow the palette rule (byte × (max − min)
// / 255 + min) and the 8-bit sample rule (trunc(v × 255 + 0.5)).
#include "model/resources/GOIndexedSpcFilterSource.h"

#include "core/containers/GTable.h"
#include "model/GOException.h"
#include "model/resources/GOIndexedSpace.h"
#include "pdf/objects/GAString.h"
#include "tests/model/resources/ImageFilterStandIns.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goindexedspcfiltersourcetest {

namespace {

using imagefilterstandins::InvertFilter;

std::vector<double> ValuesOf(const GTable<double>& table) {
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

std::string LookupBytes(GOIndexedSpace& space) {
    GBuffer bytes;
    GAString(space.GetLookup()).GetBytes(bytes);
    return GBuffer::ToStdString(bytes);
}

class GOIndexedSpcFilterSourceTest : public specialspaces::SpecialSpaceFixture {
protected:
    GOIndexedSpace* Indexed(const char* base, double hival, const std::string& lookup) {
        const GAArray array = Arr({N("Indexed"), N(base), Num(hival),
                                   GAString(mDoc, GBuffer(lookup.data(), int32_t(lookup.size())),
                                            GAObjectImp::kCreateDirect)},
                                  GAObjectImp::kCreateIndirect);
        auto* space = dynamic_cast<GOIndexedSpace*>(Space(array));
        EXPECT_NE(space, nullptr);
        return space;
    }
};

TEST_F(GOIndexedSpcFilterSourceTest, DeliversTheEntriesAsOneRow) {
    GOIndexedSpace* space = Indexed("DeviceRGB", 3,
                                    std::string("\x00\x80\xff\xff\x00\x00"
                                                "\x00\xff\x00\x33\x66\x99",
                                                12));
    GOIndexedSpcFilterSource source(*space);
    std::pair<int32_t, int32_t> size;
    source.GetSize(size);
    EXPECT_EQ(size, std::make_pair(4, 1));
    EXPECT_EQ(source.GetBitsPerComponent(), 8);
    EXPECT_EQ(source.GetComponentCount(), 3);
    EXPECT_EQ(source.GetColorSpace(), space->GetBaseSpace());
    EXPECT_FALSE(source.IsStencilMask());
    EXPECT_TRUE(source.LeavesSamplesUnchanged());
    const std::vector<double> all = {0, 128 / 255.0, 1, 1, 0, 0, 0, 1, 0, 0.2, 0.4, 0.6};
    GTable<double> values;
    ASSERT_TRUE(source.ReadPixels(values, 3));
    EXPECT_EQ(ValuesOf(values), std::vector<double>(all.begin(), all.begin() + 9));
    std::unique_ptr<GOImageFilter> clone = source.Clone();
    ASSERT_TRUE(source.ReadPixels(values, 1024));
    EXPECT_EQ(ValuesOf(values), std::vector<double>(all.begin() + 9, all.end()));
    EXPECT_FALSE(source.ReadPixels(values, 1024));
    EXPECT_EQ(values.GetCount(), 0);
    // The clone goes on from where it was made.
    ASSERT_TRUE(clone->ReadPixels(values, 1024));
    EXPECT_EQ(values.GetCount(), 3);
    source.Rewind();
    ASSERT_TRUE(source.ReadPixels(values, 1024));
    EXPECT_EQ(ValuesOf(values), all);
}

TEST_F(GOIndexedSpcFilterSourceTest, AnUnreadableHivalLeavesNoSource) {
    const GAArray array = Arr({N("Indexed"), N("DeviceGray"), N("x"),
                               GAString(mDoc, GBuffer("ab"), GAObjectImp::kCreateDirect)},
                              GAObjectImp::kCreateIndirect);
    auto* space = dynamic_cast<GOIndexedSpace*>(Space(array));
    ASSERT_NE(space, nullptr);
    try {
        GOIndexedSpcFilterSource source(*space);
        FAIL() << "no failure";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1112019);
    }
}

TEST_F(GOIndexedSpcFilterSourceTest, FilterPaletteBuildsANewIndexedSpace) {
    // More entries than one batch of 1024, so the palette takes two reads of the chain.
    std::string lookup;
    for (int i = 0; i < 1100; ++i)
        lookup += static_cast<char>(i % 251);
    GOIndexedSpace* space = Indexed("DeviceGray", 1099, lookup);
    InvertFilter filter;
    auto* result = dynamic_cast<GOIndexedSpace*>(space->FilterPalette(filter));
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, space);
    EXPECT_EQ(result->GetHival(), 1099);
    EXPECT_EQ(result->GetBaseSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    std::string expected;
    for (unsigned char c : lookup)
        expected += static_cast<char>(255 - c);
    EXPECT_EQ(LookupBytes(*result), expected);
    // The filter keeps the palette source as its upstream.
    EXPECT_NE(dynamic_cast<GOIndexedSpcFilterSource*>(filter.GetUpstream()), nullptr);
}

TEST_F(GOIndexedSpcFilterSourceTest, FilterPaletteIntoAnotherSpace) {
    GOIndexedSpace* space = Indexed("DeviceRGB", 1, std::string("\x00\x80\xff\x10\x20\x30", 6));
    // Leaves the samples unchanged but answers another space of the same component count.
    InvertFilter relabel;
    relabel.mUnchanged = true;
    relabel.mSpace = Factory().GetColorSpaceResource(
        Arr({N("CalRGB"), Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}})}), false);
    auto* result = dynamic_cast<GOIndexedSpace*>(space->FilterPalette(relabel));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetBaseSpace()->GetType(), GOColorSpaceResource::kCalRGB);
    EXPECT_EQ(LookupBytes(*result), std::string("\x00\x80\xff\x10\x20\x30", 6));
}

TEST_F(GOIndexedSpcFilterSourceTest, FilterPaletteChangingNothingAnswersNull) {
    GOIndexedSpace* space = Indexed("DeviceRGB", 0, std::string("\x01\x02\x03", 3));
    InvertFilter same;
    same.mUnchanged = true;
    EXPECT_EQ(space->FilterPalette(same), nullptr);
    // Another DeviceRGB object is equivalent to the base.
    InvertFilter equivalent;
    equivalent.mUnchanged = true;
    equivalent.mSpace = Factory().GetColorSpaceResource(N("DeviceRGB"), false);
    ASSERT_NE(equivalent.mSpace, space->GetBaseSpace());
    ASSERT_NE(equivalent.mSpace, nullptr);
    EXPECT_EQ(space->FilterPalette(equivalent), nullptr);
}

} // namespace

} // namespace goindexedspcfiltersourcetest
