// The page-box change runs as an action of a list over small files pikepdf wrote: a given
// rectangle within a precision, missing boxes, resizing, another box, the selection's bounding
// box, mirroring on every second page, the largest and smallest page size, turned pages and the
// coordinate limit. The saved boxes are read back with qpdf, which also checks each file.
#include "visitors/document/GOVChangePageBox.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/geometry/GCoordinateLimit.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueWithUnit.h"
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

namespace govpageboxchangetest {

using runlistfixture::Entries;
using PageEntries = std::map<int, std::map<std::string, std::vector<double>>>;

// The folder comes back through a parameter because gtest's ASSERT macros return without a value
// and so compile only in functions returning void.
void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
    // The static pointer makes the Python script run for the first test of the process only; later
    // tests read the same files. Tests must therefore leave this folder unchanged and put their
    // results elsewhere.
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_page_box_change_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// A failing command is reported with its text and output but does not stop the caller, which then
// goes on with whatever was printed.
std::string Output(const std::string& command) {
    std::string output;
    EXPECT_EQ(shellcommand::RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

// Turns the script's lines into a map by page number and key. A line "1 /TrimBox 0 0 612 792"
// becomes entries[1]["/TrimBox"] = {0, 0, 612, 792}, so pages count from 1 here, unlike the
// vectors of the fixture, which start at index 0.
PageEntries EntriesOf(const std::string& file) {
    std::istringstream lines(
        Output(std::string(pikepdffixtures::kPython) +
               " " QZV_SOURCE_DIR "/tests/visitors/document/page_entries_of.py '" + file + "'"));
    PageEntries entries;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        int page = 0;
        std::string key;
        // Lines without a page number and a key are skipped before the map is touched, because
        // operator[] below would create an entry for them.
        if (!(words >> page >> key))
            continue;
        // The key is created even when no number follows it, so counting a key tells that the page
        // has it, whatever its value. A key printed twice for one page would collect the values of
        // both lines.
        std::vector<double>& values = entries[page][key];
        double value = 0;
        // Reading stops at the first word that is not a number, or at the end of the line.
        while (words >> value)
            values.push_back(value);
    }
    return entries;
}

// The sizes are asserted first so that the loop cannot index past the shorter vector. A mismatch
// ends this helper alone; the calling test continues.
void ExpectValues(const std::vector<double>& got, const std::vector<double>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], 1e-4) << "value " << i;
}

// The type of the argument becomes the type of the stored value: 1.0 is stored as a double, 7 as
// an int. The fix reads a setting by its type, so a wrong literal here changes what it sees.
// Callers name the type or cast where it matters.
template <class T>
void Set(GOVisitorBase& visitor, const char* key, T value) {
    ASSERT_FALSE(
        visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)))
            .IsNull())
        << key;
}

// Takes the edges in rectangle order, left, bottom, right, top. The values reach the fix's
// rectangle with the next LoadSettings, not here.
void SetRect(GOVisitorBase& visitor, double x0, double y0, double x1, double y1) {
    Set(visitor, "LeftNewPageBoxRect", x0);
    Set(visitor, "BottomNewPageBoxRect", y0);
    Set(visitor, "RightNewPageBoxRect", x1);
    Set(visitor, "TopNewPageBoxRect", y1);
}

// The prototype of an id, as the registry makes it.
std::unique_ptr<GOVChangePageBox> PerPage(int32_t box) {
    // Tests that set no rectangle or precision of their own rely on these: [0 0 612 792] and 0.1.
    // The user unit is ignored and boxes are not cut unless a test sets otherwise.
    return std::make_unique<GOVChangePageBox>(box, GRectBase<double>(0, 0, 612, 792), 0, false, 0.1,
                                              true, false, true, false);
}

