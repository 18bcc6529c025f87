// The colorant questions, base and gray-only answers, colours of no colorant, CMYK positions,
// colorant ramps and descriptions of colour spaces, over arrays made in a document.

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOSeparationSpace.h"
#include "model/resources/GOCalculatorOperators.h"
#include "model/resources/GODeviceNSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOIndexedValue.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorspaceresourceoperationstest {

namespace {

// Copies the components into a vector, so that one EXPECT_EQ compares count and values and prints
// both on a mismatch. The comparison is exact: expected values below must be reachable without
// rounding.
std::vector<double> ValuesOf(const GOColorValue& value) {
    GTable<double> table;
    value.GetComponents(table);
    return std::vector<double>(table.GetElements(), table.GetElements() + table.GetCount());
}

// Keeps the order and the duplicates of the table, so a comparison with the result also checks the
// order of the names.
std::vector<std::string> TextsOf(const GTable<GBuffer>& names) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        out.push_back(GBuffer::ToStdString(names[i]));
    return out;
}

// Builds the PDF arrays the tests share. Each builder only varies the entries a test asks about,
// and the arrays go through Space() to become colour spaces.
class GOColorSpaceResourceOperationsTest : public specialspaces::SpecialSpaceFixture {
protected:
    // [/DeviceN names /DeviceCMYK tint] whose tint gives the first colorant's tint as black.
    GOColorSpaceResource* DeviceNOf(std::initializer_list<const char*> names) {
        // An empty list is allowed and gives a DeviceN array without colorants, a case the tests
        // below ask about.
        return Space(DNArray(names));
    }
    // The stream holds just the word "profile", which is no ICC profile, so what the tests expect
    // of these spaces has to come from N and the alternate.
    GAArray ICCArray(int32_t n, const GAObject& alternate = GAObject()) {
        GADict dict = Dict({{"N", Num(n)}});
        // The key is written only for a given alternate; by default the dictionary has no
        // Alternate at all, rather than one holding null.
        if (!alternate.IsNull())
            dict.Put(GName("Alternate"), alternate);
        return Arr({N("ICCBased"), Stream(dict, "profile")}, GAObjectImp::kCreateIndirect);
    }
    // An ICCBased space of three components over a Lab alternate, its own ranges a in [-20, -10].
    GAArray ICCOverLabArray() {
        // The alternate's range for a contains 0 while the ICC range does not. An answer with a =
        // -10 therefore shows that the space's own Range was applied; the alternate's would have
        // left a at 0.
        const GADict dict = Dict({{"N", Num(3)},
                                  {"Alternate", LabArray({-128, 127, -128, 127})},
                                  {"Range", Numbers({0, 100, -20, -10, -128, 127})}});
        return Arr({N("ICCBased"), Stream(dict, "profile")}, GAObjectImp::kCreateIndirect);
    }
    // The range is given as a min, a max, b min, b max. L has no entry, since PDF fixes it at 0 to
    // 100.
    GAArray LabArray(std::initializer_list<double> range) {
        return Arr({N("Lab"), Dict({{"WhitePoint", Numbers({0.9642, 1, 0.8251})},
                                    {"Range", Numbers(range)}})},
                   GAObjectImp::kCreateIndirect);
    }
};

