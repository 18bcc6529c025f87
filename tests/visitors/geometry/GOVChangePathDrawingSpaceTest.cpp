// Line weights normalised as an action of a list: a stroked line drawn in a stretched space
// renders as the page pikepdf wrote with its points mapped and the one width the rule gives,
// and pikepdf reads that width back; lines in a similar space and filled paths stay.
#include "visitors/geometry/GOVChangePathDrawingSpace.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangepathdrawingspacetest {

using runlistfixture::Entries;

// The first call writes the files and later ones reuse the folder. A failure in here ends only
// this function, which is why SetUp wraps the call.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_line_weight_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Judges results mainly by rendering: a saved page is compared as an image with a page of another
// file, so the test does not depend on how the path operators were rewritten.
class PathDrawingSpaceTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    // Answers the share of pixels the script finds different between two pages, both rendered at
    // 72 dpi; page numbers count from 1. Empty output leaves the 1 set below, which means that
    // everything differs.
    double RenderDifference(const std::string& a, int pageA, const std::string& b, int pageB) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/geometry/compare_renders.py '" +
                                               a + "' " + std::to_string(pageA) + " 72 '" + b +
                                               "' " + std::to_string(pageB) + " 72 2>&1",
                                           &output),
                  0)
            << output;
        std::istringstream words(output);
        double off = 1;
        words >> off;
        return off;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
};

TEST_F(PathDrawingSpaceTest, AStretchedStrokeGetsItsPointsMappedAndOneWidth) {
    const std::string in = mFolder + "/weights.pdf";
    const std::string out = mOut.Path() + "/out.pdf";
    std::vector<int> instances;
    {
        // The block ends the document's life before qpdf and the renderer read the saved file.
        GODocument document(pikepdffixtures::PathOf(in));
        GOVChangePathDrawingSpace fix;
        Entries entries;
        runlistfixture::Expand({&fix}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        // Gives one count per page, in page order, from the configuration of the last expanded
        // entry.
        instances = PageInstances(document, entries.back()->GetRecordConfiguration());
        // Commit, release, save: the changed paths have to be in the page content before the file
        // is written.
        for (const GSharedObject<GOPage>& page : pages)
            page->CommitContent(true);
        pages.clear();
        document.SetSavePath(pikepdffixtures::PathOf(out));
        document.Save(nullptr);
    }
    std::string check;
    EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
    // Only the stroke in the stretched space changes.
    EXPECT_EQ(instances, (std::vector<int>{1, 0, 0}));
    // The two comparisons belong together. The first shows that the page looks as expected, the
    // second that it no longer looks like the input, so an action that did nothing could not pass.
    EXPECT_LE(RenderDifference(out, 1, mFolder + "/weights-expected.pdf", 1), 0.01);
    EXPECT_GT(RenderDifference(out, 1, in, 1), 0.01);
    // Pages the action leaves alone get no tolerance at all.
    for (int page : {2, 3})
        EXPECT_LE(RenderDifference(out, page, in, page), 0.0) << page;
    // The width as pikepdf reads the first page's operators: 20 |(2, 1)| / sqrt(2).
    std::string widths;
    // The script is in double quotes for the shell and the path inside it in single quotes, the
    // reverse of the usual order here. It prints the operand of every w operator on the first
    // page.
    ASSERT_EQ(shellcommand::RunCommand(
                  std::string(pikepdffixtures::kPython) +
                      " -c \"import pikepdf; p = pikepdf.open('" + out +
                      "'); print(' '.join(str(float(o[0])) for o, op in "
                      "pikepdf.parse_content_stream(p.pages[0]) if str(op) == 'w'))\"",
                  &widths),
              0)
        << widths;
    std::istringstream words(widths);
    double width = 0;
    // Only the first width is read; a page without any w operator fails here.
    ASSERT_TRUE(words >> width) << widths;
    // The vector (2, 1) has the length 2.2361, so the width is 20 * 2.2361 / 1.4142, about 31.623.
    EXPECT_NEAR(width, 20 * std::sqrt(5.0) / std::sqrt(2.0), 1e-3);
}

} // namespace govchangepathdrawingspacetest
