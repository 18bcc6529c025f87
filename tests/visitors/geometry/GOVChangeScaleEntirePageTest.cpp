// Pages scaled to a target size as an action of a list: the boxes qpdf reads from the saved
// file, worked by hand, and the pages pdftoppm renders against the input rendered at the scaled
// resolution or against files pikepdf wrote with the expected cm.
#include "visitors/geometry/GOVChangeScaleEntirePage.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govchangescaleentirepagetest {

using runlistfixture::Entries;
using PageEntries = std::map<int, std::map<std::string, std::vector<double>>>;
using Box = std::vector<double>;

// Makes the input files once per test binary; the static pointer keeps the folder alive between
// tests, so no test may write into it.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/geometry/make_scale_fixtures.py", sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Runs a script of the source tree and answers what it printed, error output included. The
// arguments go to the shell as they are, so callers put file paths in quotes themselves. A failing
// script is reported but does not stop the caller.
std::string Python(const std::string& script, const std::string& arguments) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " " QZV_SOURCE_DIR "/" + script + " " + arguments +
                                           " 2>&1",
                                       &output),
              0)
        << output;
    return output;
}

// Reads the script's lines of page number, key and numbers into a map by page, counted from 1, and
// then by key such as /MediaBox.
PageEntries EntriesOf(const std::string& file) {
    std::istringstream lines(
        Python("tests/visitors/document/page_entries_of.py", "'" + file + "'"));
    PageEntries entries;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int page = 0;
        std::string key;
        // A line that does not begin with a page number and a key is passed over.
        if (!(words >> page >> key))
            continue;
        // The entry is made even when no number follows, so a key without numbers is present with
        // an empty list. Reading stops at the first word that is not a number.
        Box& values = entries[page][key];
        double value = 0;
        while (words >> value)
            values.push_back(value);
    }
    return entries;
}

// A wrong count ends only this function, before the loop could index past the shorter list; the
// calling test goes on with its next check.
void ExpectBox(const Box& got, const Box& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "value " << i;
}

// At most 1 % of the pixels may differ by more than 24 of 255 in some channel.
void ExpectSameRender(const std::string& a, int pageA, int dpiA, const std::string& b, int pageB,
                      int dpiB) {
    // Each side has its own resolution, so a scaled page can be compared with its unscaled source.
    // A page of 200 at 72 dpi and one of 100 at 144 dpi both give 200 pixels.
    std::istringstream words(Python("tests/visitors/geometry/compare_renders.py",
                                    "'" + a + "' " + std::to_string(pageA) + " " +
                                        std::to_string(dpiA) + " '" + b + "' " +
                                        std::to_string(pageB) + " " + std::to_string(dpiB)));
    double off = 1;
    words >> off;
    // The whole script output goes with the failure, not only the number read from it.
    EXPECT_LE(off, 0.01) << words.str();
}

// Publishes one setting on the action. The value's type follows from the argument, so a length has
// to be written 200.0 and not 200 to be stored as a double. The tests call LoadSettings after the
// last Set, before they run, validate or store the action.
template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

