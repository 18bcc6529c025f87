// Pages split in half as an action of a list: the boxes qpdf reads from the saved file, worked
// by hand, the halves pdftoppm renders against crops of the input page, the copy without
// annotations and the halves marked as last added.
#include "visitors/geometry/GOVChangeSplitPagesInHalf.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVSetLastAddedPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangesplitpagesinhalftest {

using runlistfixture::Entries;
using PageEntries = std::map<int, std::map<std::string, std::vector<double>>>;
using Box = std::vector<double>;

void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_split_fixtures.py", sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

std::string SplitPython(const std::string& script, const std::string& arguments) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR "/" + script + " " + arguments +
                                           " 2>&1",
                                       &output),
              0)
        << output;
    return output;
}

PageEntries SplitEntriesOf(const std::string& file) {
    std::istringstream lines(
        SplitPython("tests/visitors/document/page_entries_of.py", "'" + file + "'"));
    PageEntries entries;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int page = 0;
        std::string key;
        if (!(words >> page >> key))
            continue;
        Box& values = entries[page][key];
        double value = 0;
        while (words >> value)
            values.push_back(value);
    }
    return entries;
}

void ExpectSplitBox(const std::map<std::string, Box>& page, const char* key, const Box& expected) {
    SCOPED_TRACE(key);
    ASSERT_EQ(page.count(key), 1u);
    const Box& got = page.at(key);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "value " << i;
}

class SplitPagesInHalfTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string In(const char* name) const { return mFolder + "/" + name; }

    // Runs the expansion over the file as a run does, each entry over the pages the document
    // has when the entry starts, and saves the result. The instances of the vertical and the
    // horizontal findings per page, and the last-added mark of each page, come back.
    std::string RunAndSave(const GOVChangeSplitPagesInHalf& split, const char* fixture,
                           std::vector<int>& vertical, std::vector<int>& horizontal,
                           std::string& marks) {
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            GODocument document(pikepdffixtures::PathOf(In(fixture)));
            Entries entries;
            runlistfixture::Expand({&split}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            finding::ContextScope scope;
            scope.Add(GOContextStack::SetCurrentDocument(&document));
            std::vector<GSharedObject<GOPage>> pages;
            for (const auto& entry : entries) {
                pages.clear();
                for (int32_t i = 0; i < document.GetPageCount(); ++i)
                    pages.push_back(document.GetPage(i));
                runlistfixture::RunEntry(*entry, document, pages);
            }
            const auto* run = runlistfixture::EntryOf<GOVChangeSplitPagesInHalf>(entries);
            EXPECT_NE(run, nullptr);
            if (run) {
                vertical = PageInstances(document, run->GetVerticalRecord());
                horizontal = PageInstances(document, run->GetHorizontalRecord());
            }
            marks.clear();
            for (const GSharedObject<GOPage>& page : pages)
                marks += (page->GetUserFlags() & GOVSetLastAdded::kLastAddedFlag) ? "1" : "0";
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        std::string check;
        EXPECT_EQ(shellcommand::RunCommand("qpdf --check '" + out + "' 2>&1", &check), 0) << check;
        return out;
    }

    // At most 1 % of the pixels off by more than 24 of 255: the page of the output against the
    // area of the input page pdftoppm cuts out at 72 dpi.
    void ExpectHalfRendersAsCrop(const std::string& out, int page, const char* in, int inPage,
                                 int x, int y, int w, int h) {
        std::istringstream words(SplitPython("tests/visitors/geometry/compare_renders.py",
                                             "'" + out + "' " + std::to_string(page) + " 72 '" +
                                                 In(in) + "' " + std::to_string(inPage) + " 72 " +
                                                 std::to_string(x) + " " + std::to_string(y) + " " +
                                                 std::to_string(w) + " " + std::to_string(h)));
        double off = 1;
        words >> off;
        EXPECT_LE(off, 0.01) << words.str();
    }

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
};

// split.pdf: two 400 x 200 pages, trim box 9 10 391 190, bleed box 4 5 396 195; the first with
// an annotation. Cut vertically on the trim box at x = 200, each half keeps the 9 points of
// media beyond the trim box and the 5 of bleed on the cut side too.
TEST_F(SplitPagesInHalfTest, AVerticalCutGivesLeftAndRightHalvesWithMirroredMargins) {
    GOVChangeSplitPagesInHalf split;
    std::vector<int> vertical, horizontal;
    std::string marks;
    const std::string out = RunAndSave(split, "split.pdf", vertical, horizontal, marks);
    EXPECT_EQ(vertical, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(horizontal, (std::vector<int>{0, 0, 0, 0}));
    // The split pages and their copies are the last added pages.
    EXPECT_EQ(marks, "1111");
    const PageEntries after = SplitEntriesOf(out);
    ASSERT_EQ(after.size(), 4u);
    for (int left : {1, 3}) {
        SCOPED_TRACE(left);
        ExpectSplitBox(after.at(left), "/MediaBox", {0, 0, 209, 200});
        ExpectSplitBox(after.at(left), "/TrimBox", {9, 10, 200, 190});
        ExpectSplitBox(after.at(left), "/BleedBox", {4, 5, 205, 195});
        ExpectSplitBox(after.at(left + 1), "/MediaBox", {191, 0, 400, 200});
        ExpectSplitBox(after.at(left + 1), "/TrimBox", {200, 10, 391, 190});
        ExpectSplitBox(after.at(left + 1), "/BleedBox", {195, 5, 396, 195});
        ExpectHalfRendersAsCrop(out, left, "split.pdf", left == 1 ? 1 : 2, 0, 0, 209, 200);
        ExpectHalfRendersAsCrop(out, left + 1, "split.pdf", left == 1 ? 1 : 2, 191, 0, 209, 200);
    }
    // The copy of the first page has no annotations; the page itself keeps its own.
    std::string annots;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " -c \"import pikepdf; p = pikepdf.open('" + out +
                                           "'); print([len(q.obj.get('/Annots', [])) for q in "
                                           "p.pages])\"",
                                       &annots),
              0);
    EXPECT_EQ(annots, "[1, 0, 0, 0]\n");
}

