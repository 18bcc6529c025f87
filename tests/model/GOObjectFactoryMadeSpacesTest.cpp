// Colour spaces, functions and patterns the factory makes for callers: the objects written,
// constants stored as the nearest double of their single-precision values (figures from Python's
// struct), axial shadings that do not fit, and tiling patterns made of a page element.

#include "core/geometry/GPointBase.h"
#include "model/GODocument.h"
#include "model/content/GOContent.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOTilingColorSpace.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADocSaveParams.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/model/resources/SpecialSpaceTestSupport.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goobjectfactorymadespacestest {

namespace {

using Range = GOObjectFactory::Range;

// Reads an array as doubles, which the tests compare exactly. That is why expected constants are
// spelled out as widened single-precision values, such as 0.9642000198364258 for 0.9642.
std::vector<double> NumbersOf(const GAObject& object) {
    std::vector<double> values;
    const GAArray array(object);
    for (int32_t i = 0; i < array.GetCount(); ++i)
        values.push_back(GANumber(array.Get(i)).GetReal());
    return values;
}

// Gathers number pairs into the table the factory takes. Their meaning depends on the call: the
// two ends of an input's interval for the identity function, the values at 0 and at 1 for the
// interpolation function.
GTable<Range> Pairs(std::initializer_list<Range> list) {
    GTable<Range> pairs;
    for (const Range& r : list)
        pairs.Append(r);
    return pairs;
}

// Besides the default graphics state, the fixture holds SaveMadeObjects, which gives the two tests
// on a saved file the same set of objects, and TintOf, which reads the tint transform of a
// separation.
class GOObjectFactoryMadeSpacesTest : public specialspaces::SpecialSpaceFixture {
protected:
    // The content writer starts every element from the default graphics state.
    void SetUp() override {
        // Has to be read before CreateDefault, as afterwards a state made here could not be told
        // from one that was there already.
        mOwnDefault = GOGraphicsState::Default() == nullptr;
        GOGraphicsState::CreateDefault();
        specialspaces::SpecialSpaceFixture::SetUp();
    }
    void TearDown() override {
        // The base fixture is torn down while the default state still exists, mirroring the order
        // of SetUp.
        specialspaces::SpecialSpaceFixture::TearDown();
        if (mOwnDefault)
            GOGraphicsState::ReleaseDefault();
    }
    bool mOwnDefault = false;
    // Saves the made objects under /QzvMade in the catalog of the file.
    void SaveMadeObjects(const std::string& file) {
        GODocument target(true);
        target.InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        const GADoc& doc = target.GetPDFDoc();
        const GBuffer gold("Gold");
        const GADict made(doc, GAObjectImp::kCreateDirect);
        // The assertion returns from the lambda and not from SaveMadeObjects, so after a null
        // space the remaining objects are still made. The failure is recorded under its key and
        // stops the caller's test. Keys must be literals, because the GName borrows their text.
        const auto put = [&](const char* key, GOColorSpaceResource* space) {
            ASSERT_NE(space, nullptr) << key;
            made.Put(GName(key), space->GetPDFObject());
        };
        // The three separations may share the colorant name Gold, since this file is inspected as
        // objects and not rendered.
        put("Sep", Factory().CreateSeparationSpace(doc, gold, 0.1, 0.2, 0.3, 0.4));
        put("Gray", Factory().CreateGraySeparationSpace(doc, gold, 0.3));
        put("Lab", Factory().CreateLabSeparationSpace(doc, gold, 50, 20, -30));
        put("Process", Factory().CreateProcessDeviceNSpace(doc));
        put("CalRGB", Factory().CreateCalRGBSpace(doc));
        put("CalGray", Factory().CreateCalGraySpace(doc));
        // The base is a second CalRGB space made for this call, separate from the one stored under
        // CalRGB.
        put("Pattern", Factory().CreatePatternSpace(doc, *Factory().CreateCalRGBSpace(doc)));
        // The program drops its two inputs and pushes three constants, which matches the declared
        // counts of 2 and 3.
        GOFunction* calculator =
            Factory().CreateCalculatorFunction(doc, 2, 3, GBuffer("{ pop pop 0.5 0.5 0.5 }"));
        ASSERT_NE(calculator, nullptr);
        made.Put(GName("Calc"), calculator->GetPDFObject());
        const GOColorSpec cmyk(Factory().GetDeviceCMYKSpace(),
                               std::make_unique<GOCMYKValue>(0.1, 0.2, 0.3, 0.4));
        put("AxialDefault", Factory().CreateAxialShadingToDefault(doc, GPointBase<double>(0, 0),
                                                                  GPointBase<double>(0, 50), cmyk));
        // C0 and C1 are left out, so the format's defaults of 0 and 1 apply and the function has
        // one output, as DeviceGray needs. The domain [0 2] differs from a shading's default of [0
        // 1], which makes the shading carry a Domain of its own.
        GADict wide(doc, GAObjectImp::kCreateDirect);
        wide.Put(GName("FunctionType"), GANumber(doc, 2, GAObjectImp::kCreateDirect));
        GAArray domain(doc, GAObjectImp::kCreateDirect);
        domain.Append(GANumber(doc, 0, GAObjectImp::kCreateDirect));
        domain.Append(GANumber(doc, 2, GAObjectImp::kCreateDirect));
        wide.Put(GName("Domain"), domain);
        wide.Put(GName("N"), GANumber(doc, 1, GAObjectImp::kCreateDirect));
        GOFunction* function = Factory().GetFunction(wide);
        ASSERT_NE(function, nullptr);
        put("Axial", Factory().CreateAxialShadingSpace(doc, GPointBase<double>(0, 0),
                                                       GPointBase<double>(100, 0),
                                                       *Factory().GetDeviceGraySpace(), *function));
        // The cell gives a pattern type and no box or steps, because it serves just to have the
        // rectangle parsed. The element is what goes into the made pattern.
        GADict cell(doc, GAObjectImp::kCreateDirect);
        cell.Put(GName("PatternType"), GANumber(doc, 1, GAObjectImp::kCreateDirect));
        const GAStream cellStream(doc, cell, GBuffer("0 0 1 rg 2 3 4 5 re f"), false,
                                  GTable<GAFilter>());
        auto* source = dynamic_cast<GOTilingColorSpace*>(Space(cellStream));
        ASSERT_NE(source, nullptr);
        auto* element = dynamic_cast<GOElement*>(source->GetContent()->GetAt(0));
        ASSERT_NE(element, nullptr);
        put("Tiling", Factory().CreateTilingPatternSpace(doc, *element));
        // Everything hangs from one catalog key, so the saved file keeps the objects reachable and
        // the scripts have one place to start from.
        doc.GetRoot().Put(GName("QzvMade"), made);
        const GADocSaveParams params(pikepdffixtures::PathOf(file), 0, 0, 0);
        target.Save(&params);
    }
    // A separation array holds the family name, the colorant, the alternate space and the tint
    // transform, hence index 3. The transform can be a stream or a plain dictionary depending on
    // the function type, and both give their dictionary here.
    GADict TintOf(GOColorSpaceResource* space) {
        const GAObject tint = GAArray(space->GetPDFObject()).Get(3);
        return tint.GetType() == GAObjectImp::kStream ? GAStream(tint).GetDict() : GADict(tint);
    }
};

TEST_F(GOObjectFactoryMadeSpacesTest, SeparationSpacesWriteTheirTintEnds) {
    struct Case {
        const char* name;
        // Held as a callable so that the space is made inside the loop, under the trace that names
        // the case.
        std::function<GOColorSpaceResource*()> make;
        const char* alternate; // a name, or "Lab" for the array
        std::vector<double> c0;
        std::vector<double> c1;
        std::vector<double> range; // empty: none
    };
    const GBuffer gold("Gold");
    // C0 is the alternate space's colour for no colorant and C1 the full one. No colorant is 0 in
    // the four components of CMYK, but 1 in gray and lightness 100 in Lab, as those count light.
    // Lab alone is expected to have a Range, one pair for each of its three components.
    const Case cases[] = {
        {"CMYK",
         [&] { return Factory().CreateSeparationSpace(mDoc, gold, 0, 0, 0, 1); },
         "DeviceCMYK",
         {0, 0, 0, 0},
         {0, 0, 0, 1},
         {}},
        {"gray",
         [&] { return Factory().CreateGraySeparationSpace(mDoc, gold, 0.3); },
         "DeviceGray",
         {1},
         {0.3},
         {}},
        {"Lab",
         [&] { return Factory().CreateLabSeparationSpace(mDoc, gold, 50, 20, -30); },
         "Lab",
         {100, 0, 0},
         {50, 20, -30},
         {0, 100, -128, 127, -128, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOColorSpaceResource* space = c.make();
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(space->GetType(), 32);
        const GAArray array(space->GetPDFObject());
        // The array must be an indirect object, so that it can be referred to from several places.
        EXPECT_FALSE(array.IsDirect());
        EXPECT_TRUE(GAName(array.Get(1)).EqualsChars("Gold"));
        const GAObject alternate = array.Get(2);
        // Lab needs parameters, so its alternate is an array with the dictionary at index 1. The
        // device spaces are plain names.
        if (std::string(c.alternate) == "Lab") {
            const GADict lab = GAArray(alternate).GetDict(1);
            EXPECT_EQ(NumbersOf(lab.Get(GName("WhitePoint"))),
                      (std::vector<double>{0.9642000198364258, 1, 0.8251000046730042}));
        } else {
            EXPECT_TRUE(GAName(alternate).EqualsChars(c.alternate));
        }
        const GADict tint = TintOf(space);
        EXPECT_EQ(GANumber(tint.Get(GName("FunctionType"))).GetInt(), 2);
        EXPECT_EQ(NumbersOf(tint.Get(GName("Domain"))), (std::vector<double>{0, 1}));
        EXPECT_EQ(NumbersOf(tint.Get(GName("C0"))), c.c0);
        EXPECT_EQ(NumbersOf(tint.Get(GName("C1"))), c.c1);
        if (c.range.empty())
            EXPECT_FALSE(tint.HasKey(GName("Range")));
        else
            EXPECT_EQ(NumbersOf(tint.Get(GName("Range"))), c.range);
    }
    // Asked twice: two arrays, two spaces.
    GOColorSpaceResource* first = Factory().CreateSeparationSpace(mDoc, gold, 0, 0, 0, 1);
    GOColorSpaceResource* second = Factory().CreateSeparationSpace(mDoc, gold, 0, 0, 0, 1);
    EXPECT_NE(first, second);
    EXPECT_EQ(Space(first->GetPDFObject()), first);
}

// The tint function belongs to another document, and an object cannot be referred to across files.
// The test therefore expects the function in the array to belong to mDoc while its values stay the
// same.
TEST_F(GOObjectFactoryMadeSpacesTest, SeparationWithAGivenTintTakesObjectsFromAnotherDocument) {
    GADoc other;
    other.CreateNew();
    // The pair {1, 0} runs from 1 at no tint to 0 at full tint, so C1 is expected to be 0.
    GOFunction* tint = Factory().CreateInterpolationFunction(other, Pairs({{1, 0}}));
    ASSERT_NE(tint, nullptr);
    GOColorSpaceResource* space = Factory().CreateSeparationSpaceWithTint(
        mDoc, GBuffer("Spot"), *tint, *Factory().GetDeviceGraySpace());
    const GAArray array(space->GetPDFObject());
    EXPECT_TRUE(array.Get(3).GetDoc() == mDoc);
    EXPECT_EQ(NumbersOf(GADict(array.Get(3)).Get(GName("C1"))), (std::vector<double>{0}));
    // Closed after the checks, so the source document is still open while the copied function is
    // read.
    other.Close();
}

TEST_F(GOObjectFactoryMadeSpacesTest, IdentityAndCalculatorFunctions) {
    // Two pairs make a function of two inputs whose Range repeats its Domain. An empty program
    // leaves the operands on the stack as they came, which is the identity.
    GOFunction* identity = Factory().CreateIdentityFunction(mDoc, Pairs({{0, 1}, {0, 1}}));
    ASSERT_NE(identity, nullptr);
    const GAStream stream(identity->GetPDFObject());
    const GADict dict = stream.GetDict();
    EXPECT_EQ(GANumber(dict.Get(GName("FunctionType"))).GetInt(), 4);
    EXPECT_EQ(NumbersOf(dict.Get(GName("Domain"))), (std::vector<double>{0, 1, 0, 1}));
    EXPECT_EQ(NumbersOf(dict.Get(GName("Range"))), (std::vector<double>{0, 1, 0, 1}));
    // Range is expected as an indirect object, unlike a value written in place.
    EXPECT_FALSE(dict.Get(GName("Range")).IsDirect());
    GBuffer data;
    stream.GetData(data);
    EXPECT_EQ(GBuffer::ToStdString(data), "{ }");
    // The program is stored as plain text, so a reader sees "{ }" in the file without decoding it.
    EXPECT_FALSE(dict.HasKey(GName("Filter")));

    struct Case {
        int32_t inputs;
        int32_t outputs;
        std::vector<double> domain;
        std::vector<double> range;
    };
    // The counts are turned into one [0 1] pair for each input and output, and no inputs give an
    // empty Domain. The shared program fits neither case: with no input pop has nothing to take,
    // and with two inputs it leaves two values and not three. Creation keeps the text as given and
    // does not run or check it.
    const Case cases[] = {{0, 1, {}, {0, 1}}, {2, 3, {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inputs);
        GOFunction* calculator =
            Factory().CreateCalculatorFunction(mDoc, c.inputs, c.outputs, GBuffer("{ pop 0.5 }"));
        ASSERT_NE(calculator, nullptr);
        const GAStream program(calculator->GetPDFObject());
        EXPECT_EQ(NumbersOf(program.GetDict().Get(GName("Domain"))), c.domain);
        EXPECT_EQ(NumbersOf(program.GetDict().Get(GName("Range"))), c.range);
        // The buffer still holds the identity program from above, so the exact comparison also
        // shows that GetData replaces its contents and does not append.
        program.GetData(data);
        EXPECT_EQ(GBuffer::ToStdString(data), "{ pop 0.5 }");
    }
}

TEST_F(GOObjectFactoryMadeSpacesTest, ProcessCalRGBAndPatternSpaces) {
    GOColorSpaceResource* process = Factory().CreateProcessDeviceNSpace(mDoc);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetType(), 64);
    // The names must stand in the component order of DeviceCMYK, the alternate space, so that each
    // tint value meets its own component.
    const GAArray names = GAArray(process->GetPDFObject()).GetArray(1);
    ASSERT_EQ(names.GetCount(), 4);
    const char* expected[] = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(GAName(names.Get(i)).EqualsChars(expected[i])) << i;
    EXPECT_TRUE(GAName(GAArray(process->GetPDFObject()).Get(2)).EqualsChars("DeviceCMYK"));

    GOColorSpaceResource* calRGB = Factory().CreateCalRGBSpace(mDoc);
    EXPECT_EQ(calRGB->GetType(), 1025);
    const GADict parameters = GAArray(calRGB->GetPDFObject()).GetDict(1);
    // The numbers are single-precision values widened to double. White point and matrix belong
    // together: the matrix holds the X, Y and Z of red, then green, then blue, and the X entries
    // add up to 0.4124 + 0.3576 + 0.1805 = 0.9505, the X of the white point. Changing one without
    // the other shifts white.
    EXPECT_EQ(NumbersOf(parameters.Get(GName("WhitePoint"))),
              (std::vector<double>{0.9505000114440918, 1, 1.0889999866485596}));
    EXPECT_EQ(NumbersOf(parameters.Get(GName("BlackPoint"))), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(NumbersOf(parameters.Get(GName("Matrix"))),
              (std::vector<double>{0.4124000072479248, 0.2125999927520752, 0.019300000742077827,
                                   0.35760000348091125, 0.7152000069618225, 0.11919999867677689,
                                   0.18050000071525574, 0.0722000002861023, 0.9505000114440918}));
    EXPECT_EQ(NumbersOf(parameters.Get(GName("Gamma"))),
              (std::vector<double>(3, 2.2221999168395996)));

    GOColorSpaceResource* pattern = Factory().CreatePatternSpace(mDoc, *calRGB);
    EXPECT_EQ(pattern->GetType(), 16384);
    // Compares pointers: the pattern space refers to the very space it was given, not to an equal
    // one.
    EXPECT_EQ(pattern->GetBaseSpace(), calRGB);
}

// An axial shading feeds one number along its axis to the function and paints the outputs as a
// colour. The function therefore needs one input and as many outputs as the space has components,
// and the space cannot be a pattern. Anything else has to give nullptr.
TEST_F(GOObjectFactoryMadeSpacesTest, AxialShadingsOnlyForFunctionsAndSpacesThatFit) {
    const GPointBase<double> p0(0, 0);
    const GPointBase<double> p1(100, 0);
    struct Case {
        const char* name;
        GADict function;
        GOColorSpaceResource* space;
        bool made;
        std::vector<double> domain; // empty: no Domain
    };
    // The second domain pair declares a second input. GetFunction still accepts the dictionary, as
    // the assertion in the loop requires, so the refusal comes from the shading call.
    GADict twoInputs = Type2({0}, {1});
    twoInputs.Put(GName("Domain"), Numbers({0, 1, 0, 1}));
    GADict wide = Type2({0}, {1});
    wide.Put(GName("Domain"), Numbers({0, 2}));
    // Among the shadings that are made, the first expects no Domain because [0 1] is the default,
    // and the second must state [0 2]. The refused rows leave the domain empty, as it is not
    // looked at.
    const Case cases[] = {
        {"domain [0 1]", Type2({1}, {0}), Factory().GetDeviceGraySpace(), true, {}},
        {"domain [0 2]", wide, Factory().GetDeviceGraySpace(), true, {0, 2}},
        {"two inputs", twoInputs, Factory().GetDeviceGraySpace(), false, {}},
        {"outputs and components differ",
         Type2({1}, {0}),
         Factory().GetDeviceRGBSpace(),
         false,
         {}},
        {"pattern space", Type2({1}, {0}), Factory().GetPatternSpace(), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOFunction* function = Factory().GetFunction(c.function);
        ASSERT_NE(function, nullptr);
        GOColorSpaceResource* made =
            Factory().CreateAxialShadingSpace(mDoc, p0, p1, *c.space, *function);
        // The refused cases end here, since there is no object to read.
        if (!c.made) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetType(), 2048);
        // What comes back is a pattern dictionary of type 2 with the shading inside it, so the
        // keys are checked on two levels.
        const GADict pattern(made->GetPDFObject());
        EXPECT_FALSE(pattern.IsDirect());
        EXPECT_EQ(GANumber(pattern.Get(GName("PatternType"))).GetInt(), 2);
        const GADict shading = pattern.GetDict(GName("Shading"));
        EXPECT_EQ(GANumber(shading.Get(GName("ShadingType"))).GetInt(), 2);
        // Coords joins the two points as x0, y0, x1, y1.
        EXPECT_EQ(NumbersOf(shading.Get(GName("Coords"))), (std::vector<double>{0, 0, 100, 0}));
        // Both ends are extended, so an area beyond the axis is painted in the end colour and not
        // left blank.
        const GAArray extend = shading.GetArray(GName("Extend"));
        ASSERT_EQ(extend.GetCount(), 2);
        EXPECT_TRUE(GABool(extend.Get(0)).GetValue());
        EXPECT_TRUE(GABool(extend.Get(1)).GetValue());
        if (c.domain.empty())
            EXPECT_FALSE(shading.HasKey(GName("Domain")));
        else
            EXPECT_EQ(NumbersOf(shading.Get(GName("Domain"))), c.domain);
        // The base space is the one handed in, by pointer.
        EXPECT_EQ(made->GetBaseSpace(), c.space);
    }
}

TEST_F(GOObjectFactoryMadeSpacesTest, AxialShadingToTheColourOfNoColorant) {
    const GPointBase<double> p0(0, 0);
    const GPointBase<double> p1(0, 50);
    // The shading runs from this colour, kept as C0, to the colour for no colorant in the same
    // space, which becomes C1. For RGB red that is 1 0 0 to 1 1 1, whereas a CMYK colour would end
    // at four zeros.
    const GOColorSpec rgb(Factory().GetDeviceRGBSpace(), std::make_unique<GORGBValue>(1, 0, 0));
    GOColorSpaceResource* made = Factory().CreateAxialShadingToDefault(mDoc, p0, p1, rgb);
    ASSERT_NE(made, nullptr);
    const GADict function =
        GADict(made->GetPDFObject()).GetDict(GName("Shading")).GetDict(GName("Function"));
    EXPECT_EQ(NumbersOf(function.Get(GName("C0"))), (std::vector<double>{1, 0, 0}));
    // RGB adds light: no colorant is white.
    EXPECT_EQ(NumbersOf(function.Get(GName("C1"))), (std::vector<double>{1, 1, 1}));

    struct Case {
        const char* name;
        GOColorSpec color;
    };
    // The shading pattern made above is used again as a space, to have a colour that cannot be an
    // end of a ramp.
    GOShadingColorSpace* shadingPattern = dynamic_cast<GOShadingColorSpace*>(made);
    const Case refused[] = {
        {"no space", GOColorSpec()},
        {"no value", GOColorSpec(Factory().GetDeviceRGBSpace())},
        {"shading pattern", GOColorSpec(shadingPattern)},
    };
    // The helper that pairs a colour with its default and the factory call are checked together,
    // so both must refuse the same colours. A colour without a space or without a value has
    // nothing to blend from.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        GOColorSpec copy;
        GOColorSpec fallback;
        EXPECT_FALSE(GOColorSpec::PairWithDefault(c.color, copy, fallback));
        EXPECT_EQ(Factory().CreateAxialShadingToDefault(mDoc, p0, p1, c.color), nullptr);
    }
}

TEST_F(GOObjectFactoryMadeSpacesTest, TilingPatternOfAnElement) {
    // The source cell is 10 by 10 with steps of 10. None of these sizes may show up in the made
    // pattern, whose cell comes from the element.
    const GADict dict = Dict({{"PatternType", Num(1)},
                              {"PaintType", Num(1)},
                              {"TilingType", Num(1)},
                              {"BBox", Numbers({0, 0, 10, 10})},
                              {"XStep", Num(10)},
                              {"YStep", Num(10)}});
    auto* source = dynamic_cast<GOTilingColorSpace*>(Space(Stream(dict, "0 0 1 rg 2 3 4 5 re f")));
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetContent()->GetCount(), 1);
    auto* element = dynamic_cast<GOElement*>(source->GetContent()->GetAt(0));
    ASSERT_NE(element, nullptr);
    auto* made =
        dynamic_cast<GOTilingColorSpace*>(Factory().CreateTilingPatternSpace(mDoc, *element));
    ASSERT_NE(made, nullptr);
    // The element brings its own blue, so the pattern is a coloured one and needs no colour when
    // it is used.
    EXPECT_TRUE(made->IsColored());
    GRectBase<double> box;
    made->GetBBox(box);
    // The path 2 3 4 5 re starts at (2, 3) and is 4 wide and 5 high, so the box ends at (6, 8).
    // The steps equal the width and height, 4 and 5, which makes neighbouring tiles abut.
    EXPECT_TRUE(box.IsNearlyEqual(GRectBase<double>(2, 3, 6, 8)));
    EXPECT_DOUBLE_EQ(made->GetXStep(), 4);
    EXPECT_DOUBLE_EQ(made->GetYStep(), 5);
    const GAStream stream(made->GetPDFObject());
    // The stream is stored compressed, and GetData returns it decoded, so the path operator can be
    // searched for as text below.
    EXPECT_TRUE(GAName(stream.GetDict().Get(GName("Filter"))).EqualsChars("FlateDecode"));
    EXPECT_TRUE(GAName(stream.GetDict().Get(GName("Type"))).EqualsChars("Pattern"));
    EXPECT_EQ(GANumber(stream.GetDict().Get(GName("TilingType"))).GetInt(), 1);
    GBuffer data;
    stream.GetData(data);
    EXPECT_NE(GBuffer::ToStdString(data).find("re"), std::string::npos);
    // Reading the content back gives one element again, so the written cell parses to what was put
    // in.
    ASSERT_EQ(made->GetContent()->GetCount(), 1);
}

// A number cannot hold an infinity: the unbounded cell ends 16383 units from the origin and its
// steps put the next copy beyond it (the render test shows it painted once).
TEST_F(GOObjectFactoryMadeSpacesTest, TilingPatternOfAnUnboundedElementHasFiniteBoxAndSteps) {
    // An axial shading painted with sh covers the whole plane.
    const GADict shading = Dict({{"ShadingType", Num(2)},
                                 {"ColorSpace", N("DeviceGray")},
                                 {"Coords", Numbers({0, 0, 10, 0})},
                                 {"Function", Type2({0}, {1})},
                                 {"Extend", Arr({GABool(mDoc, true, GAObjectImp::kCreateDirect),
                                                 GABool(mDoc, true, GAObjectImp::kCreateDirect)})}},
                                GAObjectImp::kCreateIndirect);
    const GADict dict = Dict({{"PatternType", Num(1)},
                              {"PaintType", Num(1)},
                              {"TilingType", Num(1)},
                              {"BBox", Numbers({0, 0, 10, 10})},
                              {"XStep", Num(10)},
                              {"YStep", Num(10)},
                              {"Resources", Dict({{"Shading", Dict({{"Sh", shading}})}})}});
    auto* source = dynamic_cast<GOTilingColorSpace*>(Space(Stream(dict, "/Sh sh")));
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->GetContent()->GetCount(), 1);
    auto* element = dynamic_cast<GOElement*>(source->GetContent()->GetAt(0));
    ASSERT_NE(element, nullptr);
    // Checks the premise first: if the element reported a finite box, the values below would test
    // the ordinary case and not the clamped one.
    GRectBase<double> box;
    element->GetBBox(box, 0);
    ASSERT_TRUE(std::isinf(box.mX0) || std::isinf(box.mX1) || std::isinf(box.mY0) ||
                std::isinf(box.mY1));
    auto* made =
        dynamic_cast<GOTilingColorSpace*>(Factory().CreateTilingPatternSpace(mDoc, *element));
    ASSERT_NE(made, nullptr);
    GRectBase<double> cell;
    made->GetBBox(cell);
    // The sides are compared exactly, because whole numbers of this size are held without rounding
    // in single precision as well.
    EXPECT_EQ(cell.mX0, -16383);
    EXPECT_EQ(cell.mY0, -16383);
    EXPECT_EQ(cell.mX1, 16383);
    EXPECT_EQ(cell.mY1, 16383);
    // The step is the width of the clamped box, 16383 - (-16383) = 32766, the same rule as for a
    // bounded element.
    EXPECT_EQ(made->GetXStep(), 32766);
    EXPECT_EQ(made->GetYStep(), 32766);
}

// Every object made, saved, passes qpdf's check and holds what check_made_spaces.py computes.
TEST_F(GOObjectFactoryMadeSpacesTest, SavedObjectsPassQpdfAndHoldTheirValues) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    const std::string file = folder.Path("made.pdf");
    // Stops the test when an object could not be made, so the tools do not report on a partial
    // file.
    ASSERT_NO_FATAL_FAILURE(SaveMadeObjects(file));
    std::string output;
    // An expectation and not an assertion, so the script still runs and reports after qpdf has
    // found something.
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + file + "' 2>&1", &output), 0) << output;
    std::string got;
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " " QZV_SOURCE_DIR "/tests/model/check_made_spaces.py '" + file + "' 2>&1",
                  &got),
              0)
        << got;
    // The whole output must match. As error output is merged into it, even a warning printed
    // beside the ok makes the test fail.
    EXPECT_EQ(got, "ok\n");
}

// Every object made holds exactly the keys and values that check_made_keys.py expects, as qpdf's
// JSON reads them, direct and indirect where they are made so. (Readers take a dictionary's keys
// in any order, and the object layer writes them in the order of its own slots.)
TEST_F(GOObjectFactoryMadeSpacesTest, SavedObjectsHoldTheirKeysAsQpdfReadsThem) {
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    scratch::ScratchFolder folder;
    // The file is made anew in a folder of this test's own, so the test does not depend on the
    // previous one having run.
    const std::string file = folder.Path("made.pdf");
    ASSERT_NO_FATAL_FAILURE(SaveMadeObjects(file));
    std::string got;
    // The script's exit code is asserted before its text is compared, and its output is attached
    // to the failure, so a mismatch in a key can be read from the log.
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR "/tests/model/check_made_keys.py '" +
                                           file + "' 2>&1",
                                       &got),
              0)
        << got;
    EXPECT_EQ(got, "ok\n");
}

} // namespace

} // namespace goobjectfactorymadespacestest