// Runs a configured action over the one input file and keeps what the tests look at afterwards:
// the saved file's path, the findings per page and the configuration they were reported under.
class ScaleEntirePageTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string In(const char* name) const { return mFolder + "/" + name; }

    // Runs the action over scale.pdf and saves the result; answers its path.
    std::string RunAndSave(const GOVisitorBase& action, std::vector<int>& instances) {
        // The running number gives each run its own file, since one test saves once per case.
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            GODocument document(pikepdffixtures::PathOf(In("scale.pdf")));
            Entries entries;
            runlistfixture::Expand({&action}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // One count per page, taken while the document still exists.
            instances = PageInstances(document, entries.back()->GetRecordConfiguration());
            mLastConfiguration = entries.back()->GetRecordConfiguration();
            // The scaled content is committed page by page and the handles are dropped before the
            // save, so the file holds the new content along with the new boxes.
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

    std::string mFolder;
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    // Not owned. Null until RunAndSave has run, and replaced by each further run.
    GrRecordConfiguration* mLastConfiguration = nullptr;
};

// scale.pdf: 1 a square of 100; 2 200 x 100 turned by 90, shown 100 x 200 (a stored point
// (x, y) shows at (y, 200 - x)); 3 a crop box of no width; 4 a square with trim box 10 inside
// and bleed box 5 inside.
TEST_F(ScaleEntirePageTest, BoxesAndContentTakeTheFactorsOfTheModes) {
    // Names a page of the result and a page of a fixture file, with the resolutions at which the
    // two should look the same.
    struct Render {
        int page;
        int dpi;
        const char* expected;
        int expectedPage;
        int expectedDpi;
    };
    struct Case {
        const char* what;
        double width, height;
        // Mode 0 takes the target size, 1 the percentage, and 2 follows the other dimension in
        // proportion.
        int32_t widthMode, heightMode;
        double widthPercent;
        bool boxesNonProportional, contentNonProportional;
        // One number per page: 1 where the action changed the page, 0 where it left it.
        std::vector<int> instances;
        // Per page, the expected media, trim and bleed boxes; pages not named keep theirs.
        std::map<int, std::vector<Box>> boxes;
        std::vector<Render> renders;
    };
    // Proportional scaling takes the smaller factor. For 200 x 200 the square gets 2, while the
    // turned page, shown 100 x 200, has 2 and 1 to choose from and so stays. Targets refer to the
    // page as shown: at 200 x 100 the turned page is stored 100 wide and 200 high, from x 100 to
    // 200. With separate factors 2 and 1 the trim box from 10 to 90 becomes 20 to 180 across and
    // stays 10 to 90 upwards. Page 3 has no width to scale and is never counted.
    const Case cases[] = {
        {"200 x 200: the square pages double, the turned one already fits one side",
         200,
         200,
         0,
         0,
         100,
         false,
         false,
         {1, 0, 0, 1},
         {{1, {{0, 0, 200, 200}}}, {4, {{0, 0, 200, 200}, {20, 20, 180, 180}, {10, 10, 190, 190}}}},
         {{1, 72, "scale.pdf", 1, 144}, {4, 72, "scale.pdf", 4, 144}}},
        {"half the width, the height following",
         0,
         0,
         1,
         2,
         50,
         false,
         false,
         {1, 1, 0, 1},
         // The turned page keeps its displayed lower-left corner, stored (200, 0).
         {{1, {{0, 0, 50, 50}}},
          {2, {{100, 0, 200, 50}}},
          {4, {{0, 0, 50, 50}, {5, 5, 45, 45}, {2.5, 2.5, 47.5, 47.5}}}},
         {{1, 144, "scale.pdf", 1, 72},
          {2, 144, "scale.pdf", 2, 72},
          {4, 144, "scale.pdf", 4, 72}}},
        {"boxes to 200 x 100, the content by the smaller factor and centred",
         200,
         100,
         0,
         0,
         100,
         true,
         false,
         {1, 1, 0, 1},
         {{1, {{0, 0, 200, 100}}},
          {2, {{100, 0, 200, 200}}},
          {4, {{0, 0, 200, 100}, {20, 10, 180, 90}, {10, 5, 190, 95}}}},
         {{1, 72, "square-centred.pdf", 1, 72}}},
        {"boxes and content to 200 x 100",
         200,
         100,
         0,
         0,
         100,
         true,
         true,
         {1, 1, 0, 1},
         {{1, {{0, 0, 200, 100}}},
          {2, {{100, 0, 200, 200}}},
          {4, {{0, 0, 200, 100}, {20, 10, 180, 90}, {10, 5, 190, 95}}}},
         {{1, 72, "square-stretched.pdf", 1, 72}}},
        {"a page already of the size is left alone",
         100,
         100,
         0,
         0,
         100,
         false,
         false,
         {0, 1, 0, 0},
         // The turned page shows 100 x 200: halved.
         {{2, {{100, 0, 200, 50}}}},
         {{2, 144, "scale.pdf", 2, 72}}},
    };
    // The input's boxes, read once, are the measure for pages that a case does not name.
    const PageEntries before = EntriesOf(In("scale.pdf"));
    const char* keys[] = {"/MediaBox", "/TrimBox", "/BleedBox"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh action for each case, so that no setting carries over from the one before.
        GOVChangeScaleEntirePage scale;
        Set(scale, "TargetPageWidth", c.width);
        // This key is spelled with a small h in height, unlike the one for the height percentage.
        Set(scale, "TargetPageheight", c.height);
        Set<int32_t>(scale, "WidthScaleMode", c.widthMode);
        Set<int32_t>(scale, "HeightScaleMode", c.heightMode);
        Set(scale, "TargetPageWidthPercent", c.widthPercent);
        Set(scale, "ScaleBoxesNonProportionally", c.boxesNonProportional);
        Set(scale, "ScaleContentNonProportionally", c.contentNonProportional);
        scale.LoadSettings();
        std::vector<int> instances;
        const std::string out = RunAndSave(scale, instances);
        EXPECT_EQ(instances, c.instances);
        const PageEntries after = EntriesOf(out);
        for (int page = 1; page <= 4; ++page) {
            SCOPED_TRACE(page);
            const auto expected = c.boxes.find(page);
            for (size_t k = 0; k < 3; ++k) {
                // A page without a trim or bleed box of its own in the input has nothing to
                // compare.
                if (!before.at(page).count(keys[k]))
                    continue;
                // A page the case names is held to the boxes listed for it, in the order of the
                // keys. One it does not name must keep its input boxes. A box that exists on a
                // named page but is not listed goes unchecked.
                if (expected != c.boxes.end() && k < expected->second.size())
                    ExpectBox(after.at(page).at(keys[k]), expected->second[k]);
                else if (expected == c.boxes.end())
                    ExpectBox(after.at(page).at(keys[k]), before.at(page).at(keys[k]));
            }
            // The crop box of no width stays as it was, in numbers.
            if (page == 3)
                ExpectBox(after.at(3).at("/CropBox"), {50, 0, 50, 100});
        }
        // The resolutions make up for the factor: a page halved to 50 and rendered at 144 dpi has
        // the same 100 pixels as the input at 72 dpi.
        for (const Render& r : c.renders) {
            SCOPED_TRACE(r.page);
            ExpectSameRender(out, r.page, r.dpi, In(r.expected), r.expectedPage, r.expectedDpi);
        }
    }
}

// With the content left out, the square pages are still counted, because their boxes change.
TEST_F(ScaleEntirePageTest, WithoutContentOnlyTheBoxesChangeAndTheFindingSaysSo) {
    GOVChangeScaleEntirePage scale;
    Set(scale, "TargetPageWidth", 200.0);
    Set(scale, "TargetPageheight", 200.0);
    Set(scale, "ScaleContent", false);
    scale.LoadSettings();
    std::vector<int> instances;
    const std::string out = RunAndSave(scale, instances);
    EXPECT_EQ(instances, (std::vector<int>{1, 0, 0, 1}));
    const PageEntries after = EntriesOf(out);
    ExpectBox(after.at(1).at("/MediaBox"), {0, 0, 200, 200});
    // Set by the run above; the constants are read through it next.
    ASSERT_NE(mLastConfiguration, nullptr);
    // The finding tells through a constant of its configuration how the content was treated, and
    // the value is a string id rather than a text.
    const GrValue* what = mLastConfiguration->GetConstants()->GetValue(GName("ScaleContent"));
    ASSERT_NE(what, nullptr);
    EXPECT_TRUE(what->Equals(GrValueStringID(4310567)));
    // The content stays where it was: the lower-left 100 x 100 renders as the input did.
    const std::string cropped = mOut.Path() + "/cropped.pdf";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                           " -c \"import "
                                           "pikepdf; p = pikepdf.open('" +
                                           out +
                                           "'); p.pages[0].MediaBox = [0, 0, 100, 100]; "
                                           "p.save('" +
                                           cropped + "')\" 2>&1",
                                       &output),
              0)
        << output;
    ExpectSameRender(cropped, 1, 72, In("scale.pdf"), 1, 72);
}

