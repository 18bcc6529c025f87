// The shading implementation base over shading dictionaries: colour space, functions,
// evaluation, bounds, background, used components, end colours and the setters.
#include "model/resources/GOShadingImp.h"

#include "graphics/functions/GShadingFunctionAdapter.h"
#include "model/GOException.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOIndexedSpace.h"
#include "model/resources/GOResource.h"
#include "pdf/objects/GAExWrongObjectType.h"
#include "pdf/objects/GAString.h"
#include "tests/model/resources/ShadingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingimptest {

using shadingtests::Flags;
using shadingtests::MakeShadingImp;
using shadingtests::Values;

// Stands for an unlimited side in the expected boxes below. Infinity equals itself, so an exact
// comparison works for it as for any finite side.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The shading and function builders come from the base fixture; what is added here turns results
// into plain vectors, so that one EXPECT_EQ compares the count and the values together.
class GOShadingImpTest : public shadingtests::ShadingFixture {
protected:
    // The table starts empty and is filled by the evaluation alone, so the size of the answer is
    // also the number of outputs delivered. An empty vector means that the shading has no function
    // to evaluate.
    std::vector<double> ColorAt(GOShadingImp& imp, double t) {
        GTable<double> outputs;
        imp.EvaluateAt(t, outputs);
        return Values(outputs);
    }
    // Keeps the order of a BBox array, x0 y0 x1 y1, so expected values can be read against the
    // dictionary entry.
    static std::vector<double> Rect(const GRectBase<double>& r) {
        return {r.mX0, r.mY0, r.mX1, r.mY1};
    }
    // A space of one component whose tint runs from no ink at 0 to full magenta at 1; tint 0.5
    // gives (0, 0.5, 0, 0) in the alternate space. Its unmarked value is therefore 0, unlike that
    // of DeviceGray.
    GAArray CMYKSeparation() {
        return Arr(
            {N("Separation"), N("Spot"), N("DeviceCMYK"), Exponential({0, 0, 0, 0}, {0, 1, 0, 0})});
    }
};

// The box is first put in order, then intersected with the natural bounds side by side. For the
// vertical axis, -50 to 50 in y meets 0 to 100 and leaves 0 to 50, while x meets infinite sides
// and stays -50 to 50. A box from y 200 to 300 misses the axis altogether, and the answer is then
// four zeros, not an inverted rectangle.
TEST_F(GOShadingImpTest, BoundsAreTheBoxClippedToTheNaturalBoundsAndComputedOnce) {
    struct Case {
        const char* what;
        std::vector<double> coords;
        std::vector<double> bbox; // empty: no BBox
        std::vector<double> expected;
    };
    // An oblique axis has no natural bounds; the vertical axis [0 0 0 100] spans y 0 to 100.
    const Case cases[] = {
        {"no BBox, unlimited", {0, 0, 10, 10}, {}, {-kInf, -kInf, kInf, kInf}},
        {"reversed corners", {0, 0, 10, 10}, {100, 50, 0, 0}, {0, 0, 100, 50}},
        {"clipped to the axis", {0, 0, 0, 100}, {-50, -50, 50, 50}, {-50, 0, 50, 50}},
        {"no BBox, natural bounds", {0, 0, 0, 100}, {}, {-kInf, 0, kInf, 100}},
        {"no overlap", {0, 0, 0, 100}, {0, 200, 10, 300}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GAArray coords(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : c.coords)
            coords.Append(Num(v));
        GADict dict = Axial({{"Coords", coords}});
        if (!c.bbox.empty())
            dict.Put(GName("BBox"), Numbers({c.bbox[0], c.bbox[1], c.bbox[2], c.bbox[3]}));
        auto imp = MakeShadingImp(dict);
        EXPECT_EQ(Rect(imp->GetBBox()), c.expected);
        // The entry is replaced in the dictionary, behind the implementation's back. The new box
        // (1, 1, 2, 2) differs from the expected answer of each case, so an unchanged result shows
        // that the first computation was kept. Code that edits BBox this way after a first GetBBox
        // call can't count on seeing the edit.
        dict.Put(GName("BBox"), Numbers({1, 1, 2, 2}));
        EXPECT_EQ(Rect(imp->GetBBox()), c.expected) << "recomputed";
    }
}

// Entries are read when asked for and not on construction: a shading with a bad box can be built,
// and the exception comes from the getter of that entry. For a background the type of each element
// counts too, as the array with a name in second place shows.
TEST_F(GOShadingImpTest, MalformedBoxAndBackgroundFailInTheObjectLayer) {
    const std::pair<const char*, GAObject> entries[] = {
        {"BBox", N("Box")},
        {"BBox", Numbers({0, 0, 10})},
        {"Background", Num(1)},
        {"Background", Arr({Num(0.5), N("half")})},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.first);
        // Built outside the expectations, so an exception from construction would fail the test
        // and not pass for the expected one.
        auto imp = MakeShadingImp(Axial({entry}));
        if (std::string(entry.first) == "BBox") {
            EXPECT_THROW(imp->GetBBox(), GAExWrongObjectType);
        } else {
            EXPECT_THROW(imp->GetBackground(), GAExWrongObjectType);
        }
    }
    auto imp = MakeShadingImp(Axial({{"Background", Numbers({0.25})}}));
    EXPECT_EQ(Values(imp->GetBackground()), (std::vector<double>{0.25}));
    // An absent background is no error: the answer is an empty table, which callers tell apart
    // from a colour by its count.
    EXPECT_TRUE(MakeShadingImp(Axial())->GetBackground().GetCount() == 0);
}