// Holds what the latest run left behind. RunAndRead overwrites the result members, so a test that
// runs twice must check the first result before starting the second run.
class PageBoxChangeTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // A fatal failure inside NeedFixtures would return from that function alone; the wrapper
        // ends SetUp as well, so no test starts with an empty folder name.
        ASSERT_NO_FATAL_FAILURE(NeedFixtures(mFolder));
        RunListTest::SetUp();
    }

    std::string Fixture(const char* name) const { return mFolder + "/" + name; }

    // Runs the fix over the fixture, writes the pages' contents back, saves, checks and reads
    // the result; per page whether the success and the failure record have an instance.
    PageEntries RunAndRead(GOVChangePageBox& fix, const char* fixture) {
        // Moves the values given with Set into the fix's own fields; it has to come before the run
        // list is made from the fix.
        fix.LoadSettings();
        // The counter gives each run within a test its own output file, so a later run does not
        // overwrite an earlier result.
        const std::string out = mOut.Path() + "/out-" + std::to_string(mRuns++) + ".pdf";
        {
            // The inner block ends the document's life before qpdf and the script open the saved
            // file.
            GODocument document(pikepdffixtures::PathOf(Fixture(fixture)));
            Entries entries;
            runlistfixture::Expand({&fix}, entries);
            for (auto& entry : entries)
                entry->SetSeverity(GrDefaultLogging::kWarning);
            std::vector<GSharedObject<GOPage>> pages;
            Run(entries, document, pages);
            // Results are read from the entry that took part in the run, not from the fix that was
            // passed in.
            auto* run = runlistfixture::EntryOf<GOVChangePageBox>(entries);
            // ASSERT_NE cannot be used in a function that returns a value, so the failure is
            // recorded here and the return follows by hand.
            EXPECT_NE(run, nullptr);
            if (run == nullptr)
                return {};
            mConfiguration = run->GetRecordConfiguration();
            mChanged.clear();
            // Reduces the instance count of each page to yes or no; mChanged[0] belongs to page 1.
            for (int count : PageInstances(document, mConfiguration))
                mChanged.push_back(count > 0);
            mFailed = Instances(document, run->GetFailureConfiguration());
            mDimensions = Values(document, mConfiguration, "RequiredDimensions");
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(out));
            document.Save(nullptr);
        }
        // qpdf ends with 0 only when it has neither errors nor warnings, so a mere warning about
        // the saved file fails the test too. The redirection brings its messages into the failure
        // text.
        Output("qpdf --check '" + out + "' 2>&1");
        mLastOutput = out;
        return EntriesOf(out);
    }

    std::string mFolder;
    // gtest builds a new fixture object for every test, so the outputs are private to one test
    // while mFolder is shared by the whole process.
    scratch::ScratchFolder mOut;
    int mRuns = 0;
    GrRecordConfiguration* mConfiguration = nullptr;
    std::vector<bool> mChanged;
    std::vector<GrValueRef> mDimensions;
    int mFailed = 0;
    std::string mLastOutput;
};