// Scaled about its lower-left corner at x = 1e308, a page 5e307 wide and made twice as wide would
// end beyond the largest number: it stays as it is, and so does a page of no width.
TEST_F(ScaleEntirePageTest, APageWhoseBoxesWouldLeaveTheNumbersIsLeftAlone) {
    // The width is 5e307, so a target of 1e308 gives the factor 2 and a right edge of 1e308 + 2 *
    // 5e307 = 2e308, above the largest double of about 1.8e308.
    const GRectBase<double> far(1e308, 0, 1.5e308, 100);
    // With a width of 0 there is no factor that leads to the target width.
    const GRectBase<double> flat(0, 0, 0, 100);
    GODocument document(true);
    document.InsertNewPage(0, far);
    document.InsertNewPage(1, flat);
    GOVChangeScaleEntirePage scale;
    Set(scale, "TargetPageWidth", 1e308);
    // The height alone could be doubled from 100 without trouble. The top edge checked below shows
    // that the page is left alone as a whole, not just in the direction that fails.
    Set(scale, "TargetPageheight", 200.0);
    Set(scale, "ScaleBoxesNonProportionally", true);
    scale.LoadSettings();
    Entries entries;
    runlistfixture::Expand({&scale}, entries);
    for (auto& entry : entries)
        entry->SetSeverity(GrDefaultLogging::kWarning);
    std::vector<GSharedObject<GOPage>> pages;
    Run(entries, document, pages);
    EXPECT_EQ(PageInstances(document, entries.back()->GetRecordConfiguration()),
              (std::vector<int>{0, 0}));
    // The boxes are read from the pages in memory, through the handles the run filled; nothing is
    // saved here.
    const GRectBase<double> boxes[] = {pages[0]->GetBox(GOPage::kMediaBox, false, 0),
                                       pages[1]->GetBox(GOPage::kMediaBox, false, 0)};
    const GRectBase<double> expected[] = {far, flat};
    for (int i = 0; i < 2; ++i) {
        // Compared exactly: an untouched box has the very same numbers, and at this size a small
        // tolerance would mean nothing.
        EXPECT_EQ(boxes[i].mX0, expected[i].mX0) << i;
        EXPECT_EQ(boxes[i].mX1, expected[i].mX1) << i;
        EXPECT_EQ(boxes[i].mY1, expected[i].mY1) << i;
    }
}

