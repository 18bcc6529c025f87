// Special colour spaces made of chosen colorants, read back from the saved file by qpdf: a
// Separation keeps its own alternate and tint transform, other picks get a sampled combined
// tint function into the alternate given, the colorant names follow the list; and the table
// operation that keeps one entry.
#include "graphics/objectcolour/GOColorantSpaces.h"

#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "tests/graphics/objectcolour/ColorantFixtures.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorantspacestest {

using colorantfixtures::ColorantFixture;
using SpaceHandle = GSharedObject<GOColorSpaceResource>;

class GOColorantSpacesTest : public ColorantFixture {
protected:
    SpaceHandle Make(const GOColorantList& list, bool deviceN) {
        SpaceHandle out;
        MakeColorantSpace(out, mDoc->GetPDFDoc(), list, SpaceHandle(Space("LABD50")), deviceN);
        return out;
    }
};

TEST_F(GOColorantSpacesTest, SpacesByPickAsQpdfReadsThem) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, int32_t>> list;
        bool deviceN;
        const char* expected;
    };
    const Case cases[] = {
        // The Separation's own alternate and tint transform.
        {"N1", {{"SEP", 0}}, false, "[/Separation /Orange /DeviceCMYK fn2]"},
        // One colorant of a DeviceN: its name, sampled into the alternate given (256 samples),
        // whose ranges are the Lab defaults.
        {"N2",
         {{"DNCO", 1}},
         false,
         "[/Separation /Orange [/Lab <</WhitePoint [0.9642 1 0.8249]>>] "
         "fn0([256] range [0 100 -100 100 -100 100])]"},
        // Two colorants: DeviceN in list order, 64 samples each.
        {"N3",
         {{"DN3", 2}, {"SEP", 0}},
         false,
         "[/DeviceN [/Cyan /Orange] [/Lab <</WhitePoint [0.9642 1 0.8249]>>] "
         "fn0([64 64] range [0 100 -100 100 -100 100])]"},
        // One Separation colorant with the DeviceN flag: DeviceN of one, its own tint transform.
        {"N4", {{"SPOT", 0}}, true, "[/DeviceN [/Spot] /DeviceCMYK fn2]"},
    };
    std::vector<std::pair<std::string, SpaceHandle>> made;
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        made.emplace_back(c.name, Make(List(c.list), c.deviceN));
        ASSERT_FALSE(made.back().second.IsNull());
        expected += std::string(c.name) + ": " + c.expected + "\n";
    }
    EXPECT_EQ(SavedDescription(made), expected);
}

TEST_F(GOColorantSpacesTest, SeparationTakesItsAlternateAndTintTransform) {
    const SpaceHandle made = Make(List({{"SEP", 0}}), false);
    ASSERT_FALSE(made.IsNull());
    GAArray source;
    Space("SEP")->GetPDFArray(source);
    GAArray result;
    made->GetPDFArray(result);
    ASSERT_EQ(result.GetCount(), 4);
    EXPECT_TRUE(result.Get(2).IsEquivalent(source.Get(2)));
    EXPECT_TRUE(result.Get(3).IsEquivalent(source.Get(3)));
    EXPECT_NE(made.Get(), Space("SEP"));
}

// One colorant of a DeviceN into DeviceCMYK, its alternate: every sample is the DeviceN's own
// tint transform (c o) -> (c, o, 0, 0) at (0, t), unconverted, within one step of 8 bits.
TEST_F(GOColorantSpacesTest, SampledSeparationFollowsTheDeviceNTintTransform) {
    SpaceHandle made;
    MakeColorantSpace(made, mDoc->GetPDFDoc(), List({{"DNCO", 1}}),
                      SpaceHandle(GOObjectFactory::Instance()->GetDeviceCMYKSpace()), false);
    ASSERT_FALSE(made.IsNull());
    const std::vector<int> samples = SavedSamples("SAMPLED", made);
    ASSERT_EQ(samples.size(), 256u * 4u);
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(samples[4 * i], 0);
        EXPECT_NEAR(samples[4 * i + 1], i, 1);
        EXPECT_EQ(samples[4 * i + 2], 0);
        EXPECT_EQ(samples[4 * i + 3], 0);
    }
}

TEST_F(GOColorantSpacesTest, RefusedRequests) {
    // No colorants: nothing to make.
    EXPECT_TRUE(Make(GOColorantList(), false).IsNull());
    // An index beyond the names, a process space, and a DeviceN pick without an alternate.
    const auto fails = [this](const GOColorantList& list, const SpaceHandle& alternate) {
        SpaceHandle out;
        try {
            MakeColorantSpace(out, mDoc->GetPDFDoc(), list, alternate, false);
            return false;
        } catch (const GOSimpleException& e) {
            return e.GetErrorId() == 1112023;
        }
    };
    const SpaceHandle lab(Space("LABD50"));
    EXPECT_TRUE(fails(List({{"DN3", 3}}), lab));
    EXPECT_TRUE(fails(List({{"DN3", -1}}), lab));
    EXPECT_TRUE(fails(List({{"LABD50", 0}}), lab));
    EXPECT_TRUE(fails(List({{"DN3", 0}}), SpaceHandle()));
}

// Spaces that are their own alternates have no colour to build on: empty answers, no hang.
TEST_F(GOColorantSpacesTest, SelfReferencingAlternatesGiveNothing) {
    EXPECT_TRUE(Make(List({{"LOOPSEP", 0}}), false).IsNull());
    EXPECT_TRUE(Make(List({{"LOOPDN", 1}}), false).IsNull());
    EXPECT_TRUE(Make(List({{"SEP", 0}, {"LOOPDN", 0}}), false).IsNull());
}

TEST(ClearAllEntriesBut, KeepsOnlyTheEntryAtTheIndex) {
    int values[4] = {1, 2, 3, 4};
    struct Case {
        int32_t index;
        std::vector<bool> kept;
    } const cases[] = {
        {2, {false, false, true, false}},
        {0, {true, false, false, false}},
        {4, {false, false, false, false}},
        {-1, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        GTable<int*> table;
        for (int& value : values)
            table.Append(&value);
        ClearAllEntriesBut(table, c.index);
        ASSERT_EQ(table.GetCount(), 4);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(table[i], c.kept[i] ? &values[i] : nullptr) << i;
    }
}

} // namespace gocolorantspacestest