// Page 1 is off by 612.05 - 612 = 0.05: inside the precision 0.1, outside 0.01. Page 2 changes in
// all three cases because the box it falls back to is further from the rectangle than the
// precision.
TEST_F(PageBoxChangeTest, AGivenRectangleIsWrittenWhereItDiffersBeyondThePrecision) {
    // near.pdf: 1 a trim box [0 0 612.05 792]; 2 none, falling back to the media box.
    const struct {
        const char* what;
        double precision;
        bool addMissing;
        std::vector<bool> changed;
    } cases[] = {
        {"within the precision", 0.1, false, {false, true}},
        {"beyond a finer precision", 0.01, false, {true, true}},
        {"a missing box is always written", 0.1, true, {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto fix = PerPage(GOPage::kTrimBox);
        Set(*fix, "Precision", c.precision);
        Set(*fix, "AddMissingBox", c.addMissing);
        const PageEntries after = RunAndRead(*fix, "near.pdf");
        EXPECT_EQ(mChanged, c.changed);
        // An unchanged page must still hold its 612.05. The comparison allows 1e-4, so it can tell
        // that value from 612.
        ExpectValues(after.at(1).at("/TrimBox"), c.changed[0]
                                                     ? std::vector<double>{0, 0, 612, 792}
                                                     : std::vector<double>{0, 0, 612.05, 792});
        ExpectValues(after.at(2).at("/TrimBox"), {0, 0, 612, 792});
    }
    // A missing box that equals the box it falls back to is written only with "AddMissingBox".
    for (bool addMissing : {false, true}) {
        SCOPED_TRACE(addMissing);
        auto fix = PerPage(GOPage::kTrimBox);
        // This equals the media box of both pages in two.pdf, [0 0 600 800], so no difference in
        // size can cause a write and the setting alone decides.
        SetRect(*fix, 0, 0, 600, 800);
        Set(*fix, "AddMissingBox", addMissing);
        const PageEntries after = RunAndRead(*fix, "two.pdf");
        EXPECT_EQ(mChanged, (std::vector<bool>{addMissing, addMissing}));
        EXPECT_EQ(after.at(1).count("/TrimBox"), addMissing ? 1u : 0u);
    }
}

TEST_F(PageBoxChangeTest, EachTypeFindsItsNewBox) {
    struct Case {
        const char* what;
        int32_t box;
        // 1 takes the given rectangle, 2 grows the present box, 3 copies another box, 4 takes the
        // bounding box of the selection.
        int32_t type;
        // The use depends on the type: the box to copy for type 3, the box to cut to when clip is
        // set for type 1. For type 4 it decides about the margins: with 0 the four margins of 5
        // have no effect and the result stays [50 100 300 400]; with 1 they are added.
        int32_t boxTo;
        bool clip;
        std::vector<double> resize; // left, right, top, bottom
        std::vector<double> around; // left, right, top, bottom
        const char* key;
        // Edges in the order left, bottom, right, top, whereas the amounts above list top before
        // bottom. The trim box [20 20 580 780] grown by {1, 2, 3, 4} gives 20 - 1 = 19, 20 - 4 =
        // 16, 580 + 2 = 582 and 780 + 3 = 783.
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"the media box grown by 3 left and right",
         1,
         2,
         1,
         false,
         {3, 3, 0, 0},
         {0, 0, 0, 0},
         "/MediaBox",
         {-3, 0, 603, 800}},
        {"the trim box grown unevenly",
         4,
         2,
         1,
         false,
         {1, 2, 3, 4},
         {0, 0, 0, 0},
         "/TrimBox",
         {19, 16, 582, 783}},
        {"the trim box made the bleed box, cut to the media box",
         4,
         3,
         5,
         false,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         "/TrimBox",
         {10, 0, 590, 790}},
        {"the crop box made the selection's bounding box",
         2,
         4,
         0,
         false,
         {0, 0, 0, 0},
         {5, 5, 5, 5},
         "/CropBox",
         {50, 100, 300, 400}},
        {"the same with margins around it",
         2,
         4,
         1,
         false,
         {0, 0, 0, 0},
         {1, 2, 3, 4},
         "/CropBox",
         {49, 96, 302, 403}},
        {"the given rectangle cut to the trim box",
         2,
         1,
         4,
         true,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         "/CropBox",
         {20, 20, 580, 780}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fix = PerPage(c.box);
        Set<int32_t>(*fix, "Type", c.type);
        // The cast stores the setting as a PageBoxType value instead of a plain int32_t.
        Set(*fix, "PageBoxToType", GOPage::PageBoxType(c.boxTo));
        Set(*fix, "JustClipTheBox", c.clip);
        Set(*fix, "LeftResize", c.resize[0]);
        Set(*fix, "RightResize", c.resize[1]);
        Set(*fix, "TopResize", c.resize[2]);
        Set(*fix, "BottomResize", c.resize[3]);
        Set(*fix, "LeftAround", c.around[0]);
        Set(*fix, "RightAround", c.around[1]);
        Set(*fix, "TopAround", c.around[2]);
        Set(*fix, "BottomAround", c.around[3]);
        const PageEntries after = RunAndRead(*fix, "boxes.pdf");
        // boxes.pdf has a single page, hence one element.
        EXPECT_EQ(mChanged, (std::vector<bool>{true}));
        EXPECT_EQ(mFailed, 0);
        ExpectValues(after.at(1).at(c.key), c.expected);
    }
}

// The record names the box of the id and the dimensions: the resize amounts (left, top, right,
// bottom) as a rectangle with the user's unit, the other box's name, or the new box.
TEST_F(PageBoxChangeTest, TheRecordNamesTheBoxAndTheRequiredDimensions) {
    // With left 1, right 2, top 3 and bottom 4 the resize rectangle is (1, 3, 2, 4): top stands
    // where a rectangle normally has its bottom edge. Building it in the order of the settings
    // would give an unequal value.
    const struct {
        int32_t type;
        GrValueRef dimensions;
    } cases[] = {
        {2, GrValueWithUnit::FromRect(GRectBase<double>(1, 3, 2, 4))},
        {3, GrValueRef(new GrValueStringID(4308609))},
        {1, GrValueWithUnit::FromRect(GRectBase<double>(0, 0, 612, 792))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto fix = PerPage(GOPage::kTrimBox);
        Set<int32_t>(*fix, "Type", c.type);
        Set(*fix, "PageBoxToType", GOPage::PageBoxType(GOPage::kBleedBox));
        Set(*fix, "LeftResize", 1.0);
        Set(*fix, "RightResize", 2.0);
        Set(*fix, "TopResize", 3.0);
        Set(*fix, "BottomResize", 4.0);
        RunAndRead(*fix, "boxes.pdf");
        ASSERT_NE(mConfiguration, nullptr);
        // The box name is the same for every page, so it is a constant of the configuration; the
        // dimensions are read from the instances, one for the single changed page.
        const GrValue* box = mConfiguration->GetConstants()->GetValue(GName("BoxType"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Equals(GrValueStringID(4308608)));
        ASSERT_EQ(mDimensions.size(), 1u);
        EXPECT_TRUE(mDimensions[0]->Equals(*c.dimensions));
    }
}

// The pages are 600 wide, so the box leaves 20 at the left and 10 at the right. On page 2 these
// swap: 600 - 590 = 10 and 600 - 20 = 580.
TEST_F(PageBoxChangeTest, MirroredMarginsTurnOnEverySecondPage) {
    auto fix = PerPage(GOPage::kCropBox);
    SetRect(*fix, 20, 0, 590, 800);
    Set(*fix, "MirrorMargins", true);
    const PageEntries after = RunAndRead(*fix, "two.pdf");
    ExpectValues(after.at(1).at("/CropBox"), {20, 0, 590, 800});
    ExpectValues(after.at(2).at("/CropBox"), {10, 0, 580, 800});
    // Never for the media box itself.
    auto media = PerPage(GOPage::kMediaBox);
    SetRect(*media, 20, 0, 590, 800);
    Set(*media, "MirrorMargins", true);
    // If mirroring applied here, page 2 would come out as [10 0 580 800].
    const PageEntries mediaAfter = RunAndRead(*media, "two.pdf");
    for (int page : {1, 2})
        ExpectValues(mediaAfter.at(page).at("/MediaBox"), {20, 0, 590, 800});
}

// A4 [0 0 595 842] and A3 landscape [0 0 1191 842]: the common size is taken in portrait form,
// turned like each page's box and centred on it.
TEST_F(PageBoxChangeTest, TheLargestAndSmallestSizesAreCentredOnEachPage) {
    // The largest size is 842 x 1191 in portrait. Page 1 has its centre at (297.5, 421), so its
    // edges lie at 297.5 - 421 = -123.5 and 421 - 595.5 = -174.5. The smallest, 595 x 842, is
    // turned to 842 x 595 for page 2 and centred at (595.5, 421), which gives 174.5 and 123.5. The
    // page that already has the size stays unchanged.
    const struct {
        int32_t mode;
        std::vector<bool> changed;
        std::vector<double> first, second;
    } cases[] = {
        {GOVChangePageBox::kLargest,
         {true, false},
         {-123.5, -174.5, 718.5, 1016.5},
         {0, 0, 1191, 842}},
        {GOVChangePageBox::kSmallest,
         {false, true},
         {0, 0, 595, 842},
         {174.5, 123.5, 1016.5, 718.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // These two modes have ids of their own and use another constructor, which takes no
        // rectangle because the size comes from the document's pages.
        GOVChangePageBox fix(c.mode, GOPage::kMediaBox, 0, 0.1, false, true, false);
        EXPECT_EQ(fix.GetID(), c.mode == GOVChangePageBox::kLargest ? 3115 : 3116);
        const PageEntries after = RunAndRead(fix, "a4a3.pdf");
        EXPECT_EQ(mChanged, c.changed);
        ExpectValues(after.at(1).at("/MediaBox"), c.first);
        ExpectValues(after.at(2).at("/MediaBox"), c.second);
    }
}

// A single page has nothing to differ from, so one.pdf counts as a document of one size. Once
// sizes differ, both pages of a4a3.pdf get the box, not just the odd one.
TEST_F(PageBoxChangeTest, OnlyIfPagesDifferLeavesDocumentsOfOneSizeAlone) {
    const struct {
        const char* fixture;
        std::vector<bool> changed;
    } cases[] = {{"one.pdf", {false}}, {"same.pdf", {false, false}}, {"a4a3.pdf", {true, true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        auto fix = PerPage(GOPage::kTrimBox);
        Set(*fix, "OnlyIfPagesDiffer", true);
        RunAndRead(*fix, c.fixture);
        EXPECT_EQ(mChanged, c.changed);
    }
}

// turned.pdf: [0 0 600 800] turned by 90, shown as 800 x 600. Through the display matrix the
// rectangle [0 0 800 600] is the shown page: it maps back onto the media box.
TEST_F(PageBoxChangeTest, WithoutIgnoringTheUserUnitTheBoxIsGivenAsThePageIsShown) {
    auto fix = PerPage(GOPage::kCropBox);
    SetRect(*fix, 0, 0, 800, 600);
    Set(*fix, "IgnoreUserUnit", false);
    const PageEntries after = RunAndRead(*fix, "turned.pdf");
    ExpectValues(after.at(1).at("/CropBox"), {0, 0, 600, 800});
    auto plain = PerPage(GOPage::kCropBox);
    SetRect(*plain, 0, 0, 800, 600);
    // With the user unit ignored the numbers are written as given, although the box is then wider
    // than the 600 wide media box.
    const PageEntries plainAfter = RunAndRead(*plain, "turned.pdf");
    ExpectValues(plainAfter.at(1).at("/CropBox"), {0, 0, 800, 600});
}

// The right edge of 40000 exceeds 32767. The page counts as a failure and not as a change, and the
// saved file keeps its old media box.
TEST_F(PageBoxChangeTest, ABoxBeyondTheCoordinateLimitIsReportedAndNotWritten) {
    auto fix = PerPage(GOPage::kMediaBox);
    SetRect(*fix, 0, 0, 40000, 800);
    const PageEntries after = RunAndRead(*fix, "one.pdf");
    EXPECT_EQ(mChanged, (std::vector<bool>{false}));
    EXPECT_EQ(mFailed, 1);
    ExpectValues(after.at(1).at("/MediaBox"), {0, 0, 600, 800});
    EXPECT_FALSE(IsWithinCoordinateLimit(GRectBase<double>(0, 0, 40000, 800)));
    // The limit itself is allowed: half a unit beyond -32767 fails, while edges at exactly 32767
    // on all four sides pass.
    EXPECT_FALSE(IsWithinCoordinateLimit(GRectBase<double>(-32767.5, 0, 10, 10)));
    EXPECT_TRUE(IsWithinCoordinateLimit(GRectBase<double>(-32767, -32767, 32767, 32767)));
}

TEST(PageBoxChangeUnitTest, RecordsHoldTheOldestVersionForTheirSettings) {
    struct Case {
        const char* what;
        int32_t type;
        double left, right, top, bottom;
        bool onlyIfDiffer, ignoreUserUnit, align;
        int32_t version;
    };
    // Each row uses one feature and expects the lowest version able to hold it. Amounts of 3 and 3
    // with 0 and 0 fit version 2, which stores one horizontal and one vertical amount; 3 against 0
    // needs version 6.
    const Case cases[] = {
        {"resize alike on both sides", 2, 3, 3, 0, 0, false, true, false, 2},
        {"resize unlike", 2, 3, 0, 0, 0, false, true, false, 6},
        {"not ignoring the user unit", 1, 0, 0, 0, 0, false, false, false, 3},
        {"the selection", 4, 0, 0, 0, 0, false, true, false, 4},
        {"only if pages differ", 1, 0, 0, 0, 0, true, true, false, 5},
        {"aligned", 1, 0, 0, 0, 0, false, true, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto fix = PerPage(GOPage::kTrimBox);
        Set<int32_t>(*fix, "Type", c.type);
        Set(*fix, "LeftResize", c.left);
        Set(*fix, "RightResize", c.right);
        Set(*fix, "TopResize", c.top);
        Set(*fix, "BottomResize", c.bottom);
        Set(*fix, "OnlyIfPagesDiffer", c.onlyIfDiffer);
        Set(*fix, "IgnoreUserUnit", c.ignoreUserUnit);
        SetRect(*fix, 10, 20, 30, 40);
        fix->LoadSettings();
        // Align is set directly and after LoadSettings, as it does not come from the settings
        // given above.
        fix->SetAlign(c.align);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        fix->WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // The resize amounts are under tag 6 or tag 19, depending on the version, and a record
        // holds one of the two.
        EXPECT_EQ(record.Has(6), c.version < 6);
        EXPECT_EQ(record.Has(19), c.version >= 6);
        EXPECT_EQ(record.Has(23), c.version == 7);
        EXPECT_FALSE(record.Has(4));
        // Starts with another box than the record's, so the trim box found below must have come
        // from reading.
        auto read = PerPage(GOPage::kMediaBox);
        ASSERT_TRUE(read->ReadSettings(record));
        EXPECT_EQ(read->GetType(), c.type);
        EXPECT_EQ(read->GetBoxType(), GOPage::kTrimBox);
        EXPECT_EQ(read->GetOnlyIfPagesDiffer(), c.onlyIfDiffer);
        EXPECT_EQ(read->GetIgnoreUserUnit(), c.ignoreUserUnit);
        EXPECT_EQ(read->GetAlign(), c.align);
        double left = 0, top = 0, right = 0, bottom = 0;
        read->GetResize(left, top, right, bottom);
        // Below version 6 the pair holds left and top; right and bottom take them.
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(top, c.top);
        // The row 3, 3, 0, 0 is stored as the pair (3, 0) and comes back as left 3, right 3, top
        // 0, bottom 0.
        EXPECT_EQ(right, c.version < 6 ? c.left : c.right);
        EXPECT_EQ(bottom, c.version < 6 ? c.top : c.bottom);
        EXPECT_EQ(read->GetRect().mX1, 30);
    }
    // Version 1: tags 1, 2, 3, 5, 6 and 7; the others take fixed values.
    recordfile::RecordDocument doc;
    const GOTaggedRecord old(doc.Record(), false, false);
    old.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    old.WriteLong(1, 2);
    old.WriteLong(2, GOPage::kBleedBox);
    old.WriteLong(3, GOPage::kTrimBox);
    old.WriteDoublePair(6, 4, 5);
    // Tags 8, 14 and 18 are not among those version 1 reads; they are planted to show that they
    // have no effect.
    old.WriteBool(8, true);
    old.WriteDouble(14, 3);
    old.WriteBool(18, true);
    // The starting values differ from the expected ones, for example precision 0.5 against 0.1, so
    // the checks show that reading replaces them instead of leaving them alone.
    GOVChangePageBox read(GOPage::kMediaBox, GRectBase<double>(0, 0, 1, 1), 3, true, 0.5, false,
                          false, false, false);
    ASSERT_TRUE(read.ReadSettings(old));
    EXPECT_EQ(read.GetType(), 2);
    EXPECT_EQ(read.GetBoxType(), GOPage::kBleedBox);
    EXPECT_EQ(read.GetBoxToType(), GOPage::kTrimBox);
    EXPECT_EQ(read.GetTransformType(), 0);
    EXPECT_FALSE(read.GetMirrorMargins());
    EXPECT_EQ(read.GetPrecision(), 0.1);
    EXPECT_TRUE(read.GetAddMissingBox());
    EXPECT_TRUE(read.GetIgnoreUserUnit());
    EXPECT_TRUE(read.GetAdjust());
    EXPECT_FALSE(read.GetOnlyIfPagesDiffer());
    double left = 0, top = 0, right = 0, bottom = 0;
    read.GetResize(left, top, right, bottom);
    // The stored pair (4, 5) spreads to left and right 4, top and bottom 5.
    EXPECT_EQ(std::vector<double>({left, right, top, bottom}), std::vector<double>({4, 4, 5, 5}));
}

TEST(PageBoxChangeUnitTest, NamesDescriptionsAndSettingsFollowTheirTypes) {
    const struct {
        int32_t box;
        int32_t id;
        const char* name;
    } boxes[] = {{1, 1044, "Change media box"},
                 {2, 1045, "Change crop box"},
                 {3, 1046, "Change art box"},
                 {4, 1047, "Change trim box"},
                 {5, 1048, "Change bleed box"}};
    for (const auto& b : boxes) {
        auto fix = PerPage(b.box);
        // The ids follow the box number: 1043 plus 1 to 5.
        EXPECT_EQ(fix->GetID(), b.id);
        GString name;
        fix->GetName(name);
        EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()), b.name);
    }
    auto fix = PerPage(GOPage::kTrimBox);
    const struct {
        int32_t type;
        const char* description;
    } types[] = {{1, "Resize trim box"},
                 {3, "Change trim box to bleed box size"},
                 {4, "Resize trim box to selection"}};
    // Set once before the loop; among these types only 3 mentions the other box in its text.
    Set(*fix, "PageBoxToType", GOPage::PageBoxType(GOPage::kBleedBox));
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        Set<int32_t>(*fix, "Type", t.type);
        // The type must be loaded again on every turn, otherwise the description would still
        // follow the previous one.
        fix->LoadSettings();
        GString text;
        fix->GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), t.description);
    }
    // A rectangle value of another type reads as 0; the edges are put in order.
    SetRect(*fix, 50, 60, 10, 20);
    fix->LoadSettings();
    EXPECT_EQ(fix->GetRect().mX0, 10);
    EXPECT_EQ(fix->GetRect().mY1, 60);
    Set<int32_t>(*fix, "LeftNewPageBoxRect", 5);
    // The literal is an int while precision is a double, so the setting is not taken. Precision
    // then keeps 0.1, whereas the mistyped edge above falls to 0.
    Set(*fix, "Precision", 7);
    fix->LoadSettings();
    EXPECT_EQ(fix->GetRect().mX0, 0);
    EXPECT_EQ(fix->GetPrecision(), 0.1);
    GOVChangePageBox largest(GOVChangePageBox::kLargest, 1, 0, 0.1, true, true, false);
    GString name;
    largest.GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()),
              "Set page size to the largest in document");
}

} // namespace govpageboxchangetest
