// The spot-colour select's library mode through an action list's run list over a pikepdf file,
// against small colour libraries in the binary library format that the test writes itself
// (ColorLibraryFile.h): which spot colours belong to the chosen library and model, and how the
// alternate test (any, agreeing, disagreeing within the core's tolerance) picks among them.
#include "visitors/colour/GOVSelectSpotColor.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/colour/ColorLibraryFile.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govspotcolorlibrarytest {

using colorlibraryfile::LibraryColor;

class SpotColorLibraryTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_library_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
        const LibraryColor none = {"", {-1, 0, 0, 0}, {0, 0, 0}, false};
        LibraryColor gold = none, silver = none, rose = none, cyan = none, plum = none;
        gold = {"Gold", {0, 20, 80, 10}, {0, 0, 0}, false};
        silver = {"Silver", {0, 0, 0, 30}, {0, 0, 0}, false};
        rose = {"Rose", {-1, 0, 0, 0}, {60.25, 45.5, -12.34}, true};
        cyan = {"Cyan", {100, 0, 0, 0}, {0, 0, 0}, false};
        plum = {"Plum", {50, 50, 0, 0}, {0, 0, 0}, false};
        mLibraries = std::make_unique<colorlibraryfile::LibraryFolderScope>(
            std::vector<std::pair<std::string, std::vector<LibraryColor>>>{
                {"Test Book", {gold, silver, rose, cyan}}, {"Other Book", {plum}}});
    }
    void TearDown() override {
        // Later tests find no library again.
        mLibraries.reset();
        RunListTest::TearDown();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }

    // Per page, whether the select alone in a run list left its one fill selected.
    std::vector<int> Selected(const GOVSelectSpotColor& select) {
        GODocument document(pikepdffixtures::PathOf(Folder()->Path("spotlib.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        std::vector<int> picks;
        for (const GSharedObject<GOPage>& page : pages) {
            GOContent* content = page->GetContent();
            picks.push_back(content && content->GetCount() > 0 && content->GetAt(0)->IsSelected());
        }
        return picks;
    }

    std::unique_ptr<colorlibraryfile::LibraryFolderScope> mLibraries;
};

TEST_F(SpotColorLibraryTest, TheLibraryAndTheAlternateTestPickTheSpotColours) {
    using Picks = std::vector<int>;
    const struct {
        const char* name;
        const char* library;
        int32_t model;
        int32_t alternate;
        Picks picks;
    } cases[] = {
        // Pages: Gold, Silver 0.01 off, Rose in Lab, Cyan, Plum, Gold over RGB, DeviceN with
        // Gold, Gold 1e-05 off, Gold 1e-04 off. Cyan is never a library colour.
        {"any alternate", "Test Book", 0, 0, {1, 1, 1, 0, 0, 1, 1, 1, 1}},
        {"agreeing", "Test Book", 0, 1, {1, 0, 1, 0, 0, 0, 1, 1, 0}},
        {"disagreeing", "Test Book", 0, 2, {0, 1, 0, 0, 0, 1, 0, 0, 1}},
        // The CMYK model keeps the colours with CMYK values, and only CMYK alternates fit.
        {"CMYK agreeing", "Test Book", 1, 1, {1, 0, 0, 0, 0, 0, 1, 1, 0}},
        {"CMYK any", "Test Book", 1, 0, {1, 1, 0, 0, 0, 0, 1, 1, 1}},
        {"Lab agreeing", "Test Book", 2, 1, {0, 0, 1, 0, 0, 0, 0, 0, 0}},
        {"other library", "Other Book", 0, 0, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVSelectSpotColor select(GString(""), GOVSelectSpotColor::kByLibrary, false);
        select.SetLibrary(GCLibraryColorName(GString(c.library), c.model), c.alternate);
        GString why;
        EXPECT_TRUE(select.Validate(why));
        EXPECT_EQ(Selected(select), c.picks);
    }
}

} // namespace govspotcolorlibrarytest
