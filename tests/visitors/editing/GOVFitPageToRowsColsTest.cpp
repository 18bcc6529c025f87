// The fit-to-rows-and-columns fix run as an action of a list over pages pikepdf wrote: the boxes
// of each page read back with qpdf against the boxes pikepdf wrote for the fitted page, and the
// page, its contents scaled into the new media box by the page-content transform of this family
// (which the fix makes by id), rendered like pikepdf's expected page.
#include "visitors/document/GOVChangeFitPageToRowsCols.h"
#include "visitors/editing/GOVEditingVisitors.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govfitpagetorowscolstest {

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

class FitPageToRowsColsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/document/make_fit_rows_cols_fixtures.py",
                                           sFolder);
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

    // Runs the fix over fit.pdf; the output is saved and checked by qpdf. The instances per page
    // go to mPageInstances.
    std::string RunOver(const GOVisitorBase& fix) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            GODocument document(pikepdffixtures::PathOf(mFolder + "/fit.pdf"));
            runlistfixture::Entries entries;
            runlistfixture::Expand({&fix}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            auto* run = runlistfixture::EntryOf<GOVChangeFitPageToRowsCols>(entries);
            EXPECT_NE(run, nullptr);
            if (run == nullptr)
                return out;
            mPageInstances = PageInstances(document, run->GetRecordConfiguration());
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        Output("qpdf --check '" + out + "' 2>&1");
        return out;
    }

    std::string EntriesOf(const std::string& file) {
        return Output(std::string(pikepdffixtures::kPython) +
                      " " QZV_SOURCE_DIR "/tests/visitors/document/page_entries_of.py '" + file +
                      "'");
    }

    std::vector<double> RenderDifference(const std::string& a, const std::string& b) {
        std::istringstream lines(Output(
            std::string(pikepdffixtures::kPython) +
            " " QZV_SOURCE_DIR "/tests/render_difference.py --threshold 25 --resolution 36 '" + a +
            "' '" + b + "'"));
        std::vector<double> shares;
        double share = 0;
        while (lines >> share)
            shares.push_back(share);
        return shares;
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    std::vector<int> mPageInstances;
};

// The grids of the fixture's description, set by key as an action list sets them: boxes as qpdf
// reads them equal those pikepdf wrote for the fitted pages, each changed page reports one
// instance, and every page renders like the expected one.
TEST_F(FitPageToRowsColsTest, PagesAreFittedToTheGridAndTheirContentsScaledIntoThem) {
    const struct {
        const char* what;
        bool columns;
        bool rows;
        double cell;
        double gap;
        const char* expected;
        std::vector<int> instances;
    } cases[] = {
        {"columns of 100 with a spacing of 10",
         true,
         false,
         100,
         10,
         "fit_columns_expected.pdf",
         {1, 0, 1, 0, 1, 1, 1, 1}},
        {"rows of 50", false, true, 50, 0, "fit_rows_expected.pdf", {1, 1, 1, 1, 1, 1, 1, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVChangeFitPageToRowsCols fix(false, false, 0, 0, 0, 0, GOPage::kMediaBox);
        Set(fix, "FitToColumns", c.columns);
        Set(fix, "FitToRows", c.rows);
        // The cells of the grid not fitted would change every page.
        Set(fix, c.columns ? "ColumnWidth" : "RowHeight", c.cell);
        Set(fix, c.columns ? "ColumnSpacing" : "RowSpacing", c.gap);
        Set(fix, c.columns ? "RowHeight" : "ColumnWidth", 7.0);
        fix.LoadSettings();
        const std::string out = RunOver(fix);
        const std::string expected = mFolder + "/" + c.expected;
        EXPECT_EQ(EntriesOf(out), EntriesOf(expected));
        EXPECT_EQ(mPageInstances, c.instances);
        const std::vector<double> shares = RenderDifference(out, expected);
        ASSERT_EQ(shares.size(), 8u);
        for (size_t page = 0; page < shares.size(); ++page)
            EXPECT_LT(shares[page], 0.001) << "page " << page + 1;
    }
}

// Tag 7 holds the tolerance, written and never read; a page-box type of another kind loads as 0.
TEST(FitPageToRowsColsUnitTest, EightTagsTheToleranceWrittenAndNeverRead) {
    GOVChangeFitPageToRowsCols fix(true, false, 100, 10, 50, 5, GOPage::kTrimBox);
    EXPECT_EQ(fix.GetID(), 3169);
    EXPECT_EQ(fix.GetFlags(), 0x4000u);
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    fix.WriteSettings(record);
    double tolerance = 0;
    EXPECT_TRUE(record.ReadDouble(7, tolerance));
    EXPECT_EQ(tolerance, 0.25);
    int32_t box = 0;
    EXPECT_TRUE(record.ReadLong(8, box));
    EXPECT_EQ(box, 4);
    record.WriteDouble(7, 3);
    GOVChangeFitPageToRowsCols read(false, true, 0, 0, 0, 0, GOPage::kMediaBox);
    ASSERT_TRUE(read.ReadSettings(record));
    GADoc other(GAMakeInMemoryDocument());
    const GOTaggedRecord again(GADict(other, GAObjectImp::kCreateIndirect), false, false);
    read.WriteSettings(again);
    for (int32_t tag : {1, 2, 3, 4, 5, 6, 8}) {
        GAObject a, b;
        record.Get(tag, a);
        again.Get(tag, b);
        EXPECT_TRUE(a.IsEquivalent(b)) << tag;
    }
    EXPECT_TRUE(again.ReadDouble(7, tolerance));
    EXPECT_EQ(tolerance, 0.25);
    Set(read, "PageBoxType", 4.0);
    read.LoadSettings();
    GADoc third(GAMakeInMemoryDocument());
    const GOTaggedRecord written(GADict(third, GAObjectImp::kCreateIndirect), false, false);
    read.WriteSettings(written);
    EXPECT_TRUE(written.ReadLong(8, box));
    EXPECT_EQ(box, 0);
}

} // namespace govfitpagetorowscolstest
