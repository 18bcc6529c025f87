// The visitor library's start starts the rendering module and fills its slot with the gatherer
// of the spaces a rendering's inks come from; the gatherer over the colour-information fixtures
// (written by pikepdf, tests/visitors/services/make_color_info_fixtures.py): every level, the
// group spaces, no annotations.

#include "visitors/library/GOVRenderSpaceGatherer.h"

#include "graphics/render/GprModule.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/services/ColorInfoTestSupport.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govrenderspacegatherertest {

using Texts = std::vector<std::string>;

TEST(GOVRenderSpaceGathererTest, TheLibrarysStartFillsTheRenderingSlot) {
    const int32_t before = GprGetStartCount();
    ASSERT_TRUE(GOVLibraryStartup());
    EXPECT_EQ(GprGetStartCount(), before + 1);
    EXPECT_EQ(GprGetSpaceGatherer(), &GOVGatherRenderSpaces);
    GOVLibraryShutdown();
    EXPECT_EQ(GprGetStartCount(), before);
}

TEST(GOVRenderSpaceGathererTest, PagesGiveTheSpacesOfEveryLevelWithoutAnnotations) {
    std::unique_ptr<scratch::ScratchFolder> folder;
    ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
        "tests/visitors/services/make_color_info_fixtures.py", folder));
    ASSERT_TRUE(GOVLibraryStartup());
    const struct {
        const char* file;
        Texts spaces;
    } kCases[] = {
        {"forms.pdf", {"CalGray", "DeviceCMYK", "DeviceGray", "DeviceRGB"}},
        {"annotations.pdf", {"DeviceRGB"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        GODocument doc(pikepdffixtures::PathOf(folder->Path(c.file)));
        const colorinfotest::ContextScope scope{GOContextStack::SetCurrentDocument(&doc)};
        const GSharedObject<GOPage> page = doc.GetPage(0);
        GTable<GSharedObject<GOColorSpaceResource>> spaces;
        GprGatherSpaces(page.Get(), nullptr, spaces);
        Texts found;
        for (int32_t i = 0; i < spaces.GetCount(); ++i)
            found.push_back(colorinfotest::DescribeSpace(*spaces[i]));
        EXPECT_EQ(colorinfotest::Sorted(found), c.spaces);
    }
    GOVLibraryShutdown();
}

} // namespace govrenderspacegatherertest