TEST_F(GOShadingImpTest, EvaluationTakesAllOutputsOfOneFunctionOrTheFirstOfEach) {
    // One function supplies the whole colour. With C0 (0, 1, 0.5), C1 (1, 0, 0.5) and t 0.25, the
    // outputs are 0 + 0.25, 1 - 0.25 and the constant 0.5.
    auto one = MakeShadingImp(Axial({{"Function", Exponential({0, 1, 0.5}, {1, 0, 0.5})}}));
    EXPECT_EQ(ColorAt(*one, 0.25), (std::vector<double>{0.25, 0.75, 0.5}));

    // Each function has two outputs, but in an array only the first of each counts. At 0.5 that
    // gives 0.1 + 0.5 * 0.2 = 0.2 and 0.5 + 0.5 * 0.5 = 0.75; the second outputs, 0.8 and 0, don't
    // appear.
    auto two = MakeShadingImp(Axial(
        {{"Function", Arr({Exponential({0.1, 0.9}, {0.3, 0.7}), Exponential({0.5, 0}, {1, 0})})}}));
    const std::vector<double> colour = ColorAt(*two, 0.5);
    ASSERT_EQ(colour.size(), 2u);
    // Compared with a tolerance of a few units in the last place, since 0.1, 0.2 and 0.3 have no
    // exact binary form.
    EXPECT_DOUBLE_EQ(colour[0], 0.2);
    EXPECT_DOUBLE_EQ(colour[1], 0.75);
    const std::unique_ptr<GShadingFunctionAdapter> adapter = two->CreateFunctionAdapter();
    ASSERT_NE(adapter, nullptr);
    // The adapter follows the same rule as the evaluation: two functions count as two outputs, not
    // four.
    EXPECT_EQ(adapter->GetOutputCount(), 2);

    // Without the entry the evaluation quietly gives no values, while the adapter is a null
    // pointer that callers have to test before use.
    GADict dict = Axial();
    dict.Remove(GName("Function"));
    auto none = MakeShadingImp(dict);
    EXPECT_TRUE(ColorAt(*none, 0.5).empty());
    EXPECT_EQ(none->CreateFunctionAdapter(), nullptr);
}