TEST_F(GOColorSpaceResourceOperationsTest, ColorantNamesBySort) {
    // The sorts are separate bits, so that a space can combine them. Names match whole and by
    // case: "cyan", "NoneX" and the empty name all fall into sort 8, like Gold.
    const struct {
        const char* name;
        int32_t sort;
    } names[] = {{"None", 1},  {"All", 2},  {"Cyan", 4}, {"Magenta", 4}, {"Yellow", 4},
                 {"Black", 4}, {"cyan", 8}, {"Gold", 8}, {"", 8},        {"NoneX", 8}};
    for (const auto& n : names)
        EXPECT_EQ(ClassifyColorantName(GBuffer(n.name)), n.sort) << n.name;

    GOColorSpaceResource* cmn = DeviceNOf({"Cyan", "Magenta", "None"});
    // Cyan and Magenta give 4 each and None gives 1; combined as bits that is 4 | 4 | 1 = 5.
    EXPECT_EQ(cmn->GetColorantKinds(), 5);
    // A None beside process colorants is enough to make this answer false, although no spot
    // colorant is present.
    EXPECT_FALSE(cmn->HasOnlyProcessColorants());
    EXPECT_TRUE(cmn->FindNoneColorant());
    EXPECT_FALSE(cmn->HasSpotColorant());
    EXPECT_FALSE(cmn->HasOnlyNoneOrAllColorants());
    GTable<int32_t> indices;
    bool exact = true;
    // Each entry is the CMYK position of the colorant at that index: Cyan 0, Magenta 1, and -1 for
    // None, which has no position. None does not make the mapping fail, but this one is not
    // reported as exact.
    EXPECT_TRUE(cmn->MapColorantsToCMYK(indices, exact));
    EXPECT_EQ(
        std::vector<int32_t>(indices.GetElements(), indices.GetElements() + indices.GetCount()),
        (std::vector<int32_t>{0, 1, -1}));
    EXPECT_FALSE(exact);
    EXPECT_TRUE(
        DeviceNOf({"Cyan", "Magenta", "Yellow", "Black"})->MapColorantsToCMYK(indices, exact));
    EXPECT_TRUE(exact);
    // One spot colorant makes the whole mapping fail. The table still comes from the calls before,
    // so the count of 0 below shows that a failure empties it instead of leaving old positions
    // behind.
    EXPECT_FALSE(DeviceNOf({"Cyan", "Gold"})->MapColorantsToCMYK(indices, exact));
    EXPECT_EQ(indices.GetCount(), 0);
    // DeviceCMYK is a device space without a list of colorant names, so there is nothing to map,
    // even though its components are those four inks.
    EXPECT_FALSE(Factory().GetDeviceCMYKSpace()->MapColorantsToCMYK(indices, exact));

    GOColorSpaceResource* mixed = DeviceNOf({"Gold", "None", "Black", "All"});
    GTable<GBuffer> list;
    // This entry tells appending from replacing: GetPrintingColorants leaves it in front of its
    // own names, while the spot and process calls after it start the list afresh.
    list.Append(GBuffer("kept"));
    // Only None is left out as not printing; All counts as printing and keeps its place in the
    // order.
    mixed->GetPrintingColorants(list);
    EXPECT_EQ(TextsOf(list), (std::vector<std::string>{"kept", "Gold", "Black", "All"}));
    EXPECT_TRUE(mixed->GetSpotColorants(list));
    EXPECT_EQ(TextsOf(list), std::vector<std::string>{"Gold"});
    EXPECT_TRUE(mixed->GetProcessColorants(list));
    EXPECT_EQ(TextsOf(list), std::vector<std::string>{"Black"});
    // The answer tells whether a spot colorant was found; None and All are not counted as spots.
    EXPECT_FALSE(DeviceNOf({"None", "All"})->GetSpotColorants(list));
    EXPECT_TRUE(DeviceNOf({"None", "All"})->HasOnlyNoneOrAllColorants());
    EXPECT_TRUE(Space(SepArray("Gold", N("DeviceGray")))->NamesSpotColorant());
    EXPECT_FALSE(Space(SepArray("Cyan", N("DeviceGray")))->NamesSpotColorant());
    EXPECT_FALSE(mixed->IsSpotSeparation());
    // The NChannel subtype makes the difference here: the plain DeviceN space above answers false
    // although it holds the spot colorant Gold.
    EXPECT_TRUE(Space(DNArray({"A"}, Dict({{"Subtype", N("NChannel")}})))->IsSpotSeparation());
    EXPECT_FALSE(Factory().GetDeviceGraySpace()->IsSpotSeparation());

    GTable<GBuffer> tintNames;
    GTable<double> tints;
    GTable<double> components;
    for (double v : {0.1, 0.2, 0.3, 0.4})
        components.Append(v);
    // Without a value the names are still listed, each with tint 0, so both tables keep the same
    // length.
    mixed->GetColorantTints(nullptr, tintNames, tints);
    EXPECT_EQ(TextsOf(tintNames), (std::vector<std::string>{"Gold", "Black", "All"}));
    EXPECT_EQ(std::vector<double>(tints.GetElements(), tints.GetElements() + tints.GetCount()),
              (std::vector<double>{0, 0, 0}));
    // Both tables are emptied by hand, so the next answer stands alone whether or not the call
    // appends.
    tintNames.RemoveAll();
    tints.RemoveAll();
    const GOColorNValue value(components);
    // Tints are picked by the colorant's index in the space, not by its place in the output. None
    // at index 1 takes its 0.2 with it, so Black gets 0.3 and All gets 0.4.
    mixed->GetColorantTints(&value, tintNames, tints);
    EXPECT_EQ(TextsOf(tintNames), (std::vector<std::string>{"Gold", "Black", "All"}));
    EXPECT_EQ(std::vector<double>(tints.GetElements(), tints.GetElements() + tints.GetCount()),
              (std::vector<double>{0.1, 0.3, 0.4}));
}

