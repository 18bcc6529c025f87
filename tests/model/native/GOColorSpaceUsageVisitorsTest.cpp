#include "model/elements/GOPageContent.h"
#include "model/native/GOVGetDefaultAndDeviceColorspaceUsage.h"
#include "model/native/GOVSaveImageDefaultColorspace.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOXObjectResource.h"
#include "tests/model/content/ContentParserFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gocolorspaceusagevisitorstest {

class GOColorSpaceUsageVisitorsTest : public contentparserfixture::ContentParserFixture {
protected:
    // The nine flags after a run over the content: present, default type used, device used for
    // CMYK, RGB and Gray.
    std::array<bool, 9> Usage(bool* searchOpen = nullptr) {
        std::array<bool, 9> f{};
        GOVGetDefaultAndDeviceColorspaceUsage visitor(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5],
                                                      &f[6], &f[7], &f[8]);
        mContent->Process(visitor);
        if (searchOpen)
            *searchOpen = visitor.IsSearchOpen();
        return f;
    }
};

TEST_F(GOColorSpaceUsageVisitorsTest, FlagsPerFamily) {
    struct Case {
        const char* name;
        int32_t page;
        const char* content;
        std::array<bool, 9> flags;
    };
    constexpr bool T = true;
    constexpr bool F = false;
    // Paths offer their stroke colour as well, filled or not: the initial one is DeviceGray.
    const Case cases[] = {
        // Page 2: DefaultRGB ICCBased, DefaultCMYK DeviceCMYK, DefaultGray DeviceGray.
        {"RGB read as its ICCBased default",
         1,
         "1 0 0 rg 0 0 m 1 1 l f",
         {T, F, F, T, T, F, T, F, T}},
        {"a DeviceCMYK default never counts as its type",
         1,
         "0 0 0 1 k 0 0 m 1 1 l f",
         {T, F, T, T, F, F, T, F, T}},
        {"stroke colour after the fill colour",
         1,
         "0.5 G 1 0 0 rg 0 0 m 1 1 l B",
         {T, F, F, T, T, F, T, F, T}},
        // Page 1: DefaultRGB DeviceRGB, Sep over DeviceCMYK, CS1 ICCBased RGB.
        {"a Separation counts through its alternate",
         0,
         "/Sep cs 1 sc 0 0 m 1 1 l f",
         {F, F, T, T, F, F, F, F, T}},
        {"ICCBased without an ICCBased default",
         0,
         "/CS1 cs 0 0 m 1 1 l f",
         {F, F, F, T, F, F, F, F, T}},
        {"DeviceRGB under a DeviceRGB default",
         0,
         "1 0 0 rg 0 0 m 1 1 l f",
         {F, F, F, T, F, T, F, F, T}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parse(c.content, c.page), 0);
        EXPECT_EQ(Usage(), c.flags);
    }
}

// With an ICCBased DefaultRGB and only ICCBased RGB colours, the RGB family never has both its
// flags: the search stays open to the end of the content.
TEST_F(GOColorSpaceUsageVisitorsTest, SearchStaysOpenWhileAFamilyLacksAFlag) {
    ASSERT_EQ(Parse("1 0 0 rg 0 0 m 1 1 l f 0 1 0 RG 0 0 m 1 1 l S", 1), 0);
    bool open = false;
    const std::array<bool, 9> flags = Usage(&open);
    EXPECT_TRUE(flags[3] && flags[4] && !flags[5]);
    EXPECT_TRUE(open);
}

TEST_F(GOColorSpaceUsageVisitorsTest, DropDeviceDefaultsKeepsOtherSpaces) {
    ASSERT_EQ(Parse("", 1), 0);
    GOResourceManager& resources = *mPage->GetResources();
    GSharedObject<GOColorSpaceResource> cmyk(resources.GetDefaultCMYK());
    GSharedObject<GOColorSpaceResource> rgb(resources.GetDefaultRGB());
    GSharedObject<GOColorSpaceResource> gray(resources.GetDefaultGray());
    ASSERT_FALSE(cmyk.IsNull() || rgb.IsNull() || gray.IsNull());
    GOVGetDefaultAndDeviceColorspaceUsage::DropDeviceDefaults(cmyk, rgb, gray);
    EXPECT_TRUE(cmyk.IsNull());
    EXPECT_TRUE(gray.IsNull());
    ASSERT_FALSE(rgb.IsNull());
    EXPECT_EQ(rgb->GetType(), GOColorSpaceResource::kICCBased);
    // A DeviceGray default where DeviceRGB is expected is no device default of that family.
    GSharedObject<GOColorSpaceResource> none;
    GSharedObject<GOColorSpaceResource> misplaced(resources.GetDefaultRGB());
    GSharedObject<GOColorSpaceResource> grayAsCMYK(
        mDoc->GetPage(1)->GetResources()->GetDefaultGray());
    GOVGetDefaultAndDeviceColorspaceUsage::DropDeviceDefaults(grayAsCMYK, none, misplaced);
    EXPECT_FALSE(grayAsCMYK.IsNull());
    EXPECT_FALSE(misplaced.IsNull());
}

// Two images drawing one image XObject whose colour space a default replaced: with the
// family's setting on, both paint in the XObject's own space again; with it off, or with every
// setting off, nothing changes.
TEST_F(GOColorSpaceUsageVisitorsTest, ImagesGetTheirColourSpaceBack) {
    struct Case {
        bool cmyk;
        bool rgb;
        bool gray;
        bool restored;
    };
    const Case cases[] = {
        {false, true, false, true},
        {true, true, true, true},
        {true, false, true, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cmyk << c.rgb << c.gray);
        ASSERT_EQ(Parse(""), 0);
        GOResourceManager& resources = *mPage->GetResources();
        GOColorSpaceResource* icc = resources.GetColorSpace(GBuffer("CS1"), true, true);
        GOImage* images[2];
        for (GOImage*& image : images) {
            std::unique_ptr<GOXObject> element = resources.CreateXObjectElement(GBuffer("Im1"));
            image = dynamic_cast<GOImage*>(element.get());
            ASSERT_NE(image, nullptr);
            element.release();
            mContent->Append(std::unique_ptr<GOContentObject>(image));
            image->SetDefaultColorSpace(icc);
        }
        ASSERT_EQ(images[0]->GetResource(), images[1]->GetResource());
        GOVSaveImageDefaultColorspace visitor(c.cmyk, c.rgb, c.gray);
        mContent->Process(visitor);
        for (GOImage* image : images) {
            EXPECT_EQ(image->GetColorSpace()->GetType(), c.restored
                                                             ? GOColorSpaceResource::kDeviceRGB
                                                             : GOColorSpaceResource::kICCBased);
        }
        EXPECT_EQ(images[0]->GetResource(), images[1]->GetResource());
    }
}

} // namespace gocolorspaceusagevisitorstest
