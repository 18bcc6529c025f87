// The shading conversion entries with the current element's settings, and the representative
// colour of a shading pattern.
#include "graphics/objectcolour/GOShadingConversionEntries.h"

#include "model/elements/GOElement.h"
#include "model/elements/GOShadingColorSpace.h"
#include "model/elements/GOShadingResource.h"
#include "tests/graphics/objectcolour/ObjectColourTestSupport.h"
#include "tests/model/GOPaintedStandIns.h"

#include <gtest/gtest.h>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goshadingconversionentriestest {

using objectcolourtest::ObjectColourTest;

// Stands in for the page element whose presence on GOContextStack lets the conversions run. Clone
// gives null and Process does nothing, so it suits only code that needs an element to be current,
// not one that uses a copy or visits it.
class Element : public GOPaintedStandIn<GOElement> {
public:
    std::unique_ptr<GOObject> Clone(GOCloneStrategy&) const override { return nullptr; }
    void Process(GOVisitor&) override {}
};

class GOShadingConversionEntriesTest : public ObjectColourTest {
protected:
    void SetUp() override {
        ObjectColourTest::SetUp();
        Unmanaged();
    }
    // A type 4 DeviceRGB shading of two vertices, white and black.
    GOShadingResource* WhiteAndBlack() {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("ShadingType", Number(4));
        dict.Put("ColorSpace", Name("DeviceRGB"));
        dict.Put("BitsPerFlag", Number(8));
        dict.Put("BitsPerCoordinate", Number(8));
        dict.Put("BitsPerComponent", Number(8));
        // One pair each for x, y, red, green and blue. With 8 bits a component, byte 255 decodes
        // to 1 and byte 0 to 0.
        dict.Put("Decode", Numbers({0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
        GBuffer data;
        // Each vertex takes six bytes: flag, x, y, then three colour bytes. The first is flag 0 at
        // (1, 2) in white, the second flag 0 at (3, 4) in black.
        for (int b : {0, 1, 2, 255, 255, 255, 0, 3, 4, 0, 0, 0})
            data.AppendByte(uint8_t(b));
        const GAStream stream(mPdf, dict, data, false, GTable<GAFilter>());
        return dynamic_cast<GOShadingResource*>(
            GOObjectFactory::Instance()->GetShadingResource(stream));
    }
};

TEST_F(GOShadingConversionEntriesTest, SeparationTargetTakesOneMinusGray) {
    GOShadingResource* shading = WhiteAndBlack();
    ASSERT_NE(shading, nullptr);
    GOColorSpaceResource* spot = CMYKSpot("Spot", 0, 1, 0, 0);
    GAObject result;
    // Outside any page element nothing is converted.
    ConvertShadingResource(result, *shading, *spot);
    EXPECT_TRUE(result.IsNull());

    Element element;
    // The stack gets the address of a local, so the pop comes straight after the conversion and
    // before any ASSERT, which would return from the test and leave a pointer to a dead element
    // behind.
    const GOContextStack::Token token = GOContextStack::PushObject(&element, 0);
    ConvertShadingResource(result, *shading, *spot);
    GOContextStack::Pop(token);
    ASSERT_FALSE(result.IsNull());
    GBuffer data;
    ASSERT_TRUE(GAStream(result).GetData(data));
    // White is gray 1, tint 0; black is tint 1.
    ASSERT_EQ(data.Length(), 8);
    // A converted vertex is four bytes, flag, x, y and one tint, so the two tints sit at offsets 3
    // and 7.
    EXPECT_EQ(uint8_t(data.Data()[3]), 0);
    EXPECT_EQ(uint8_t(data.Data()[7]), 255);
}

TEST_F(GOShadingConversionEntriesTest, LightnessGivesTheTintOfTheFullTintLightness) {
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(mPdf, true);
    // A Lab mesh with 16-bit lightness: L 70 and L 20 (a and b 0).
    const GADict dict(mPdf, GAObjectImp::kCreateDirect);
    dict.Put("ShadingType", Number(4));
    dict.Put("ColorSpace", lab->GetPDFObject());
    dict.Put("BitsPerFlag", Number(8));
    dict.Put("BitsPerCoordinate", Number(8));
    dict.Put("BitsPerComponent", Number(16));
    // The lightness range equals the 16-bit range, so a stored number is the L value itself. For a
    // and b the range is shifted by 32768: the stored 32768 decodes to 0.
    dict.Put("Decode", Numbers({0, 1, 0, 1, 0, 65535, -32768, 32767, -32768, 32767}));
    GBuffer data;
    // Nine bytes a vertex: flag, x, y, then L, a and b with the high byte first. The pair 0, 70 is
    // L 70, and 128, 0 is 128 * 256 = 32768, the zero of a and b.
    for (int v : {0, 1, 2, 0, 70, 128, 0, 128, 0, 0, 3, 4, 0, 20, 128, 0, 128, 0})
        data.AppendByte(uint8_t(v));
    const GAStream stream(mPdf, dict, data, false, GTable<GAFilter>());
    auto* shading =
        dynamic_cast<GOShadingResource*>(GOObjectFactory::Instance()->GetShadingResource(stream));
    ASSERT_NE(shading, nullptr);
    // The spot's full tint has L 40, which sets the lower end of the lightness scale in the tints
    // expected below.
    GOColorSpaceResource* spot = LabSpot("Spot", 40, 0, 0);
    Element element;
    const GOContextStack::Token token = GOContextStack::PushObject(&element, 0);
    GAObject result;
    ConvertShadingByLightness(result, *shading, *spot, *lab);
    GOContextStack::Pop(token);
    ASSERT_FALSE(result.IsNull());
    GBuffer converted;
    ASSERT_TRUE(GAStream(result).GetData(converted));
    // Two vertices of flag, x, y and one 16-bit tint make 2 * 5 bytes, which puts the tints at
    // offsets 3 and 8.
    ASSERT_EQ(converted.Length(), 10);
    // L 70 is tint (100 - 70) / (100 - 40) = 0.5; L 20 is capped at 1.
    const auto tintAt = [&](int32_t at) {
        return (uint8_t(converted.Data()[at]) * 256 + uint8_t(converted.Data()[at + 1])) / 65535.0;
    };
    EXPECT_NEAR(tintAt(3), 0.5, 1e-3);
    // Uncapped, L 20 would give (100 - 20) / 60 = 1.33, more than a tint can hold.
    EXPECT_NEAR(tintAt(8), 1.0, 1e-4);
}

TEST_F(GOShadingConversionEntriesTest, RepresentativeColour) {
    struct Case {
        int32_t mType;
        std::vector<double> mExpected;
    };
    // An axial shading from red to blue gives red; a function-based one the space's default.
    const Case cases[] = {{2, {1, 0, 0}}, {1, {0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mType);
        const GADict function(mPdf, GAObjectImp::kCreateDirect);
        function.Put("FunctionType", Number(2));
        // The domain has a pair for each input: two for the function-based shading, which is
        // painted over a plane, and one for the axial one, which runs along a line.
        function.Put("Domain", Numbers(c.mType == 1 ? std::initializer_list<double>{0, 1, 0, 1}
                                                    : std::initializer_list<double>{0, 1}));
        // The exponential function yields C0 at input 0, so red is the colour at the start of the
        // axial shading.
        function.Put("C0", Numbers({1, 0, 0}));
        function.Put("C1", Numbers({0, 0, 1}));
        function.Put("N", Number(1));
        const GADict shading(mPdf, GAObjectImp::kCreateIndirect);
        shading.Put("ShadingType", Number(c.mType));
        shading.Put("ColorSpace", Name("DeviceRGB"));
        if (c.mType == 2)
            shading.Put("Coords", Numbers({0, 0, 100, 0}));
        shading.Put("Function", function);
        const GADict pattern(mPdf, GAObjectImp::kCreateIndirect);
        pattern.Put("PatternType", Number(2));
        pattern.Put("Shading", shading);
        GOShadingColorSpace space(pattern);
        GOColorSpec colour;
        space.GetRepresentativeColor(colour);
        ASSERT_NE(colour.GetValue(), nullptr);
        EXPECT_EQ(colour.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
        GTable<double> components;
        colour.GetValue()->GetComponents(components);
        // The count is checked before the loop, which indexes three components.
        ASSERT_EQ(components.GetCount(), 3);
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_NEAR(components[i], c.mExpected[i], 1e-12) << i;
    }
}

} // namespace goshadingconversionentriestest