// The functions are loaded in array order, and the load stops at the first element that is no
// function. What was loaded by then stays in the table, and the ramp behind the bad element is not
// reached.
TEST_F(GOShadingImpTest, AnElementWithoutFunctionFailsAndKeepsTheEarlierOnes) {
    auto imp = MakeShadingImp(Axial({{"Function", Arr({Ramp(), N("Default"), Ramp()})}}));
    // Caught by hand because the error number matters as well as the type. FAIL leaves the test at
    // once when nothing is thrown.
    try {
        imp->GetFunctions();
        FAIL() << "no failure";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1122001);
    }
    // The second call neither throws nor tries again: it returns the one function loaded before
    // the failure. A caller that swallows the first exception therefore works with a short table.
    EXPECT_EQ(imp->GetFunctions().GetCount(), 1);
    auto single = MakeShadingImp(Axial({{"Function", N("Default")}}));
    EXPECT_THROW(single->GetFunctions(), GOSimpleException);
}

TEST_F(GOShadingImpTest, ColorSpaceComesFromTheFactoryWhoseFailuresPass) {
    auto imp = MakeShadingImp(Axial());
    GOColorSpaceResource* space = imp->GetColorSpace();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->GetType(), GOColorSpaceResource::kDeviceGray);
    // Repeated calls give the same resource, so the pointer can be compared to find out whether
    // the space was replaced; the setter tests further down rely on this.
    EXPECT_EQ(imp->GetColorSpace(), space);

    const std::pair<const char*, GAObject> wrong[] = {
        {"unknown family", N("DeviceHSV")}, {"a number", Num(3)}, {"absent", GAObject()}};
    for (const auto& w : wrong) {
        SCOPED_TRACE(w.first);
        GADict dict = Axial();
        // A null object in the table stands for a missing key, so the entry is removed and not
        // written as null.
        if (w.second.GetType() == GAObjectImp::kNull)
            dict.Remove(GName("ColorSpace"));
        else
            dict.Put(GName("ColorSpace"), w.second);
        auto bad = MakeShadingImp(dict);
        // The raw entry stays readable even when no space can be made of it. It is null only where
        // the key is missing; the exception belongs to the resolving call below.
        EXPECT_TRUE(bad->GetColorSpaceObject().IsNull() ==
                    (w.second.GetType() == GAObjectImp::kNull));
        EXPECT_THROW(bad->GetColorSpace(), GOSimpleException);
    }
}