// Mode 2 takes its factor from the other dimension, so with both set to it neither has a size to
// start from.
TEST_F(ScaleEntirePageTest, BothDimensionsProportionalIsInvalid) {
    GOVChangeScaleEntirePage scale;
    GString why;
    // The untouched settings are valid, so the refusal below comes from the two modes.
    EXPECT_TRUE(scale.Validate(why));
    Set<int32_t>(scale, "WidthScaleMode", 2);
    Set<int32_t>(scale, "HeightScaleMode", 2);
    scale.LoadSettings();
    EXPECT_FALSE(scale.Validate(why));
    // The text still holds its %1 placeholder when Validate hands it out.
    EXPECT_EQ(GString::ToStdString(why, GUtf8EncodingGet()),
              "Line %1: both width and height are set to proportional");
}

// Each row is written to a record and read back by a new action. Both modes 0 give version 1 with
// plain settings and version 2 with the content left out and the boxes flag set; both modes 1 give
// version 3; the mixed pairs give version 4. The code under tag 4 is 0 for neither flag, 1 for the
// boxes alone and 2 for both.
TEST_F(ScaleEntirePageTest, TheRecordVersionFollowsTheModesAndTagFourHoldsBothFlags) {
    const struct {
        int32_t widthMode, heightMode;
        bool scaleContent, boxes, content;
        int32_t version;
        int32_t code;
    } cases[] = {
        {0, 0, true, false, false, 1, 0}, {0, 0, false, true, false, 2, 1},
        {1, 1, true, true, true, 3, 2},   {1, 2, true, false, false, 4, 0},
        {0, 1, false, true, true, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        GOVChangeScaleEntirePage scale;
        Set(scale, "SourceBox", GOPage::PageBoxType(GOPage::kTrimBox));
        Set(scale, "TargetPageWidth", 300.0);
        Set(scale, "TargetPageheight", 400.0);
        Set<int32_t>(scale, "WidthScaleMode", c.widthMode);
        Set<int32_t>(scale, "HeightScaleMode", c.heightMode);
        Set(scale, "TargetPageWidthPercent", 25.0);
        Set(scale, "TargetPageHeightPercent", 75.0);
        Set(scale, "ScaleContent", c.scaleContent);
        Set(scale, "ScaleBoxesNonProportionally", c.boxes);
        Set(scale, "ScaleContentNonProportionally", c.content);
        scale.LoadSettings();
        // Percentages are published as per cent but kept as fractions, so the 25 set above is 0.25
        // here.
        EXPECT_DOUBLE_EQ(scale.GetWidthPercent(), 0.25);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        scale.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t code = -1;
        ASSERT_TRUE(record.ReadLong(4, code));
        EXPECT_EQ(code, c.code);
        double fraction = 0;
        // The width fraction is in the record from version 3 on; for the older two the read must
        // report that the tag is absent.
        EXPECT_EQ(record.ReadDouble(6, fraction), c.version >= 3);
        if (c.version >= 3) {
            EXPECT_DOUBLE_EQ(fraction, 0.25);
        }
        // A new action has the default settings, so whatever differs from them below was read from
        // the record.
        GOVChangeScaleEntirePage read;
        ASSERT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetStoredVersion(), c.version);
        // A list reading a stored action asks a fresh one which version it reads.
        GOVChangeScaleEntirePage fresh;
        EXPECT_EQ(fresh.ReadVersions(record), c.version);
        // The two flags are worked out from the single code: 1 or more sets the boxes flag, and
        // only 2 sets the content flag as well.
        EXPECT_EQ(read.GetScaleBoxesNonProportionally(), c.code >= 1);
        EXPECT_EQ(read.GetScaleContentNonProportionally(), c.code == 2);
        EXPECT_EQ(read.GetScaleContent(), c.version == 1 ? true : c.scaleContent);
        // Version 3 reads both modes as percent.
        EXPECT_EQ(read.GetWidthMode(), c.version == 3 ? 1 : c.widthMode);
        EXPECT_EQ(read.GetHeightMode(), c.version == 3 ? 1 : c.heightMode);
        // Versions 1 and 2 do not carry the percentages, so the 75 set above is lost there and the
        // default of 1.0 remains.
        EXPECT_DOUBLE_EQ(read.GetHeightPercent(), c.version >= 3 ? 0.75 : 1.0);
        // The published percentages are per cent again.
        const auto* published =
            GetValueAs<double>(read.GetSetting(GBuffer("TargetPageHeightPercent")).Get());
        ASSERT_NE(published, nullptr);
        EXPECT_DOUBLE_EQ(*published, c.version >= 3 ? 75.0 : 100.0);
    }
}

} // namespace govchangescaleentirepagetest
