// The colorants paints ink, by the rules of the colorant collection: a zero component or a white
// gray inks nothing, and spaces without colorants of their own give the four process names.
#include "model/elements/GOColorantCollection.h"

#include "core/containers/GTable.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOCalculatorOperators.h"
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

// Each string is built from pointer and length, so the name data needs no terminating zero. Order
// and repeats are kept, because the tests compare whole lists.
ColorantNames ToNames(const GOColorantNameList& list) {
    ColorantNames names;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        names.emplace_back(list[i].Data(), size_t(list[i].Length()));
    return names;
}

class ColorantCollectionTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The stream body is just the word "profile" and no real ICC data, so the N entry is what
    // tells the number of components.
    GAArray ICCArray(int32_t n) {
        return Arr({N("ICCBased"), Stream(Dict({{"N", Num(n)}}), "profile")},
                   GAObjectImp::kCreateIndirect);
    }
    // [/DeviceN [/Cyan /Gold] /DeviceCMYK { pop 0 0 0 }].
    GOColorSpaceResource* CyanAndGold() {
        // The tint transform below is a type 4 function, a small PostScript calculator program, so
        // the operators are registered before a space is built from it.
        GOCalculatorOperators::Register();
        // The two tints arrive on the stack as Cyan, Gold. "pop" removes Gold and three zeros are
        // pushed, which leaves Cyan 0 0 0 as the CMYK colour. Domain therefore has two pairs, one
        // per colorant, and Range has four, one per CMYK component.
        const GAStream tint = Stream(Dict({{"FunctionType", Num(4)},
                                           {"Domain", Numbers({0, 1, 0, 1})},
                                           {"Range", Numbers({0, 1, 0, 1, 0, 1, 0, 1})}}),
                                     "{ pop 0 0 0 }");
        return Space(Arr({N("DeviceN"), Arr({N("Cyan"), N("Gold")}), N("DeviceCMYK"), tint},
                         GAObjectImp::kCreateIndirect));
    }
    // The number of tints has to match the component count of the space. The spec takes over the
    // value through the unique_ptr, while the space is passed as a plain pointer.
    GOColorSpec N2(GOColorSpaceResource* space, std::initializer_list<double> tints) {
        return GOColorSpec(space, std::make_unique<GOColorNValue>(GTable<double>(tints)));
    }
};

TEST_F(ColorantCollectionTest, AColourInksTheColorantsOfItsNonZeroComponents) {
    struct Case {
        const char* name;
        std::function<GOColorSpec()> color;
        // Names expected when zero components are left out. "All" and "None" come back as ordinary
        // names here, with no expansion to the process colorants and no removal.
        ColorantNames used;
        // Names expected from the same colour when its component values are ignored, so a gray of
        // 1 still lists Black.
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
             // 1e-5 is not zero as a number, but it is judged with the tolerance, so Cyan is not
             // listed.
             return GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                std::make_unique<GOCMYKValue>(1e-5, 0, 0, 1));
         },
         {"Black"}, four},
        {"gray 1",
         [&] { return GOColorSpec(Factory().GetDeviceGraySpace(), std::make_unique<GOTintValue>(1)); },
         {}, {"Black"}},
        {"gray 0.99",
         [&] {
             // Gray is additive: 1 is white and inks nothing, while 0.99 is already far enough
             // from white to ink Black.
             return GOColorSpec(Factory().GetDeviceGraySpace(), std::make_unique<GOTintValue>(0.99));
         },
         {"Black"}, {"Black"}},
        {"RGB white",
         [&] {
             // The rule for a white gray does not extend to RGB: white still gives the four
             // process names, even when only the used ones are asked for.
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
        // A colour without a value ends the whole test here, before the collector is called with
        // it.
        ASSERT_NE(color.GetValue(), nullptr);
        GOColorantNameList used;
        CollectColorantNames(color, used, false);
        EXPECT_EQ(ToNames(used), c.used);
        // A second, empty list is needed, since collecting into the first would mix the two
        // results.
        GOColorantNameList all;
        CollectColorantNames(color, all, true);
        EXPECT_EQ(ToNames(all), c.all);
    }
}

TEST_F(ColorantCollectionTest, SpacesGiveTheirColorantsWithOrWithoutRepeats) {
    GOColorSpaceResource* twice = Space(DNArray({"Gold", "Cyan", "Gold"}));
    GOColorantNameList kept;
    // In this overload, which takes a space, the third argument decides whether repeats are kept.
    // In the overload that takes a colour, it decides whether colorants at zero are listed.
    CollectColorantNames(*twice, kept, true, true);
    EXPECT_EQ(ToNames(kept), (ColorantNames{"Gold", "Cyan", "Gold"}));
    // Appended uniquely, after what the list holds.
    GOColorantNameList unique;
    unique.Append(GBuffer("Cyan"));
    // The walk meets Gold, Cyan, Gold. The first Gold is appended, Cyan is skipped because the
    // list already holds it, and the second Gold is skipped as a repeat, which gives Cyan, Gold.
    CollectColorantNames(*twice, unique, false, true);
    EXPECT_EQ(ToNames(unique), (ColorantNames{"Cyan", "Gold"}));
    GOColorantNameList gray;
    CollectColorantNames(*Factory().GetDeviceGraySpace(), gray, false, true);
    EXPECT_EQ(ToNames(gray), ColorantNames{"Black"});
    // An Indexed space answers for its base.
    GOColorantNameList indexed;
    // The highest index is 0 and the Separation base has one component, so the palette needs
    // exactly one byte, here "a".
    CollectColorantNames(*Space(Arr({N("Indexed"), SepArray("Gold", N("DeviceCMYK")), Num(0),
                                     GAString(mDoc, GBuffer("a"), 0)})),
                         indexed, false, true);
    EXPECT_EQ(ToNames(indexed), ColorantNames{"Gold"});
}