// A component counts as used when a function output for it varies, or is constant at something
// other than the unmarked value: 0 for CMYK and tints, 1 for gray, so constant white uses nothing.
// A background, if asked for, adds the components in which it differs from that value. Components
// beyond the end of a short background, or beyond the last function of an array, add nothing.
TEST_F(GOShadingImpTest, UsedComponentsFollowTheFunctionsAndTheBackground) {
    struct Case {
        const char* what;
        GAObject colorSpace;
        GAObject function;
        std::vector<double> background;
        bool withBackground;
        std::vector<bool> expected;
    };
    // With N 0 the power term is 1 for the whole domain, so the function is constant at C1 and C0
    // has no say: C0 (0.2, 0, 0, 0) with C1 (0, 0, 0.3, 0) marks only the third component. The
    // calculator program leaves its input and three zeros on the stack; just the first output
    // varies, yet all four are marked, because programs are not analysed.
    const Case cases[] = {
        {"CMYK, one exponential",
         N("DeviceCMYK"),
         Exponential({0, 0.5, 0, 0}, {0, 1, 0, 0}),
         {},
         true,
         {false, true, false, false}},
        {"CMYK with background",
         N("DeviceCMYK"),
         Exponential({0, 0.5, 0, 0}, {0, 1, 0, 0}),
         {0, 0, 0, 0.2},
         true,
         {false, true, false, true}},
        {"background not asked for",
         N("DeviceCMYK"),
         Exponential({0, 0.5, 0, 0}, {0, 1, 0, 0}),
         {0, 0, 0, 0.2},
         false,
         {false, true, false, false}},
        {"short background",
         N("DeviceCMYK"),
         Exponential({0, 0, 0, 0}, {0, 0, 0, 0}),
         {0.3},
         true,
         {true, false, false, false}},
        {"constant by N 0",
         N("DeviceCMYK"),
         Exponential({0, 0, 0.4, 0}, {0, 1, 0.4, 0}, 0),
         {},
         true,
         {false, true, true, false}},
        {"constant C1 at N 0",
         N("DeviceCMYK"),
         Exponential({0.2, 0, 0, 0}, {0, 0, 0.3, 0}, 0),
         {},
         true,
         {false, false, true, false}},
        {"RGB: all, no analysis",
         N("DeviceRGB"),
         Exponential({0, 0, 0}, {0, 0, 0}),
         {},
         true,
         {true, true, true}},
        {"gray white", N("DeviceGray"), Exponential({1}, {1}), {}, true, {false}},
        {"gray varying", N("DeviceGray"), Exponential({1}, {0.5}), {}, true, {true}},
        {"gray background", N("DeviceGray"), Exponential({1}, {1}), {0.5}, true, {true}},
        {"separation", CMYKSeparation(), Exponential({0}, {0}), {}, true, {false}},
        {"CMYK, four functions",
         N("DeviceCMYK"),
         Arr({Exponential({0}, {0}), Exponential({0}, {1}), Exponential({0}, {0}),
              Exponential({0.2}, {0.2})}),
         {},
         true,
         {false, true, false, true}},
        {"CMYK, two functions",
         N("DeviceCMYK"),
         Arr({Exponential({0}, {1}), Exponential({0}, {1})}),
         {},
         true,
         {true, true, false, false}},
        {"calculator: all",
         N("DeviceCMYK"),
         Stream({{"FunctionType", Num(4)},
                 {"Domain", Numbers({0, 1})},
                 {"Range", Numbers({0, 1, 0, 1, 0, 1, 0, 1})}},
                GBuffer("{ 0 0 0 }")),
         {},
         true,
         {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GADict dict = Shading(2, c.colorSpace, {{"Coords", Numbers({0, 0, 1, 0})}});
        dict.Put(GName("Function"), c.function);
        if (!c.background.empty()) {
            GAArray background(mDoc, GAObjectImp::kCreateDirect);
            for (const double v : c.background)
                background.Append(Num(v));
            dict.Put(GName("Background"), background);
        }
        // Starts empty, so the call has to size it to the component count of the space as well as
        // set the flags.
        GTable<bool> used;
        MakeShadingImp(dict)->GetUsedComponents(used, c.withBackground);
        EXPECT_EQ(Flags(used), c.expected);
    }
}

TEST_F(GOShadingImpTest, FunctionAnalysisGoesBySampledExponentialAndStitchingRules) {
    struct Case {
        const char* what;
        GAObject function;
        std::vector<bool> expected;
    };
    // All four outputs run from 0 to 1, but the Range pins the first and the last to 0. Those two
    // can't leave the unmarked value, and only the middle two are marked.
    GADict ranged = Exponential({0, 0, 0, 0}, {1, 1, 1, 1});
    ranged.Put(GName("Range"), Numbers({0, 0, 0, 1, 0, 1, 0, 0}));
    // The third output is constant at 0.5, which would mark it, but its Range of 0 to 0 brings it
    // back to 0. The constant has to be judged after clamping.
    GADict clamped = Exponential({0, 0, 0.5, 0}, {0, 0, 0.5, 0});
    clamped.Put(GName("Range"), Numbers({0, 1, 0, 1, 0, 0, 0, 1}));
    // The sampled functions hold two samples of four bytes, one byte per output. Byte 51 in both
    // samples is a constant 51 / 255 = 0.2, which is not zero and marks the output though it
    // doesn't vary. The stitched function marks what any of its parts marks: the first part is
    // zero throughout, the second raises the third output.
    const Case cases[] = {
        {"sampled, constant at zero",
         Sampled(4, {0, 1, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0}),
         {false, false, false, false}},
        {"sampled, a later sample differs",
         Sampled(4, {0, 1, 0, 1, 0, 1, 0, 1}, {0, 0, 0, 0, 0, 0, 255, 0}),
         {false, false, true, false}},
        {"sampled, not zero at the zero input",
         Sampled(4, {0, 1, 0, 1, 0, 1, 0, 1}, {0, 51, 0, 0, 0, 51, 0, 0}),
         {false, true, false, false}},
        {"sampled, Range of the neutral value only",
         Sampled(4, {0, 1, 0, 0, 0, 1, 0, 1}, {0, 255, 0, 0, 0, 255, 0, 0}),
         {false, false, false, false}},
        {"exponential, Range of the neutral value", ranged, {false, true, true, false}},
        {"exponential, constant clamped into Range", clamped, {false, false, false, false}},
        {"stitching",
         Dict({{"FunctionType", Num(3)},
               {"Domain", Numbers({0, 1})},
               {"Functions", Arr({Exponential({0, 0, 0, 0}, {0, 0, 0, 0}),
                                  Exponential({0, 0, 0, 0}, {0, 0, 1, 0})})},
               {"Bounds", Numbers({0.5})},
               {"Encode", Numbers({0, 1, 0, 1})}}),
         {false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GADict dict = Shading(2, N("DeviceCMYK"), {{"Coords", Numbers({0, 0, 1, 0})}});
        dict.Put(GName("Function"), c.function);
        GTable<bool> used;
        MakeShadingImp(dict)->GetUsedComponents(used, false);
        EXPECT_EQ(Flags(used), c.expected);
    }
    // Flags already set stay set, whatever the function says.
    GOFunction* constant = Factory().GetFunction(Exponential({0, 0}, {0, 0}));
    // Both outputs of the function are constant zero, so the call has nothing to add; the first
    // flag is true only because it was set beforehand. Flags are added and not cleared, so a
    // caller who wants a fresh answer must start from cleared ones.
    GTable<bool> flags{true, false};
    constant->FindVaryingOutputs(0.0, flags);
    EXPECT_EQ(Flags(flags), (std::vector<bool>{true, false}));
}

TEST_F(GOShadingImpTest, EndColorsAreTheLightestAndDarkestOfTheSpace) {
    struct Case {
        const char* what;
        GAObject colorSpace;
        std::vector<double> first;
        std::vector<double> second;
    };
    // Which end is light depends on the space: components of 1 for RGB and gray, but 0 for inks
    // and tints. For the palette the answers are indexes and not colours: entry 1 holds the bytes
    // (1, 1, 1) and entry 0 holds (0, 0, 0), so index 1 is the lighter.
    const Case cases[] = {
        {"RGB", N("DeviceRGB"), {1, 1, 1}, {0, 0, 0}},
        {"gray", N("DeviceGray"), {1}, {0}},
        {"CMYK", N("DeviceCMYK"), {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"separation", CMYKSeparation(), {0}, {1}},
        {"indexed over RGB",
         Arr({N("Indexed"), N("DeviceRGB"), Num(1),
              GAString(mDoc, GBuffer("\0\0\0\1\1\1", 6), GAObjectImp::kCreateDirect)}),
         {1},
         {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The function gives two values, a count that fits none of the spaces tested, so the
        // expected colours can come only from the space.
        GADict dict = Shading(1, c.colorSpace, {{"Function", PassTwo()}});
        GOColorNValue first(0);
        GOColorNValue second(0);
        MakeShadingImp(dict)->GetEndColors(first, second);
        EXPECT_EQ(Values(first.GetComponentTable()), c.first);
        EXPECT_EQ(Values(second.GetComponentTable()), c.second);
    }
}

TEST_F(GOShadingImpTest, SetColorSpaceAdaptsTheFunctionsOrChangesNothing) {
    GOColorSpaceResource* cmyk = Factory().GetDeviceCMYKSpace();
    GOColorSpaceResource* gray = Factory().GetDeviceGraySpace();

    // An exponential function takes the new count: C0 and C1 padded with zeros.
    const GADict exponential = Exponential({0.1, 0.2, 0.3}, {0.4, 0.5, 0.6});
    // Three components become four here, so the function must change along with the space. The
    // test keeps its own handle on the function dictionary to see that it is edited in place.
    GADict rgb =
        Shading(2, N("DeviceRGB"), {{"Coords", Numbers({0, 0, 1, 0})}, {"Function", exponential}});
    auto imp = MakeShadingImp(rgb);
    ASSERT_TRUE(imp->SetColorSpace(cmyk));
    EXPECT_EQ(imp->GetColorSpace(), cmyk);
    EXPECT_TRUE(GAName(rgb.Get(GName("ColorSpace"))).EqualsChars("DeviceCMYK"));
    EXPECT_EQ(exponential.GetArray(GName("C0")).GetCount(), 4);
    EXPECT_EQ(exponential.GetArray(GName("C1")).GetNumber(3).GetReal(), 0.0);
    // The evaluation follows the widened function at once; a colour of three values here would
    // mean that an outdated function was still in use.
    EXPECT_EQ(ColorAt(*imp, 0).size(), 4u);

    struct Refused {
        const char* what;
        GAObject function; // null: none
    };
    // From three components to one, none of these can be adapted: samples and programs have a
    // fixed number of outputs, and a missing function offers nothing to change.
    const Refused refused[] = {
        {"sampled", Sampled(3, {0, 1, 0, 1, 0, 1}, {0, 0, 0, 255, 255, 255})},
        {"calculator", Stream({{"FunctionType", Num(4)},
                               {"Domain", Numbers({0, 1})},
                               {"Range", Numbers({0, 1, 0, 1, 0, 1})}},
                              GBuffer("{ dup dup }"))},
        {"no function", GAObject()},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        GADict dict = Shading(2, N("DeviceRGB"), {{"Coords", Numbers({0, 0, 1, 0})}});
        if (r.function.GetType() != GAObjectImp::kNull)
            dict.Put(GName("Function"), r.function);
        auto held = MakeShadingImp(dict);
        // Fetched before the attempt, so that the comparison after it covers the resolved space as
        // well as the dictionary entry. A refusal must leave both alone, or the space and the
        // function would disagree on the component count.
        GOColorSpaceResource* before = held->GetColorSpace();
        EXPECT_FALSE(held->SetColorSpace(gray));
        EXPECT_EQ(held->GetColorSpace(), before);
        EXPECT_TRUE(GAName(dict.Get(GName("ColorSpace"))).EqualsChars("DeviceRGB"));
        EXPECT_TRUE(dict.Get(GName("Function")) == r.function || r.function.IsNull());
    }

    // The same component count needs no function and leaves them as they are.
    GADict noFunction = Shading(2, N("DeviceRGB"), {{"Coords", Numbers({0, 0, 1, 0})}});
    // The same lack of a function was refused above, where the count changed from three to one.
    // CalRGB has three components like DeviceRGB, so nothing needs adapting and the change goes
    // through.
    auto same = MakeShadingImp(noFunction);
    GADict calRGB = Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}});
    GOColorSpaceResource* cal = Factory().GetColorSpaceResource(Arr({N("CalRGB"), calRGB}), false);
    EXPECT_TRUE(same->SetColorSpace(cal));
    EXPECT_EQ(same->GetColorSpace(), cal);
    // The entry is now the two-element array of the CalRGB space in place of the former name.
    EXPECT_EQ(noFunction.GetArray(GName("ColorSpace")).GetCount(), 2);
}

TEST_F(GOShadingImpTest, SetColorSpaceObjectMovesTheObjectAndDropsTheSpace) {
    GADict dict = Axial();
    auto imp = MakeShadingImp(dict);
    // Resolves the old space first. Without this call the last check of the test would pass even
    // if the setter failed to drop a space already loaded.
    EXPECT_EQ(imp->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
    GADoc other;
    other.CreateNew();
    {
        // The array, its name and its parameter dictionary all belong to the second document. The
        // inner scope ends the life of these handles before that document is closed.
        const GAArray foreign(other, GAObjectImp::kCreateDirect);
        foreign.Append(GAName(other, GBuffer("CalGray"), GAObjectImp::kCreateDirect));
        GADict params(other, GAObjectImp::kCreateDirect);
        params.Put(GName("WhitePoint"), GAArray(other, GAObjectImp::kCreateDirect));
        foreign.Append(params);
        imp->SetColorSpaceObject(foreign);
        // What is written is an object of the shading's own document and not the one passed in,
        // and the getter returns that written object.
        const GAObject written = dict.Get(GName("ColorSpace"));
        EXPECT_TRUE(written.GetDoc() == mDoc);
        EXPECT_TRUE(imp->GetColorSpaceObject() == written);
    }
    other.Close();
    // Resolved only after the source document is closed, so it works only if the nested objects
    // came over too, not just the outer array.
    EXPECT_EQ(imp->GetColorSpace()->GetType(), GOColorSpaceResource::kCalGray);
}

TEST_F(GOShadingImpTest, SetFunctionNeedsEqualCountsAndExactlyTheSameDomain) {
    // Gives each case a fresh dictionary, since an accepted function overwrites the entry. The
    // function sits in an array of one, so the accepted case also shows that the entry becomes the
    // bare function.
    const auto shading = [&] {
        return Shading(1, N("DeviceGray"), {{"Function", Arr({PassTwo()})}});
    };
    struct Case {
        const char* what;
        GAStream function;
        bool accepted;
    };
    // The domains must be equal and not merely contain one another: -10 to 10.5 covers the old -10
    // to 10 and is still refused. The last case keeps the domain, but popping one of the two
    // inputs leaves a single output.
    const Case cases[] = {
        {"same domain", PassTwo(), true},
        {"one domain value differs",
         Stream({{"FunctionType", Num(4)},
                 {"Domain", Numbers({-10, 10, -10, 10.5})},
                 {"Range", Numbers({-10, 10, -10, 10})}},
                GBuffer("{ }")),
         false},
        {"one output fewer",
         Stream({{"FunctionType", Num(4)},
                 {"Domain", Numbers({-10, 10, -10, 10})},
                 {"Range", Numbers({-10, 10})}},
                GBuffer("{ pop }")),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GADict dict = shading();
        const GAObject before = dict.Get(GName("Function"));
        auto imp = MakeShadingImp(dict);
        // Loads the old function before the change, so that the check marked "reloaded" can tell a
        // refreshed table from one filled for the first time.
        ASSERT_EQ(imp->GetFunctions().GetCount(), 1);
        EXPECT_EQ(imp->SetFunction(Factory().GetFunction(c.function)), c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(dict.Get(GName("Function")) == c.function);
            EXPECT_TRUE(imp->GetFunctions()[0]->GetPDFObject() == c.function) << "reloaded";
        } else {
            EXPECT_TRUE(dict.Get(GName("Function")) == before);
        }
    }
    // A null function is refused with false, like a function that doesn't fit, and not with an
    // exception.
    EXPECT_FALSE(MakeShadingImp(shading())->SetFunction(nullptr));
}

TEST_F(GOShadingImpTest, APaintingCopyIsKeptUntilTheShadingChanges) {
    // The copy is any resource: here the resource of another shading. Each change of the
    // shading through its view, and one of its palette's base space, drops it; reading does not.
    struct Case {
        const char* what;
        std::function<void(GOShadingImp&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"colours read",
         [](GOShadingImp& imp) {
             GTable<double> out;
             imp.EvaluateAt(0.5, out);
         },
         true},
        {"another function",
         [&](GOShadingImp& imp) { imp.SetFunctionObject(Factory().GetFunction(Ramp())); }, false},
        {"another space object",
         [&](GOShadingImp& imp) { imp.SetColorSpaceObject(N("DeviceRGB")); }, false},
        {"another space",
         [&](GOShadingImp& imp) {
             // The new space is again a palette with one component, so the function needs no
             // adapting and the setter accepts it. A failed assertion leaves only this lambda; the
             // checks in the loop still run.
             ASSERT_TRUE(imp.SetColorSpace(Factory().GetColorSpaceResource(
                 Arr({N("Indexed"), N("DeviceGray"), Num(1),
                      GAString(mDoc, GBuffer("\x10\xf0", 2), GAObjectImp::kCreateDirect)}),
                 true)));
         },
         false},
        {"the palette's base space",
         [&](GOShadingImp& imp) {
             // This change goes to the space and bypasses the shading, which must still stop
             // offering its copy. The new base also has one component, so the palette bytes keep
             // their meaning as one byte per entry.
             auto* palette = dynamic_cast<GOIndexedSpace*>(imp.GetColorSpace());
             ASSERT_NE(palette, nullptr);
             palette->SetBaseSpace(Factory().GetColorSpaceResource(
                 Arr({N("CalGray"), Dict({{"WhitePoint", Numbers({0.9505, 1, 1.089})}})}), true));
         },
         false},
        {"another axis",
         [](GOShadingImp& imp) {
             // The cast is to a reference, so a shading of another class would throw std::bad_cast
             // instead of yielding a null pointer.
             dynamic_cast<GOShadingImpType2&>(imp).SetAxialCoords(0, 0, 50, 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GAArray palette =
            Arr({N("Indexed"), N("DeviceGray"), Num(1),
                 GAString(mDoc, GBuffer("\x00\xff", 2), GAObjectImp::kCreateDirect)});
        GADict dict = Axial({{"Function", Exponential({0}, {1})}});
        dict.Put(GName("ColorSpace"), palette);
        auto imp = MakeShadingImp(dict);
        ASSERT_EQ(imp->GetPaintingCopy(), nullptr);
        // The test holds the copy for the whole case, so the pointer compared after the change
        // still refers to a live resource even if the shading has let go of it.
        const GSharedObject<GOResource> copy(Factory().GetShadingResource(Axial()));
        imp->KeepPaintingCopy(copy.Get());
        ASSERT_EQ(imp->GetPaintingCopy(), copy.Get());
        c.change(*imp);
        EXPECT_EQ(imp->GetPaintingCopy(), c.kept ? copy.Get() : nullptr);
        // Passing null drops the copy explicitly. This matters for the case that only reads
        // colours, the one in which a copy is still there.
        imp->KeepPaintingCopy(nullptr);
        EXPECT_EQ(imp->GetPaintingCopy(), nullptr) << "dropped by the keeper";
    }
}

TEST_F(GOShadingImpTest, TheDictionaryOfAStreamShadingHoldsTheEntries) {
    const GAStream stream = Stream({{"ShadingType", Num(3)},
                                    {"ColorSpace", N("DeviceRGB")},
                                    {"Background", Numbers({1, 0, 0})}},
                                   GBuffer(""));
    auto imp = MakeShadingImp(stream);
    // For a stream the entries live in the stream's dictionary, and the common getters read them
    // there just as for a plain dictionary.
    EXPECT_TRUE(imp->GetShadingDict() == stream.GetDict());
    EXPECT_EQ(Values(imp->GetBackground()), (std::vector<double>{1, 0, 0}));
    EXPECT_EQ(imp->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    // Types 1 and 2 refuse a stream already in the constructor, unlike malformed entries, which
    // fail only when read. The variable needs a name: GOShadingImpType2(stream) as a statement
    // would declare a new variable called stream instead of passing the existing one.
    EXPECT_THROW(GOShadingImpType2 axial(stream), GAExWrongObjectType);
    EXPECT_THROW(GOShadingImpType1 functionBased(stream), GAExWrongObjectType);
}

} // namespace goshadingimptest
