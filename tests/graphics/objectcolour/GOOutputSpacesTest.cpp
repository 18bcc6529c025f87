// Colour spaces for new objects: the ICCBased space of the output intent's profile when the
// colour settings take it, the device and standard spaces without a destination profile of the
// kind, and the Separation spaces of the process colorants, read back by qpdf.
#include "graphics/objectcolour/GOOutputSpaces.h"

#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAStream.h"
#include "tests/graphics/objectcolour/ColorantFixtures.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gooutputspacestest {

using colorantfixtures::ColorantFixture;
using SpaceHandle = GSharedObject<GOColorSpaceResource>;

class GOOutputSpacesTest : public ColorantFixture {
protected:
    // No working profile of the kind on the destination side of either list.
    static void NoDestinationProfile(int32_t kind) {
        for (const bool general : {true, false})
            GCColorManipulation::Instance()->SetWorkingProfileState(
                kind, false, GCColorSettingsLayer::kNoProfile, general);
    }
    // Colour management on, the output intent's profile before the working profile.
    static void TakeOutputIntents() {
        SetColorManagement(true);
        for (const bool general : {true, false})
            GCColorManipulation::Instance()->SetOverrideTarget(1, general);
    }
};

TEST_F(GOOutputSpacesTest, WithoutADestinationProfileDeviceAndStandardSpaces) {
    for (int32_t kind : {2, 3, 4})
        NoDestinationProfile(kind);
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

// The output intent's CMYK profile, in the page's document; the same scratch space behind both
// answers. RGB and gray without their own profiles: the standard spaces, whatever the intent.
TEST_F(GOOutputSpacesTest, OutputIntentProfileCopiedIntoTheDocument) {
    GODocument intentDoc(pikepdffixtures::PathOf(mFolder->Path("intent.pdf")));
    const GSharedObject<GOPage> page = intentDoc.GetPage(0);
    TakeOutputIntents();
    NoDestinationProfile(2);
    NoDestinationProfile(3);
    SpaceHandle first;
    GetOutputSpaceForPage(first, 4, *page);
    ASSERT_FALSE(first.IsNull());
    EXPECT_EQ(first->GetType(), GOColorSpaceResource::kICCBased);
    EXPECT_TRUE(first->GetPDFObject().GetDoc() == intentDoc.GetPDFDoc());
    const int32_t spaces = GOICC2GCICCSpaceMap::Instance()->GetSpaceCount();
    SpaceHandle second;
    GetOutputSpaceForPage(second, 4, *page);
    ASSERT_FALSE(second.IsNull());
    EXPECT_EQ(GOICC2GCICCSpaceMap::Instance()->GetSpaceCount(), spaces);
    // Both carry the intent's profile data.
    GAArray firstArray;
    first->GetPDFArray(firstArray);
    GAArray secondArray;
    second->GetPDFArray(secondArray);
    GBuffer firstData;
    GBuffer secondData;
    GAStream(firstArray.Get(1)).GetData(firstData);
    GAStream(secondArray.Get(1)).GetData(secondData);
    const std::string profile =
        colorantfixtures::ReadResourceProfile("WAN-IFRA/ISOcoated_v2_eci.icc");
    EXPECT_EQ(GBuffer::ToStdString(firstData), profile);
    EXPECT_EQ(GBuffer::ToStdString(secondData), profile);

    SpaceHandle rgb;
    GetOutputSpaceForPage(rgb, 3, *page);
    ASSERT_FALSE(rgb.IsNull());
    EXPECT_EQ(rgb->GetType(), GOColorSpaceResource::kCalRGB);
    SpaceHandle gray;
    GetOutputSpaceForPage(gray, 2, *page);
    EXPECT_EQ(gray.Get(), GOObjectFactory::Instance()->GetDeviceGraySpace());
}

// Without management the intent is not consulted: the working profile or nothing decides.
TEST_F(GOOutputSpacesTest, UnmanagedSettingsIgnoreTheOutputIntent) {
    GODocument intentDoc(pikepdffixtures::PathOf(mFolder->Path("intent.pdf")));
    const GSharedObject<GOPage> page = intentDoc.GetPage(0);
    NoDestinationProfile(4);
    for (const bool general : {true, false})
        GCColorManipulation::Instance()->SetOverrideTarget(1, general);
    SpaceHandle out;
    GetOutputSpaceForPage(out, 4, *page);
    EXPECT_EQ(out.Get(), GOObjectFactory::Instance()->GetDeviceCMYKSpace());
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
