// The page-to-bitmap fix set to 150 ppi through its pane in the action-list editor, saved, run
// over a corpus page: pdfimages -list shows the page as images of 150 ppi whose width is the
// page's at that resolution (pdfinfo's page size).
#include "tests/ui/actionlisteditor/LibraryPaneEditorTest.h"

#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/fontsimages/GOVFontsImagesVisitors.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace gmvrenderpagepaneruntest {

// Carries one setting from a pane widget through to a written PDF and has outside tools measure
// the result. The suite set-up registers the fix's family, the test gets a configured action back
// from the editor, Run applies it to an input and writes a second file, and Shell returns what the
// tools print about that file. The expected image width comes from the written file's own page
// size, so no pixel count is fixed here.
class GmvRenderPagePaneRunTest : public windowtest::LibraryPaneEditorTest {
public:
    static void SetUpTestSuite() {
        // Must precede the base set-up, which registers the families installed by then; the
        // tear-down undoes the two in reverse.
        GOVInstallFontsImagesVisitors();
        windowtest::LibraryPaneEditorTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        windowtest::LibraryPaneEditorTest::TearDownTestSuite();
        GOVRemoveFontsImagesVisitors();
    }

protected:
    static std::string Shell(const std::string& command) {
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(command + " 2>&1", &output), 0) << command << output;
        return output;
    }

    // Runs the fix through a run list over the file, the document's leave included, and saves.
    static void Run(const GOVisitorBase& fix, const std::string& input, const std::string& output) {
        std::unique_ptr<GOVisitorBase> configured(fix.Clone());
        runlistfixture::Entries entries;
        runlistfixture::Expand({configured.get()}, entries);
        GrReportDatabase database;
        GrReportDatabaseScope scope;
        GrReportDatabase::Push(&database, scope);
        {
            // The inner block destroys the document while the database is still pushed, so what
            // its leave reports still has a target.
            GODocument document(pikepdffixtures::PathOf(input));
            std::vector<GSharedObject<GOPage>> pages;
            runlistfixture::RunOverPages(entries, document, pages);
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            // Every page is committed first, then the page references are dropped before the save.
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(output));
            document.Save(nullptr);
        }
        scope.End();
    }
};

TEST_F(GmvRenderPagePaneRunTest, RenderPageAt150PpiGivesImagesOfThePageAt150Ppi) {
    QZV_NEED_TOOLS("pdfimages", "pdfinfo");
    const std::string input = QZV_CORPUS_DIR "/pdfjs/issue11931.pdf";
    if (!std::ifstream(input).good())
        GTEST_SKIP() << "no corpus file " << input;
    const auto fix = AddConfigureAndReopen(4744, "GMOvChangeRenderPage", [](GMOvVisitorPane* pane) {
        auto* resolution = pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("RenderPPI"));
        ASSERT_NE(resolution, nullptr);
        resolution->setText(QStringLiteral("150"));
    });
    ASSERT_NE(fix, nullptr);
    const std::string output = mFolder.Path("rendered.pdf");
    Run(*fix, input, output);

    // "Page    1 size: 612 x 792 pts (letter)".
    std::istringstream info(Shell("pdfinfo -f 1 -l 1 '" + output + "'"));
    double width = 0;
    // The prefix is 15 characters long, so the rest starts at " 612 x 792" and the extraction
    // stops after 612. Without a matching line the width stays 0 and the assertion below fails.
    for (std::string line; std::getline(info, line);)
        if (line.rfind("Page    1 size:", 0) == 0)
            std::istringstream(line.substr(15)) >> width;
    ASSERT_GT(width, 0);
    std::istringstream listed(Shell("pdfimages -f 1 -l 1 -list '" + output + "'"));
    std::string line;
    // Skips the column titles and the dashed rule below them.
    std::getline(listed, line);
    std::getline(listed, line);
    int images = 0;
    while (std::getline(listed, line)) {
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string word; fields >> word;)
            row.push_back(word);
        // Columns 12 and 13 hold the x and y ppi, so a row needs 14 words; soft masks have another
        // type in column 2.
        if (row.size() < 14 || row[2] != "image")
            continue;
        ++images;
        SCOPED_TRACE(line);
        EXPECT_EQ(row[12], "150");
        EXPECT_EQ(row[13], "150");
        // A point is 1/72 inch: 612 points give 1275 pixels, with one pixel allowed for rounding.
        EXPECT_NEAR(std::stod(row[3]), width * 150.0 / 72.0, 1.0);
    }
    // With no image rows the loop would check nothing and pass.
    EXPECT_GE(images, 1);
}

} // namespace gmvrenderpagepaneruntest
