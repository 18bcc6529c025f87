// The colorants paints ink, by the rules of the colorant collection: a zero component or a white
// gray inks nothing, and spaces without colorants of their own give the four process names.
#include "model/elements/GOColorantCollection.h"

#include "core/containers/GTable.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOIndexedValue.h"
#include "model/resources/GORGBValue.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gocolorantcollectiontest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using ColorantNames = std::vector<std::string>;

ColorantNames ToNames(const GOColorantList& list) {
    ColorantNames names;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list[i].Data(), size_t(list[i].Length()));
    return names;
}

class ColorantCollectionTest : public specialspaces::SpecialSpaceFixture {
protected:
    GAArray ICCArray(int32_t n) {
        return Arr({N("ICCBased"), Stream(Dict({{"N", Num(n)}}), "profile")},
                   GAObjectImp::kCreateIndirect);
    }
    GOColorSpec N2(GOColorSpaceResource* space, std::initializer_list<double> tints) {
        return GOColorSpec(space, std::make_unique<GOColorNValue>(GTable<double>(tints)));
    }
};

TEST_F(ColorantCollectionTest, AColourInksTheColorantsOfItsNonZeroComponents) {
    struct Case {
        const char* name;
        std::function<GOColorSpec()> color;
        ColorantNames used;
        ColorantNames all;
    };
    const ColorantNames four = {"Cyan", "Magenta", "Yellow", "Black"};
    const std::vector<Case> cases = {
        {"CMYK 0 0.5 0 0.2",
         [&] {
             return GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                std::make_unique<GOCMYKValue>(0, 0.5, 0, 0.2));
         },
         {"Magenta", "Black"}, four},
        {"CMYK within the tolerance of zero",
         [&] {
             return GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                std::make_unique<GOCMYKValue>(1e-5, 0, 0, 1));
         },
         {"Black"}, four},
        {"gray 1",
         [&] { return GOColorSpec(Factory().GetDeviceGraySpace(), std::make_unique<GOTintValue>(1)); },
         {}, {"Black"}},
        {"gray 0.99",
         [&] {
             return GOColorSpec(Factory().GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.99));
         },
         {"Black"}, {"Black"}},
        {"RGB white",
         [&] {
             return GOColorSpec(Factory().GetDeviceRGBSpace(),
                                std::make_unique<GORGBValue>(1, 1, 1));
         },
         four, four},
        {"ICC RGB", [&] { return N2(Space(ICCArray(3)), {0, 0, 0}); }, four, four},
        {"Separation All",
         [&] { return GOColorSpec(Space(SepArray("All", N("DeviceCMYK"))), std::make_unique<GOTintValue>(1)); },
         {"All"}, {"All"}},
        {"Separation None",
         [&] { return GOColorSpec(Space(SepArray("None", N("DeviceCMYK"))), std::make_unique<GOTintValue>(1)); },
         {"None"}, {"None"}},
        {"Separation at tint 0",
         [&] { return GOColorSpec(Space(SepArray("Gold", N("DeviceCMYK"))), std::make_unique<GOTintValue>(0)); },
         {}, {"Gold"}},
        {"DeviceN Cyan and a spot at 0",
         [&] { return N2(Space(DNArray({"Cyan", "Gold"})), {0.3, 0}); }, {"Cyan"},
         {"Cyan", "Gold"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOColorSpec color = c.color();
        ASSERT_NE(color.GetValue(), nullptr);
        GOColorantList used;
        CollectColorantNames(color, used, false);
        EXPECT_EQ(ToNames(used), c.used);
        GOColorantList all;
        CollectColorantNames(color, all, true);
        EXPECT_EQ(ToNames(all), c.all);
    }
}

TEST_F(ColorantCollectionTest, SpacesGiveTheirColorantsWithOrWithoutRepeats) {
    GOColorSpaceResource* twice = Space(DNArray({"Gold", "Cyan", "Gold"}));
    GOColorantList kept;
    CollectColorantNames(*twice, kept, true, true);
    EXPECT_EQ(ToNames(kept), (ColorantNames{"Gold", "Cyan", "Gold"}));
    // Appended uniquely, after what the list holds.
    GOColorantList unique;
    unique.Append(GBuffer("Cyan"));
    CollectColorantNames(*twice, unique, false, true);
    EXPECT_EQ(ToNames(unique), (ColorantNames{"Cyan", "Gold"}));
    GOColorantList gray;
    CollectColorantNames(*Factory().GetDeviceGraySpace(), gray, false, true);
    EXPECT_EQ(ToNames(gray), ColorantNames{"Black"});
    // An Indexed space answers for its base.
    GOColorantList indexed;
    CollectColorantNames(*Space(Arr({N("Indexed"), SepArray("Gold", N("DeviceCMYK")), Num(0),
                                     GAString(mDoc, GBuffer("a"), 0)})),
                         indexed, false, true);
    EXPECT_EQ(ToNames(indexed), ColorantNames{"Gold"});
}

TEST_F(ColorantCollectionTest, TheUnusedColorantsAreThoseOfTheSpaceThePaintLeaves) {
    GOColorantList unused;
    CollectUnusedColorantNames(N2(Space(DNArray({"Cyan", "Gold"})), {0.3, 0}), unused);
    EXPECT_EQ(ToNames(unused), ColorantNames{"Gold"});
    GOColorantList none;
    CollectUnusedColorantNames(GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                           std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)),
                               none);
    EXPECT_TRUE(none.GetCount() == 0);
    GOColorantList cmyk;
    CollectUnusedColorantNames(GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                           std::make_unique<GOCMYKValue>(0, 0.5, 0, 0.2)),
                               cmyk);
    EXPECT_EQ(ToNames(cmyk), (ColorantNames{"Cyan", "Yellow"}));
}

TEST_F(ColorantCollectionTest, EqualComponentsAreJudgedInTheAlternateSpace) {
    EXPECT_TRUE(HasEqualComponents(GOColorSpec(Factory().GetDeviceRGBSpace(),
                                               std::make_unique<GORGBValue>(0.5, 0.5, 0.5))));
    EXPECT_FALSE(HasEqualComponents(GOColorSpec(Factory().GetDeviceRGBSpace(),
                                                std::make_unique<GORGBValue>(0.5, 0.5, 0.4))));
    EXPECT_TRUE(HasEqualComponents(GOColorSpec(Factory().GetDeviceGraySpace(),
                                               std::make_unique<GOTintValue>(0.3))));
    // An Indexed colour is judged by its palette colour: entry 0 is a gray of RGB, entry 1 red.
    GOColorSpaceResource* indexed = Space(Arr({N("Indexed"), N("DeviceRGB"), Num(1),
                                               GAString(mDoc, GBuffer("\x33\x33\x33\xff\x00\x00", 6), 0)}));
    EXPECT_TRUE(HasEqualComponents(GOColorSpec(indexed, std::make_unique<GOIndexedValue>(0))));
    EXPECT_FALSE(HasEqualComponents(GOColorSpec(indexed, std::make_unique<GOIndexedValue>(1))));
}

} // namespace gocolorantcollectiontest
