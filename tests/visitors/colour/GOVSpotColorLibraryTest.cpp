// The spot-colour select's library mode through an action list's run list over a pikepdf file,
// against small colour libraries in the binary library format that the test writes itself:
// which spot colours belong to the chosen library and model, and how the alternate test
// (any, agreeing, disagreeing within the core's tolerance) picks among them.
#include "visitors/colour/GOVSelectSpotColor.h"

#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace govspotcolorlibrarytest {

struct LibraryColor {
    std::string name;
    int cmyk[4]; // whole percent; -1: none
    double lab[3];
    bool hasLab;
};

// A short string of the binary form: its byte length, then UTF-16 little-endian.
std::string ShortString(const std::string& ascii) {
    std::string out(1, char(ascii.size() * 2));
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Lab L* as whole part and hundredths; a* and b* as whole part (the floor) + 128 and hundredths.
void LabBytes(double value, int offset, std::string& out) {
    const int hundredths = int(value * 100 + (value < 0 ? -0.5 : 0.5));
    int whole = hundredths / 100;
    int rest = hundredths % 100;
    if (rest < 0) {
        whole -= 1;
        rest += 100;
    }
    out += char(whole + offset);
    out += char(rest);
}

// A version 2 library file: magic, version, count (big-endian), name, then the colours.
std::string LibraryFile(const std::string& name, const std::vector<LibraryColor>& colors) {
    std::string out = "OSVCLBIN";
    out += char(2);
    out += char(colors.size() >> 8);
    out += char(colors.size() & 0xff);
    out += ShortString(name);
    for (const LibraryColor& color : colors) {
        out += std::string(3, char(128));
        const bool cmyk = color.cmyk[0] >= 0;
        out += char((cmyk ? 1 : 0) | (color.hasLab ? 2 : 0));
        if (cmyk)
            for (int v : color.cmyk)
                out += char(v);
        if (color.hasLab) {
            LabBytes(color.lab[0], 0, out);
            LabBytes(color.lab[1], 128, out);
            LabBytes(color.lab[2], 128, out);
        }
        out += ShortString(color.name);
    }
    return out;
}

class SpotColorLibraryTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_spot_library_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
        mLibraries = std::make_unique<scratch::ScratchFolder>();
        const LibraryColor none = {"", {-1, 0, 0, 0}, {0, 0, 0}, false};
        LibraryColor gold = none, silver = none, rose = none, cyan = none, plum = none;
        gold = {"Gold", {0, 20, 80, 10}, {0, 0, 0}, false};
        silver = {"Silver", {0, 0, 0, 30}, {0, 0, 0}, false};
        rose = {"Rose", {-1, 0, 0, 0}, {60.25, 45.5, -12.34}, true};
        cyan = {"Cyan", {100, 0, 0, 0}, {0, 0, 0}, false};
        plum = {"Plum", {50, 50, 0, 0}, {0, 0, 0}, false};
        scratch::WriteFile(mLibraries->Path("test.oclbin"),
                           LibraryFile("Test Book", {gold, silver, rose, cyan}));
        scratch::WriteFile(mLibraries->Path("other.oclbin"), LibraryFile("Other Book", {plum}));
        mSavedFolder = GPathName(kGCColorLibraryFolderId);
        RegisterSpecialFolder(kGCColorLibraryFolderId, GPathName(mLibraries->Path().c_str()));
    }
    void TearDown() override {
        // Later tests find no library again.
        GCColorLibraries::GetProcessList().RemoveAll();
        RegisterSpecialFolder(kGCColorLibraryFolderId, mSavedFolder);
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

    std::unique_ptr<scratch::ScratchFolder> mLibraries;
    GPathName mSavedFolder;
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
