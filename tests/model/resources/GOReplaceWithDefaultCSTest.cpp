// Replacing device colour spaces by the default spaces of a page's resources: the roles kept by
// component count, paths, Separation spaces rebuilt on the default (judged by qpdf after a
// save), Indexed images, shadings, inline images, the page group, patterns left alone, and
// failures that reach the caller.
#include "model/resources/GOReplaceWithDefaultCS.h"

#include "core/geometry/GMatrix.h"
#include "core/text/GBuffer.h"
#include "model/GOException.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOPageContent.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFormResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GORGBValue.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "tests/model/resources/DefaultSpaceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace goreplacewithdefaultcstest {

namespace {

class GOReplaceWithDefaultCSTest : public defaultspacefixture::DefaultSpaceTest {
protected:
    std::unique_ptr<GOReplaceWithDefaultCS> Visitor() {
        return std::make_unique<GOReplaceWithDefaultCS>(mResources->GetDefaultCMYK(),
                                                        mResources->GetDefaultRGB(),
                                                        mResources->GetDefaultGray(), mDoc);
    }
};

TEST_F(GOReplaceWithDefaultCSTest, RolesAreKeptOnlyForTheirComponentCount) {
    GOColorSpaceResource* cmyk = mResources->GetDefaultCMYK();
    GOColorSpaceResource* rgb = mResources->GetDefaultRGB();
    GOColorSpaceResource* gray = mResources->GetDefaultGray();
    GOColorSpaceResource* threeComponents = Space("CMYK3");
    ASSERT_TRUE(cmyk && rgb && gray && threeComponents);
    struct Case {
        const char* name;
        GOColorSpaceResource *cmyk, *rgb, *gray;
        GOColorSpaceResource *keptCMYK, *keptRGB, *keptGray;
    };
    const Case cases[] = {
        {"all fit", cmyk, rgb, gray, cmyk, rgb, gray},
        {"none", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
        {"three components as CMYK", threeComponents, rgb, nullptr, nullptr, rgb, nullptr},
        {"CMYK as RGB, RGB as gray", nullptr, cmyk, rgb, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GOReplaceWithDefaultCS visitor(c.cmyk, c.rgb, c.gray, mDoc);
        EXPECT_EQ(visitor.GetDefaultCMYK(), c.keptCMYK);
        EXPECT_EQ(visitor.GetDefaultRGB(), c.keptRGB);
        EXPECT_EQ(visitor.GetDefaultGray(), c.keptGray);
        EXPECT_EQ(visitor.GetDocument(), mDoc);
    }
}

TEST_F(GOReplaceWithDefaultCSTest, PathColoursMoveIntoTheDefaultsOfTheirFamily) {
    GOColorSpaceResource* rgb = mResources->GetDefaultRGB();
    GOColorSpaceResource* gray = mResources->GetDefaultGray();
    GOColorSpaceResource* deviceRGB = Device("DeviceRGB");
    GOColorSpaceResource* deviceGray = Device("DeviceGray");
    GOColorSpaceResource* deviceCMYK = Device("DeviceCMYK");
    struct Case {
        const char* name;
        GOColorSpaceResource *cmykRole, *rgbRole, *grayRole;
        GOColorSpaceResource *fill, *stroke;
        GOColorSpaceResource *fillAfter, *strokeAfter;
    };
    const Case cases[] = {
        {"RGB role none", nullptr, nullptr, gray, deviceRGB, deviceRGB, deviceRGB, deviceRGB},
        {"RGB fill, gray stroke", nullptr, rgb, gray, deviceRGB, deviceGray, rgb, gray},
        {"three-component CMYK default ignored", Space("CMYK3"), rgb, gray, deviceCMYK, deviceCMYK,
         deviceCMYK, deviceCMYK},
        {"default spaces stay", nullptr, rgb, gray, rgb, gray, rgb, gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOPath& path = Path(c.fill, c.fill->CreateDefaultValue(), c.stroke);
        GOReplaceWithDefaultCS visitor(c.cmykRole, c.rgbRole, c.grayRole, mDoc);
        visitor.VisitPath(&path);
        EXPECT_EQ(path.GetFillColor().GetColorSpace(), c.fillAfter);
        EXPECT_EQ(path.GetStrokeColor().GetColorSpace(), c.strokeAfter);
    }
}

TEST_F(GOReplaceWithDefaultCSTest, ColourValuesAreKept) {
    GOPath& path = Path(Device("DeviceRGB"), std::make_unique<GORGBValue>(0.25, 0.5, 0.75));
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    visitor->VisitPath(&path);
    EXPECT_EQ(path.GetFillColor().GetColorSpace(), mResources->GetDefaultRGB());
    ASSERT_NE(path.GetFillColor().GetValue(), nullptr);
    EXPECT_TRUE(path.GetFillColor().GetValue()->IsEqual(GORGBValue(0.25, 0.5, 0.75)));
}

TEST_F(GOReplaceWithDefaultCSTest, TextColoursMoveIntoTheDefaults) {
    GOText text;
    text.SetFillColor(GOColorSpec(Device("DeviceRGB"), std::make_unique<GORGBValue>(1, 0, 0)));
    text.SetStrokeColor(GOColorSpec(Device("DeviceCMYK")));
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    visitor->VisitText(&text);
    EXPECT_EQ(text.GetFillColor().GetColorSpace(), mResources->GetDefaultRGB());
    EXPECT_TRUE(text.GetFillColor().GetValue()->IsEqual(GORGBValue(1, 0, 0)));
    EXPECT_EQ(text.GetStrokeColor().GetColorSpace(), mResources->GetDefaultCMYK());
}

TEST_F(GOReplaceWithDefaultCSTest, SeparationIsRebuiltOnTheDefaultCMYK) {
    GOColorSpaceResource* separation = Space("Sep0");
    ASSERT_EQ(separation->GetType(), GOColorSpaceResource::kSeparation);
    GOPath& path = Path(separation, std::make_unique<GOTintValue>(0.7));
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    visitor->VisitPath(&path);
    GOColorSpaceResource* rebuilt = path.GetFillColor().GetColorSpace();
    ASSERT_NE(rebuilt, separation);
    ASSERT_EQ(rebuilt->GetType(), GOColorSpaceResource::kSeparation);
    GBuffer name;
    rebuilt->GetSeparationName(name);
    EXPECT_EQ(GBuffer::ToStdString(name), "Gold");
    auto* special = dynamic_cast<GOSpecialColorSpace*>(rebuilt);
    ASSERT_NE(special, nullptr);
    EXPECT_TRUE(special->GetAlternateSpace()->IsEquivalent(*mResources->GetDefaultCMYK()));
    ASSERT_NE(path.GetFillColor().GetValue(), nullptr);
    EXPECT_TRUE(path.GetFillColor().GetValue()->IsEqual(GOTintValue(0.7)));
    // The old space is untouched and the new one is the old one with the default as alternate.
    const std::vector<std::string> saved =
        SavedSpaces("Rebuilt", rebuilt, {"Rebuilt", "Sep0", "DefaultCMYK"});
    ASSERT_EQ(saved.size(), 3u);
    std::string expected = saved[1];
    const std::string device = "\"/DeviceCMYK\"";
    ASSERT_NE(expected.find(device), std::string::npos);
    expected.replace(expected.find(device), device.size(), saved[2]);
    EXPECT_EQ(saved[0], expected);
}

TEST_F(GOReplaceWithDefaultCSTest, IndexedImageGetsAnOverrideOnTheDefaultRGB) {
    GOImage& image = Image("Im0");
    GOColorSpaceResource* stored = image.GetColorSpace();
    ASSERT_EQ(stored->GetType(), GOColorSpaceResource::kIndexed);
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    visitor->VisitImage(&image);
    GOColorSpaceResource* override = image.GetDefaultColorSpace();
    ASSERT_NE(override, nullptr);
    EXPECT_EQ(override->GetType(), GOColorSpaceResource::kIndexed);
    EXPECT_TRUE(override->GetBaseSpace()->IsEquivalent(*mResources->GetDefaultRGB()));
    // The image XObject itself still says DeviceRGB.
    EXPECT_EQ(image.GetImageResource()->GetColorSpace(), stored);
    EXPECT_EQ(stored->GetBaseSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
}

TEST_F(GOReplaceWithDefaultCSTest, ShadingInlineImageAndPageGroupAreReplaced) {
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    GOColorSpaceResource* rgb = mResources->GetDefaultRGB();

    auto* shading = dynamic_cast<GOShadingResource*>(mResources->GetShading(GBuffer("Sh0")));
    ASSERT_NE(shading, nullptr);
    GOShading element(shading);
    visitor->VisitShading(&element);
    EXPECT_TRUE(element.GetColorSpace()->IsEquivalent(*rgb));
    // The shared shading keeps its space; the element has its own copy.
    EXPECT_EQ(shading->GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);

    GOInlineImage inlineImage(mDoc);
    inlineImage.GetDictionary().Put(GName("CS"),
                                    GAName(mDoc, GBuffer("RGB"), GAObjectImp::kCreateInline));
    visitor->VisitInlineImage(&inlineImage);
    EXPECT_EQ(inlineImage.GetColorSpace(), rgb);
    EXPECT_FALSE(inlineImage.GetDictionary().HasKey(GName("CS")));

    GODocument document(mDoc, false);
    const GSharedObject<GOPage> page = document.GetPage(0);
    ASSERT_EQ(page->GetGroupColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    GOPageContent content(page.Get());
    visitor->EnterPageContent(&content);
    EXPECT_TRUE(page->GetGroupColorSpace()->IsEquivalent(*rgb));
}

// A form's group space is replaced on the form's own copy of a shared stream.
TEST_F(GOReplaceWithDefaultCSTest, FormGroupIsReplacedOnTheFormsOwnStream) {
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    const GADict dict(mDoc, GAObjectImp::kCreateDirect);
    dict.Put(GName("Subtype"), GAName(mDoc, GBuffer("Form"), GAObjectImp::kCreateDirect));
    const GADict group(mDoc, GAObjectImp::kCreateDirect);
    group.Put(GName("S"), GAName(mDoc, GBuffer("Transparency"), GAObjectImp::kCreateDirect));
    group.Put(GName("CS"), GAName(mDoc, GBuffer("DeviceRGB"), GAObjectImp::kCreateDirect));
    dict.Put(GName("Group"), group);
    const GAStream stream(mDoc, dict, GBuffer(), false, GTable<GAFilter>());
    auto* resource =
        dynamic_cast<GOFormResource*>(GOObjectFactory::Instance()->GetXObjectResource(stream));
    ASSERT_NE(resource, nullptr);
    GOForm form(resource);
    GOForm other(resource);
    visitor->EnterForm(&form);
    ASSERT_NE(form.GetGroupColorSpace(), nullptr);
    EXPECT_TRUE(form.GetGroupColorSpace()->IsEquivalent(*mResources->GetDefaultRGB()));
    EXPECT_EQ(other.GetGroupColorSpace()->GetType(), GOColorSpaceResource::kDeviceRGB);
    EXPECT_TRUE(GAName(GADict(stream.GetDict().Get(GName("Group"))).Get(GName("CS")))
                    .EqualsChars("DeviceRGB"));
}

TEST_F(GOReplaceWithDefaultCSTest, ColouredTilingPatternsAreLeftAlone) {
    // Its base is a space the visitor replaces everywhere else.
    GSharedObject<GOColorSpaceResource> held(
        new defaultspacefixture::ColoredTilingStandIn(mDoc, Device("DeviceRGB")));
    GOColorSpaceResource* pattern = held.Get();
    GOPath& path = Path(pattern, nullptr);
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    EXPECT_FALSE(visitor->RegisterReplacement(pattern));
    visitor->VisitPath(&path);
    EXPECT_EQ(path.GetFillColor().GetColorSpace(), pattern);
}

// A stencil mask's fill colour moves into the default space; a colour space that cannot be
// resolved makes the visit fail, and the failure reaches whoever runs the visitor instead of
// being swallowed by the walk.
TEST_F(GOReplaceWithDefaultCSTest, FailuresReachTheCaller) {
    const auto inlineImage = [&](const char* key, GAObject value) {
        auto image = std::make_unique<GOInlineImage>(mDoc);
        const GADict& dict = image->GetDictionary();
        dict.Put(GName("W"), GANumber(mDoc, 1, GAObjectImp::kCreateInline));
        dict.Put(GName("H"), GANumber(mDoc, 1, GAObjectImp::kCreateInline));
        dict.Put(GName("BPC"), GANumber(mDoc, 1, GAObjectImp::kCreateInline));
        dict.Put(GName(key), value);
        return image;
    };
    const std::unique_ptr<GOInlineImage> mask =
        inlineImage("IM", GABool(mDoc, true, GAObjectImp::kCreateInline));
    mask->SetStencilColor(GOColorSpec(Device("DeviceGray"), std::make_unique<GOTintValue>(1)));
    const std::unique_ptr<GOReplaceWithDefaultCS> visitor = Visitor();
    mask->Process(*visitor);
    EXPECT_EQ(mask->GetStencilColor().GetColorSpace(), mResources->GetDefaultGray());
    EXPECT_TRUE(mask->GetStencilColor().GetValue()->IsEqual(GOTintValue(1)));

    // A resource name, and no content whose resources could tell what it is.
    const std::unique_ptr<GOInlineImage> unnamed =
        inlineImage("CS", GAName(mDoc, GBuffer("CS9"), GAObjectImp::kCreateInline));
    try {
        unnamed->Process(*visitor);
        ADD_FAILURE() << "no failure";
    } catch (const GOSimpleException& e) {
        EXPECT_EQ(e.GetErrorId(), 1116001);
    }
}

} // namespace

} // namespace goreplacewithdefaultcstest