TEST_F(ColorantCollectionTest, TheUnusedColorantsAreThoseOfTheSpaceThePaintLeaves) {
    GOColorantNameList unused;
    // Cyan at 0.3 is inked and Gold at 0 is not, so Gold alone is left over.
    CollectUnusedColorantNames(N2(Space(DNArray({"Cyan", "Gold"})), {0.3, 0}), unused);
    EXPECT_EQ(ToNames(unused), ColorantNames{"Gold"});
    GOColorantNameList none;
    // No component is zero, so the list must stay empty.
    CollectUnusedColorantNames(GOColorSpec(Factory().GetDeviceCMYKSpace(),
                                           std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4)),
                               none);
    EXPECT_TRUE(none.GetCount() == 0);
    GOColorantNameList cmyk;
    // The complement of Magenta and Black, given in the order of the space.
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
    // A single component has nothing to differ from, so any gray passes.
    EXPECT_TRUE(HasEqualComponents(GOColorSpec(Factory().GetDeviceGraySpace(),
                                               std::make_unique<GOTintValue>(0.3))));
    // An Indexed colour is judged by its palette colour: entry 0 is a gray of RGB, entry 1 red.
    GOColorSpaceResource* indexed = Space(Arr({N("Indexed"), N("DeviceRGB"), Num(1),
                                               GAString(mDoc, GBuffer("\x33\x33\x33\xff\x00\x00", 6), 0)}));
    // The palette has two entries of three bytes. Its length, 6, is passed explicitly because the
    // data contains zero bytes, at which a C string would end.
    EXPECT_TRUE(HasEqualComponents(GOColorSpec(indexed, std::make_unique<GOIndexedValue>(0))));
    EXPECT_FALSE(HasEqualComponents(GOColorSpec(indexed, std::make_unique<GOIndexedValue>(1))));
}

// A Separation or DeviceN colour is judged by the colour its tint transform gives in the
// alternate space, not by its own single tint.
TEST_F(ColorantCollectionTest, ASpotColourIsJudgedByItsAlternateColour) {
    const struct {
        const char* name;
        std::function<GOColorSpec()> color;
        bool equal;
    } cases[] = {
        // Gold at tint 1 is CMYK 0 0.2 0.8 0.
        {"Separation into CMYK", [&] {
             // A test of the single tint alone would find it equal, so the expected false shows
             // that the CMYK result is what gets compared.
             return GOColorSpec(Space(Arr({N("Separation"), N("Gold"), N("DeviceCMYK"),
                                           Type2({0, 0, 0, 0}, {0, 0.2, 0.8, 0})},
                                          GAObjectImp::kCreateIndirect)),
                                std::make_unique<GOTintValue>(1));
         }, false},
        // At tint 0 the same Gold is CMYK 0 0 0 0.
        {"Separation into CMYK at tint 0", [&] {
             return GOColorSpec(Space(Arr({N("Separation"), N("Gold"), N("DeviceCMYK"),
                                           Type2({0, 0, 0, 0}, {0, 0.2, 0.8, 0})},
                                          GAObjectImp::kCreateIndirect)),
                                std::make_unique<GOTintValue>(0));
         }, true},
        // Tint 0.5 into RGB 0.25 0.25 0.25.
        {"Separation into a gray of RGB", [&] {
             // The function runs linearly between its two end colours: 0 + 0.5 * (0.5 - 0) = 0.25
             // for each component.
             return GOColorSpec(Space(Arr({N("Separation"), N("Smoke"), N("DeviceRGB"),
                                           Type2({0, 0, 0}, {0.5, 0.5, 0.5})},
                                          GAObjectImp::kCreateIndirect)),
                                std::make_unique<GOTintValue>(0.5));
         }, true},
        // Cyan and Gold into CMYK by "{ pop 0 0 0 }": Cyan 0.3 gives CMYK 0.3 0 0 0, Cyan 0
        // gives white.
        {"DeviceN into CMYK", [&] { return N2(CyanAndGold(), {0.3, 0.7}); }, false},
        {"DeviceN into CMYK at Cyan 0", [&] { return N2(CyanAndGold(), {0, 0.7}); }, true},
    };
    // In the last row the tints 0 and 0.7 differ, but Gold is dropped by the transform and the
    // alternate colour is 0 0 0 0, hence equal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HasEqualComponents(c.color()), c.equal);
    }
}

} // namespace gocolorantcollectiontest
