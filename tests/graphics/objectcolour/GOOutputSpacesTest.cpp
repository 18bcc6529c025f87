// Colour spaces for new objects without colour settings (no destination profile): the device
// and standard spaces by kind, and the Separation spaces of the process colorants, read back by
// qpdf.
#include "graphics/objectcolour/GOOutputSpaces.h"

#include "model/GOObjectFactory.h"
#include "tests/graphics/objectcolour/ColorantFixtures.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gooutputspacestest {

using colorantfixtures::ColorantFixture;
using SpaceHandle = GSharedObject<GOColorSpaceResource>;

class GOOutputSpacesTest : public ColorantFixture {};

TEST_F(GOOutputSpacesTest, WithoutADestinationProfileDeviceAndStandardSpaces) {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    SpaceHandle cmyk;
    GetOutputSpaceForPage(cmyk, 4, *mPage);
    EXPECT_EQ(cmyk.Get(), factory->GetDeviceCMYKSpace());
    for (int32_t kind : {2, 0, 8}) {
        SpaceHandle gray;
        GetOutputSpaceForPage(gray, kind, *mPage);
        EXPECT_EQ(gray.Get(), factory->GetDeviceGraySpace()) << kind;
    }
    SpaceHandle rgb;
    GetOutputSpaceForDocument(rgb, 3, nullptr, mDoc->GetPDFDoc());
    ASSERT_FALSE(rgb.IsNull());
    EXPECT_EQ(SavedDescription({{"RGB", rgb}}),
              "RGB: [/CalRGB <</BlackPoint [0 0 0] /Gamma [2.2222 2.2222 2.2222] /Matrix [0.4124 "
              "0.2126 0.0193 0.3576 0.7152 0.1192 0.1805 0.0722 0.9505] /WhitePoint [0.9505 1 "
              "1.089]>>]\n");
}

TEST_F(GOOutputSpacesTest, ProcessSeparations) {
    const SpaceHandle given(Space("SPOT"));
    std::vector<std::pair<std::string, SpaceHandle>> made;
    for (int32_t index = 0; index < 4; ++index) {
        SpaceHandle out;
        MakeProcessSeparationSpace(out, mDoc->GetPDFDoc(), index, given);
        ASSERT_FALSE(out.IsNull()) << index;
        made.emplace_back("P" + std::to_string(index), out);
    }
    SpaceHandle out;
    MakeProcessSeparationSpace(out, mDoc->GetPDFDoc(), 4, given);
    EXPECT_EQ(out.Get(), given.Get());
    for (int32_t index : {5, -1}) {
        MakeProcessSeparationSpace(out, mDoc->GetPDFDoc(), index, given);
        EXPECT_TRUE(out.IsNull()) << index;
    }
    const std::string tint = " /DeviceCMYK <</C0 [0 0 0 0] /C1 [";
    const std::string end = "] /Domain [0 1] /FunctionType 2 /N 1>>]\n";
    EXPECT_EQ(SavedDescription(made, true),
              "P0: [/Separation /Cyan" + tint + "1 0 0 0" + end + "P1: [/Separation /Magenta" +
                  tint + "0 1 0 0" + end + "P2: [/Separation /Yellow" + tint + "0 0 1 0" + end +
                  "P3: [/Separation /Black" + tint + "0 0 0 1" + end);
}

} // namespace gooutputspacestest
