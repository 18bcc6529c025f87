#include "visitors/services/GOVUniformEquivalent.h"

#include "core/files/GPathName.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADoc.h"

#include <gtest/gtest.h>

#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govuniformequivalenttest {

// The ICCBased space the space map makes for an installed profile file; null when unusable.
GOColorSpaceResource* ICCSpaceOfFile(const std::string& path) {
    const GOICC2GCICCSpaceMap::ProfileHandle profile =
        GCICCProfileCache::Instance()->GetProfile(GPathName(GString(path.c_str())));
    GAArray array;
    MakeICCSpaceFromProfile(array, profile, 0);
    return array.IsValid() ? GOObjectFactory::Instance()->GetColorSpaceResource(array, true)
                           : nullptr;
}

// Each space's untagged equivalent: the shared device space of its kind, a Lab space for Lab,
// nothing for the special spaces.
TEST(GOVUniformEquivalentTest, DeviceSpaceOfTheKindOrLab) {
    GODocument model(true);
    const GADoc doc = model.GetPDFDoc();
    GOObjectFactory& factory = *GOObjectFactory::Instance();
    GOColorSpaceResource* lab = GOObjectFactory::CreateLabSpace(doc, true);
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        GOColorSpaceResource* expected; // null with expectedType -1: no space
        int32_t expectedType;
    } cases[] = {
        {"DeviceGray", factory.GetDeviceGraySpace(), factory.GetDeviceGraySpace(), -1},
        {"CalGray", GOObjectFactory::CreateCalGraySpace(doc), factory.GetDeviceGraySpace(), -1},
        {"CalRGB", GOObjectFactory::CreateCalRGBSpace(doc), factory.GetDeviceRGBSpace(), -1},
        {"DeviceCMYK", factory.GetDeviceCMYKSpace(), factory.GetDeviceCMYKSpace(), -1},
        {"ICCBased sRGB", ICCSpaceOfFile("/usr/share/color/icc/colord/sRGB.icc"),
         factory.GetDeviceRGBSpace(), -1},
        {"ICCBased CMYK", ICCSpaceOfFile("/usr/share/color/icc/ghostscript/default_cmyk.icc"),
         factory.GetDeviceCMYKSpace(), -1},
        {"ICCBased gray", ICCSpaceOfFile("/usr/share/color/icc/ghostscript/default_gray.icc"),
         factory.GetDeviceGraySpace(), -1},
        {"Lab", lab, lab, -1},
        {"ICCBased Lab", ICCSpaceOfFile("/usr/share/color/icc/ghostscript/lab.icc"), nullptr,
         GOColorSpaceResource::kLab},
        {"Separation", GOObjectFactory::CreateSeparationSpace(doc, GBuffer("Gold"), 0, 0.2, 0.9, 0),
         nullptr, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.space, nullptr);
        const GSharedObject<GOColorSpaceResource> equivalent = GetUniformEquivalent(*c.space);
        if (c.expectedType >= 0) {
            ASSERT_FALSE(equivalent.IsNull());
            EXPECT_EQ(equivalent->GetType(), c.expectedType);
        } else {
            EXPECT_EQ(equivalent.Get(), c.expected);
        }
    }
}

// A Lab profile's equivalent is the one D50 Lab space of the scratch document, however often it
// is asked for: asking adds nothing to the factory.
TEST(GOVUniformEquivalentTest, TheLabEquivalentIsOneSpaceAskedForAgain) {
    GODocument model(true);
    GOColorSpaceResource* icc = ICCSpaceOfFile("/usr/share/color/icc/ghostscript/lab.icc");
    ASSERT_NE(icc, nullptr);
    const GSharedObject<GOColorSpaceResource> first = GetUniformEquivalent(*icc);
    ASSERT_FALSE(first.IsNull());
    ASSERT_EQ(first->GetType(), GOColorSpaceResource::kLab);
    GOColorSpaceResource* d50 = GOObjectFactory::CreateLabSpace(model.GetPDFDoc(), false);
    double got[3];
    double want[3];
    first->GetWhitePoint(got[0], got[1], got[2]);
    d50->GetWhitePoint(want[0], want[1], want[2]);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(got[i], want[i]) << i;
    const int32_t entries = GOObjectFactory::Instance()->GetResourceCount();
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(GetUniformEquivalent(*icc).Get(), first.Get()) << i;
    EXPECT_EQ(GOObjectFactory::Instance()->GetResourceCount(), entries);
}

} // namespace govuniformequivalenttest