// turned.pdf: the pages of split.pdf turned by 180 and by 90.
TEST_F(SplitPagesInHalfTest, TheRotationDecidesTheCutAndWhichHalfComesFirst) {
    GOVChangeSplitPagesInHalf split;
    std::vector<int> vertical, horizontal;
    std::string marks;
    const std::string out = RunAndSave(split, "turned.pdf", vertical, horizontal, marks);
    // The cut asked for is vertical on both pages, as they are displayed.
    EXPECT_EQ(vertical, (std::vector<int>{1, 1, 1, 1}));
    const PageEntries after = SplitEntriesOf(out);
    ASSERT_EQ(after.size(), 4u);
    // Turned by 180: the copy holds the left half of the stored page.
    ExpectSplitBox(after.at(1), "/MediaBox", {191, 0, 400, 200});
    ExpectSplitBox(after.at(2), "/MediaBox", {0, 0, 209, 200});
    // Turned by 90: the cut is horizontal in page space at y = 100, the copy holding the top.
    ExpectSplitBox(after.at(3), "/MediaBox", {0, 0, 400, 110});
    ExpectSplitBox(after.at(3), "/TrimBox", {9, 10, 391, 100});
    ExpectSplitBox(after.at(3), "/BleedBox", {4, 5, 396, 105});
    ExpectSplitBox(after.at(4), "/MediaBox", {0, 90, 400, 200});
    ExpectSplitBox(after.at(4), "/TrimBox", {9, 100, 391, 190});
    ExpectSplitBox(after.at(4), "/BleedBox", {4, 95, 396, 195});
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(after.at(page).at("/Rotate"), (Box{page <= 2 ? 180.0 : 90.0})) << page;
}

TEST_F(SplitPagesInHalfTest, ByOrientationAPortraitBoxIsCutHorizontally) {
    GOVChangeSplitPagesInHalf split;
    split.SetSetting(GBuffer("SplitDirection"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    split.LoadSettings();
    std::vector<int> vertical, horizontal;
    std::string marks;
    const std::string out = RunAndSave(split, "portrait.pdf", vertical, horizontal, marks);
    EXPECT_EQ(vertical, (std::vector<int>{0, 0}));
    EXPECT_EQ(horizontal, (std::vector<int>{1, 1}));
    const PageEntries after = SplitEntriesOf(out);
    ASSERT_EQ(after.size(), 2u);
    // 200 x 400, trim box 10 9 190 391: the page keeps the top half, its copy the bottom one.
    ExpectSplitBox(after.at(1), "/MediaBox", {0, 191, 200, 400});
    ExpectSplitBox(after.at(2), "/MediaBox", {0, 0, 200, 209});
    ExpectHalfRendersAsCrop(out, 1, "portrait.pdf", 1, 0, 0, 200, 209);
    ExpectHalfRendersAsCrop(out, 2, "portrait.pdf", 1, 0, 191, 200, 209);
}

TEST_F(SplitPagesInHalfTest, TheRecordKeepsDirectionAndBoxAndTheExpansionSharesOneSet) {
    GOVChangeSplitPagesInHalf split;
    split.SetSetting(
        GBuffer("PageBoxType"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kBleedBox)));
    // A direction of another value type reads as 0.
    split.SetSetting(GBuffer("SplitDirection"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(1.0)));
    split.LoadSettings();
    EXPECT_EQ(split.GetSplitDirection(), 0);
    EXPECT_EQ(split.GetPageBoxType(), GOPage::kBleedBox);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    split.WriteSettings(record);
    int32_t direction = -1, box = -1;
    ASSERT_TRUE(record.ReadLong(1, direction));
    ASSERT_TRUE(record.ReadLong(2, box));
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(box, GOPage::kBleedBox);
    GOVChangeSplitPagesInHalf read;
    ASSERT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetSplitDirection(), 0);
    EXPECT_EQ(read.GetPageBoxType(), GOPage::kBleedBox);
    GString name;
    read.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), "Split pages in half");

    Entries entries;
    runlistfixture::Expand({&split}, entries);
    // Behind the leading select-all: select all, clear the marks, drop the selection, the
    // split and the marking of its pages.
    ASSERT_EQ(entries.size(), 6u);
    const auto* clone = dynamic_cast<GOVChangeSplitPagesInHalf*>(entries[4].get());
    const auto* mark = dynamic_cast<GOVSetLastAddedPages*>(entries[5].get());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(clone->GetProducedPages().get(), mark->GetPages().get());
    EXPECT_NE(clone->GetProducedPages().get(), split.GetProducedPages().get());
}

} // namespace govchangesplitpagesinhalftest
