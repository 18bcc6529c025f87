// The page-box change keeps the content in place at the anchor of its transform type, or shrinks
// it into the new box, through the page-content transforms of this family, which the library
// makes by id. The saved page renders like the input drawn moved or scaled by pikepdf.
#include "visitors/document/GOVChangePageBox.h"
#include "visitors/editing/GOVEditingVisitors.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxcontenttest {

std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

class PageBoxContentTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures(
                "tests/visitors/document/make_page_box_change_fixtures.py", sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        GOVInstallEditingVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        RunListTest::SetUp();
    }
    void TearDown() override {
        RunListTest::TearDown();
        GOVLibraryShutdown();
        GOVRemoveEditingVisitors();
    }

    std::string Fixture(const char* name) const { return mFolder + "/" + name; }

    // Saves the result of the fix over move.pdf, checked by qpdf.
    std::string RunAndSave(const GOVChangePageBox& fix) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        GODocument document(pikepdffixtures::PathOf(Fixture("move.pdf")));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&fix}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
        Output("qpdf --check '" + out + "' 2>&1");
        return out;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
};

// move.pdf: [0 0 600 800]. Grown to [0 0 700 900] and kept at the lower-left corner the content
// stays (grown-expected.pdf); kept centred it moves by (50, 50) (moved-expected.pdf); kept at
// the upper-right corner by (100, 100) (cornered-expected.pdf). Shrunk to [0 0 300 400] it is
// scaled by a half (shrunk-expected.pdf).
TEST_F(PageBoxContentTest, ContentKeepsItsPlaceAtTheAnchorOrShrinksIntoTheBox) {
    const struct {
        int32_t transform;
        double right, top;
        const char* expected;
    } cases[] = {
        {4, 700, 900, "grown-expected.pdf"},    {1, 700, 900, "moved-expected.pdf"},
        {3, 700, 900, "cornered-expected.pdf"}, {6, 300, 400, "shrunk-expected.pdf"},
        {0, 700, 900, "grown-expected.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.transform);
        GOVChangePageBox fix(GOPage::kMediaBox, GRectBase<double>(0, 0, c.right, c.top),
                             c.transform, false, 0.1, true, false, true, false);
        fix.LoadSettings();
        const std::string out = RunAndSave(fix);
        std::istringstream shares(Output(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/render_difference.py --threshold 25 --resolution 18 '" +
            Fixture(c.expected) + "' '" + out + "'"));
        double share = 1;
        ASSERT_TRUE(bool(shares >> share));
        EXPECT_LT(share, 0.01);
    }
}

} // namespace govpageboxcontenttest