TEST_F(GOColorSpaceResourceOperationsTest, GrayOnlyAdditiveAndBaseSpaces) {
    // The two answers are independent. Black is gray-only even over DeviceRGB, because its name
    // decides, while Gold follows its alternate: true over gray, false over CMYK. Separation and
    // DeviceN are not additive whatever they lie over.
    const struct {
        const char* name;
        // A function rather than a pointer, so that each space is made inside the loop under its
        // own trace and a failure names its case.
        std::function<GOColorSpaceResource*()> space;
        bool grayOnly;
        bool additive;
    } cases[] = {
        {"DeviceGray", [&] { return Factory().GetDeviceGraySpace(); }, true, true},
        {"DeviceRGB", [&] { return Factory().GetDeviceRGBSpace(); }, false, true},
        {"DeviceCMYK", [&] { return Factory().GetDeviceCMYKSpace(); }, false, false},
        {"CalGray",
         [&] {
             return Space(Arr({N("CalGray"), Dict({})}));
         },
         true, true},
        {"ICCBased N 1", [&] { return Space(ICCArray(1)); }, true, true},
        {"ICCBased N 3", [&] { return Space(ICCArray(3)); }, false, true},
        {"ICCBased N 4", [&] { return Space(ICCArray(4)); }, false, false},
        {"Separation Black over RGB", [&] { return Space(SepArray("Black", N("DeviceRGB"))); },
         true, false},
        {"Separation spot over gray", [&] { return Space(SepArray("Gold", N("DeviceGray"))); },
         true, false},
        {"Separation spot over CMYK", [&] { return Space(SepArray("Gold", N("DeviceCMYK"))); },
         false, false},
        {"DeviceN Black None",
         [&] {
             // None adds no colour, so it does not stop a space with Black from being gray-only;
             // Cyan in the next case does.
             return DeviceNOf({"Black", "None"});
         },
         true, false},
        {"DeviceN Black Cyan",
         [&] {
             return DeviceNOf({"Black", "Cyan"});
         },
         false, false},
        {"DeviceN without colorants", [&] { return DeviceNOf({}); }, true, false},
        {"Indexed over gray",
         [&] {
             // A highest index of 0 over a one-component base needs one byte of table, the "a".
             // Both answers are those of the base space.
             return Space(
                 Arr({N("Indexed"), N("DeviceGray"), Num(0), GAString(mDoc, GBuffer("a"), 0)}));
         },
         true, true},
        {"tiling base over RGB",
         [&] {
             return Space(Names({"Pattern", "DeviceRGB"}));
         },
         false, true},
        {"uncoloured tiling over gray",
         [&] {
             // Gray-only still follows the underlying DeviceGray, but the uncoloured form is not
             // additive, unlike the Pattern array over DeviceRGB above.
             return Space(
                 Arr({N("UncoloredPattern"), GAObject(), Names({"Pattern", "DeviceGray"})}));
         },
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* space = c.space();
        EXPECT_EQ(GOColorSpaceResource::IsGrayOnly(space), c.grayOnly);
        EXPECT_EQ(space->IsAdditive(), c.additive);
    }
    GOColorSpaceResource* indexed = Space(Arr(
        {N("Indexed"), Names({"Pattern", "DeviceGray"}), Num(0), GAString(mDoc, GBuffer("a"), 0)}));
    EXPECT_EQ(GOColorSpaceResource::ResolveBaseSpace(indexed)->GetType(), 16384);
    // A space built on no other is its own base: the same object comes back, not null.
    EXPECT_EQ(GOColorSpaceResource::ResolveBaseSpace(Factory().GetDeviceRGBSpace()),
              Factory().GetDeviceRGBSpace());
    // An ICC alternate leading back, an Indexed base of itself: answered, never walked for ever.
    const GAArray selfIndexed =
        Arr({N("Indexed"), N("DeviceGray"), Num(0), GAString(mDoc, GBuffer("a"), 0)},
            GAObjectImp::kCreateIndirect);
    // The array is made indirect first and then put into itself, because a PDF array can contain
    // itself only through a reference.
    selfIndexed.Put(1, selfIndexed);
    // Making the space and asking it both happen inside the lambda, so the error may be raised by
    // either step; what counts is that the loop ends in this error.
    EXPECT_EQ(FailureOf([&] { GOColorSpaceResource::IsGrayOnly(Space(selfIndexed)); }), 1112023);
}

TEST_F(GOColorSpaceResourceOperationsTest, ColoursOfNoColorant) {
    // The colour of no colorant is white or no ink: 1 for each additive component, 0 for each ink
    // or tint. Lab starts from (100, 0, 0) and moves a and b to the nearest value their ranges
    // allow.
    const struct {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        std::vector<double> value; // empty: none
    } cases[] = {
        {"DeviceCMYK", [&] { return Factory().GetDeviceCMYKSpace(); }, {0, 0, 0, 0}},
        {"DeviceRGB", [&] { return Factory().GetDeviceRGBSpace(); }, {1, 1, 1}},
        {"DeviceGray", [&] { return Factory().GetDeviceGraySpace(); }, {1}},
        {"Lab a in [-100, 100], b in [5, 50]",
         [&] {
             // The range of a contains 0, so a stays 0; b may not go below 5, so 0 becomes 5.
             return Space(LabArray({-100, 100, 5, 50}));
         },
         {100, 0, 5}},
        {"ICCBased over Lab, a in [-20, -10]",
         [&] { return Space(ICCOverLabArray()); },
         {100, -10, 0}},
        {"ICCBased N 4", [&] { return Space(ICCArray(4)); }, {0, 0, 0, 0}},
        {"Separation", [&] { return Space(SepArray("Gold", N("DeviceCMYK"))); }, {0}},
        {"Indexed",
         [&] {
             // Twelve bytes over DeviceRGB make four entries, 0 to 3. The expected index 3 is the
             // entry "jkl", the last one and, having the largest bytes, also the lightest.
             return Space(Arr({N("Indexed"), N("DeviceRGB"), Num(3),
                               GAString(mDoc, GBuffer("abcdefghijkl"), 0)}));
         },
         {3}},
        {"DeviceN without colorants", [&] { return DeviceNOf({}); }, {}},
        {"the plain pattern space", [&] { return Factory().GetPatternSpace(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<GOColorNValue> value =
            GOColorSpaceResource::CreateDefaultValue(*c.space());
        // An empty expectation stands for a null result, not for a value with zero components; the
        // loop moves on before anything is dereferenced.
        if (c.value.empty()) {
            EXPECT_EQ(value, nullptr);
            continue;
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(ValuesOf(*value), c.value);
    }
}

TEST_F(GOColorSpaceResourceOperationsTest, ProcessColorantsInDeviceCMYK) {
    GTable<double> pair;
    pair.Append(0.3);
    pair.Append(0.7);
    GTable<double> four;
    for (double v : {0.1, 0.2, 0.3, 0.4})
        four.Append(v);
    // Tints move from the colorant's index to its CMYK position, and inks not named get 0. With
    // the pair (0.3, 0.7), "Black, Cyan" puts 0.3 into K and 0.7 into C; "None, Magenta" drops the
    // 0.3.
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        GTable<double> value;
        std::vector<double> cmyk; // empty: none
    } cases[] = {
        {"Black, Cyan", DeviceNOf({"Black", "Cyan"}), pair, {0.7, 0, 0, 0.3}},
        {"None, Magenta", DeviceNOf({"None", "Magenta"}), pair, {0, 0.7, 0, 0}},
        {"Cyan Magenta Yellow Black",
         DeviceNOf({"Cyan", "Magenta", "Yellow", "Black"}),
         four,
         {0.1, 0.2, 0.3, 0.4}},
        {"Gold, Cyan", DeviceNOf({"Gold", "Cyan"}), pair, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GOColorSpec spec(c.space, std::make_unique<GOColorNValue>(c.value));
        // The output starts out holding a spec, so the null expected for "Gold, Cyan" proves that
        // the conversion clears it when a colorant has no CMYK position.
        std::unique_ptr<GOColorSpec> out = std::make_unique<GOColorSpec>();
        GOColorSpec::ToDeviceCMYK(out, spec);
        if (c.cmyk.empty()) {
            EXPECT_EQ(out, nullptr);
            continue;
        }
        ASSERT_NE(out, nullptr);
        // Compared by pointer: the result has to refer to the very DeviceCMYK space the factory
        // hands out, not to an equal one.
        EXPECT_EQ(out->GetColorSpace(), Factory().GetDeviceCMYKSpace());
        EXPECT_EQ(out->GetValue()->GetKind(), GOColorValue::kCMYK);
        EXPECT_EQ(ValuesOf(*out->GetValue()), c.cmyk);
    }
}

TEST_F(GOColorSpaceResourceOperationsTest, SingleColorantsZeroTintsAndRamps) {
    // (gold, none) -> (gold, gold / 2, 0, 0) in DeviceCMYK.
    GOCalculatorOperators::Register();
    // The inputs lie on the stack as gold, none, with none on top. "pop" drops none, "dup 0.5 mul"
    // leaves gold and gold / 2, and the two zeros fill yellow and black.
    const GAStream tint = Stream(Dict({{"FunctionType", Num(4)},
                                       {"Domain", Numbers({0, 1, 0, 1})},
                                       {"Range", Numbers({0, 1, 0, 1, 0, 1, 0, 1})}}),
                                 "{ pop dup 0.5 mul 0 0 }");
    const GAArray array = Arr({N("DeviceN"), Names({"Gold", "None"}), N("DeviceCMYK"), tint},
                              GAObjectImp::kCreateIndirect);
    GOColorSpaceResource* space = Space(array);
    int32_t family = 0;
    GTable<double> components;
    bool hasNone = false;
    // With the last argument true the answer is false for this space, which also has a None
    // colorant, yet the family is already filled in. The same question with false succeeds.
    EXPECT_FALSE(space->EvaluateSingleColorant(GBuffer("Gold"), family, components, hasNone, true));
    EXPECT_EQ(family, 514);
    EXPECT_TRUE(space->EvaluateSingleColorant(GBuffer("Gold"), family, components, hasNone, false));
    EXPECT_TRUE(hasNone);
    // Gold is evaluated at full tint with its neighbour None present: 1 gives (1, 0.5, 0, 0).
    EXPECT_EQ(std::vector<double>(components.GetElements(),
                                  components.GetElements() + components.GetCount()),
              (std::vector<double>{1, 0.5, 0, 0}));
    // Zero tint runs through the transform to (0, 0, 0, 0) in DeviceCMYK, which is no ink, so
    // nothing shows.
    EXPECT_FALSE(space->IsZeroTintVisible());
    // Here the transform runs the other way round for an RGB space: tint 0 gives (0, 0, 0), which
    // is black, so even an unprinted colorant would show.
    GOColorSpaceResource* visible =
        Space(Arr({N("Separation"), N("Gold"), N("DeviceRGB"), Type2({0, 0, 0}, {1, 1, 1})},
                  GAObjectImp::kCreateIndirect));
    EXPECT_TRUE(visible->IsZeroTintVisible());

    GSharedObject<GOFunction> ramp;
    // The ramp is for the colorant at index 0. If it started at the transform's own zero tint,
    // black, the middle would come out as 0.5; the expected 1 shows that it starts at white.
    GOColorSpaceResource::CreateColorantRamp(ramp, *visible, 0, mDoc);
    ASSERT_FALSE(ramp.IsNull());
    GTable<double> in, out;
    in.Append(0.5);
    ramp->Evaluate(in, out);
    // From white (the RGB colour of no colorant) to the tint transform's white at full tint.
    EXPECT_EQ(std::vector<double>(out.GetElements(), out.GetElements() + out.GetCount()),
              (std::vector<double>{1, 1, 1}));
}

TEST_F(GOColorSpaceResourceOperationsTest, DescriptionsAsTheStartRegistersThem) {
    // The words in brackets follow the sort of the colorant name, and withName only adds or drops
    // the name. The last two rows give one name as UTF-8 and as a single byte 0xFC, which is not
    // valid UTF-8; both must come out as the same text.
    const struct {
        const char* colorant;
        bool withName;
        const char* text;
    } separations[] = {
        {"Gold", true, "Separation: Gold (Spot color)"},
        {"Gold", false, "Separation (Spot color)"},
        {"Cyan", true, "Separation: Cyan (Process color)"},
        {"All", true, "Separation: All (Registration color)"},
        {"None", false, "Separation (Non-printing)"},
        {"Gr\xc3\xbcn", true, "Separation: Gr\xc3\xbcn (Spot color)"},
        {"Gr\xfcn", true, "Separation: Gr\xc3\xbcn (Spot color)"},
    };
    for (const auto& c : separations) {
        SCOPED_TRACE(c.colorant);
        GString text;
        Space(SepArray(c.colorant, N("DeviceCMYK")))->GetSeparationDescription(text, c.withName);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.text);
    }
    // The text depends on which sorts occur, not on how many colorants there are. Black counts as
    // a process colorant, so with Gold it gives "Spot + process".
    const struct {
        const char* name;
        std::function<GOColorSpaceResource*()> space;
        const char* text;
    } deviceNs[] = {
        {"only None", [&] { return DeviceNOf({"None"}); }, "DeviceN (Non-printing)"},
        {"All",
         [&] {
             // All fits none of the bracketed descriptions, so its presence leaves the bare family
             // name, even beside a spot colorant.
             return DeviceNOf({"Gold", "All"});
         },
         "DeviceN"},
        {"process",
         [&] {
             return DeviceNOf({"Cyan", "Black"});
         },
         "DeviceN (Multiple process colors)"},
        {"spots",
         [&] {
             return DeviceNOf({"Gold", "Silver"});
         },
         "DeviceN (Multiple spot colors)"},
        {"both",
         [&] {
             return DeviceNOf({"Gold", "Black"});
         },
         "DeviceN (Spot + process colors)"},
        {"NChannel spots",
         [&] {
             // A single spot colorant is still described as "Multiple spot colors"; the subtype
             // changes only the family word in front.
             return Space(DNArray({"Gold"}, Dict({{"Subtype", N("NChannel")}})));
         },
         "NChannel (Multiple spot colors)"},
    };
    for (const auto& c : deviceNs) {
        SCOPED_TRACE(c.name);
        GString text;
        c.space()->GetDeviceNDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.text);
    }
    // A number stands where the colorant name belongs. The space is made outside FailureOf, so
    // making it must succeed and the error has to come from asking for the description.
    GOColorSpaceResource* broken = Space(Arr({N("Separation"), Num(1)}));
    GString text;
    EXPECT_EQ(FailureOf([&] { broken->GetSeparationDescription(text, true); }), 1112011);
}

} // namespace

} // namespace gocolorspaceresourceoperationstest
