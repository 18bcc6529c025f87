// The object ink-coverage select and its check over pikepdf pages of one object each, through an
// action list's run list: fills before strokes, whole percentages, gray, Separation and DeviceN
// tints without "None" and "All", RGB and pattern colours never, stencil masks by their colour
// and images window by window; the three registered checks, their records, messages, settings
// and stored records.
#include "visitors/colour/GOVCheckCMYKInkCoverage.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/colour/GOVSelectCMYKInkCoverage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace govcmykinkcoveragetest {

// Runs each test with the colour visitors registered in a started visitor library. RunCheck takes
// a check through a run over objects.pdf and brings its page counts and message ids back as an
// Outcome; the tests that need no page run use the registration alone.
class GOVCMYKInkCoverageTest
    : public pikepdfrunlisttest::PikepdfRunListTest<GOVCMYKInkCoverageTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
        // A fatal failure inside a called function ends just that function, so the wrapper is what
        // stops SetUp when the fixtures can't be made.
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/colour/make_ink_coverage_fixtures.py"));
        // Before the library starts, which registers the families installed so far.
        GOVInstallColourVisitors();
        ASSERT_TRUE(GOVLibraryStartup());
        // Set after the startup has succeeded. GoogleTest calls TearDown even when SetUp failed,
        // and the flag keeps it from shutting down a library that never started.
        mStarted = true;
    }
    void TearDown() override {
        if (mStarted) {
            GOVLibraryShutdown();
            // The library's end also ends the ICC space map the environment started; the suites
            // after this one need it again.
            if (GOICC2GCICCSpaceMap::Instance() == nullptr)
                GOICC2GCICCSpaceMap::Startup();
            // Undoes the installation after the library has shut down, the reverse of the order in
            // SetUp.
            GOVRemoveColourVisitors();
        }
        PikepdfRunListTest::TearDown();
    }

    // The vectors hold one count per page, with page 1 at index 0; the messages are the ids that
    // the two records carry.
    struct Outcome {
        std::vector<int> objects;
        std::vector<int> images;
        int32_t objectsMessage = 0;
        int32_t imagesMessage = 0;
    };

    // The check over objects.pdf: per page the instances of the objects and images records.
    Outcome RunCheck(const GOVisitorBase& check) {
        Outcome outcome;
        // The results leave through the captured outcome because ASSERT_NE needs a function
        // returning void, which the lambda is and RunCheck isn't. If the entry is missing, the
        // vectors stay empty and the caller's comparisons fail too.
        RunAndSave("objects.pdf", {&check}, "check" + std::to_string(check.GetID()),
                   [&](runlistfixture::Entries& entries, GODocument& document) {
                       // The records are read from the run's own entry, found by its type, and not
                       // from the check that was passed in.
                       auto* entry = runlistfixture::EntryOf<GOVCheckCMYKInkCoverage>(entries);
                       ASSERT_NE(entry, nullptr);
                       outcome.objects = PageInstances(document, entry->GetObjectsRecord());
                       outcome.images = PageInstances(document, entry->GetImagesRecord());
                       outcome.objectsMessage =
                           entry->GetObjectsRecord()->GetContext()->GetMessageID();
                       outcome.imagesMessage =
                           entry->GetImagesRecord()->GetContext()->GetMessageID();
                   });
        return outcome;
    }

    bool mStarted = false;
};

// Every check runs over all 14 pages, so the zeros matter as much as the ones. Page 3 adds up to
// 300.004 %, which counts as 300 and isn't over 300. Page 8 isn't reported even by "not 100": an
// object with nothing but None and All has no coverage at all, which differs from a coverage of 0.
TEST_F(GOVCMYKInkCoverageTest, TheChecksReportTheObjectsTheirSelectChose) {
    // Pages of objects.pdf: 1 310 %, 2 300 %, 3 75.004/75/75/75, 4 stroke 5 %, 5 stroke 10 %,
    // 6 fill 0 % stroke 400 %, 7 unpainted, 8 None and All, 9 Gold and None, 10 RGB,
    // 11 CMYK image, 12 RGB image, 13 stencil mask, 14 shading pattern.
    const std::unique_ptr<GOVisitorBase> maximum(CreateVisitor(1153));
    const std::unique_ptr<GOVisitorBase> minimum(CreateVisitor(1152));
    const std::unique_ptr<GOVisitorBase> total(CreateVisitor(4721));
    ASSERT_TRUE(maximum && minimum && total);
    // Meets page 9 alone: Gold counts with its full tint and None adds nothing, which makes
    // exactly 100.
    const GOVCheckCMYKInkCoverage exact(100, GOVSelectCMYKInkCoverage::kEqual, false, 0);
    const GOVCheckCMYKInkCoverage pixels(300, GOVSelectCMYKInkCoverage::kGreater, true, 0);
    // The image's pixels are 10 points wide: 20 points take two of them, 40 all four.
    const GOVCheckCMYKInkCoverage twoPixels(300, GOVSelectCMYKInkCoverage::kGreater, true, 20);
    // Averaged over the whole image, page 11 no longer exceeds 300, although single pixels and 2 x
    // 2 windows do. The window size therefore decides whether the image is reported.
    const GOVCheckCMYKInkCoverage wholeImage(300, GOVSelectCMYKInkCoverage::kGreater, true, 40);
    // The check pointers don't own anything; the visitors and checks declared above have to
    // outlive the loop.
    const struct {
        const char* name;
        const GOVisitorBase* check;
        std::vector<int> objects;
        std::vector<int> images;
    } cases[] = {
        {"over 300",
         maximum.get(),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0},
         std::vector<int>(14, 0)},
        // Gray strokes of 5 %, the unstroked 0 % fill of page 6 and the rest of what is under.
        {"under 10",
         minimum.get(),
         {0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
         std::vector<int>(14, 0)},
        {"not 100",
         total.get(),
         {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0},
         std::vector<int>(14, 0)},
        {"exactly 100",
         &exact,
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
         std::vector<int>(14, 0)},
        {"images by pixels",
         &pixels,
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"images by 2 x 2 windows",
         &twoPixels,
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"images in one window",
         &wholeImage,
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0},
         std::vector<int>(14, 0)},
    };
    // The message ids are compared in every case, also where no page has an instance, so both
    // records must carry their message whether or not anything was found.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunCheck(*c.check);
        EXPECT_EQ(outcome.objects, c.objects);
        EXPECT_EQ(outcome.images, c.images);
        EXPECT_EQ(outcome.objectsMessage, 4301086);
        EXPECT_EQ(outcome.imagesMessage, 4309571);
    }
}

TEST_F(GOVCMYKInkCoverageTest, CoveragesCompareAsWholePercentages) {
    const struct {
        int32_t code;
        double percent;
        bool meets;
        int32_t report;
    } cases[] = {
        {1, 299.4, true, 1},  {1, 299.5, false, 1}, {2, 300.5, true, 6},  {2, 300.004, false, 6},
        {3, 300.4, true, 2},  {4, 299.6, true, 3},  {5, 300.0, false, 4}, {6, 299.5, true, 5},
        {7, 500.0, false, 0}, {0, 0.0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.percent));
        const GOVSelectCMYKInkCoverage select(300, c.code, false, 0, 0);
        EXPECT_EQ(select.MeetsCoverage(c.percent), c.meets);
        EXPECT_EQ(GOVSelectCMYKInkCoverage::ReportComparatorCode(c.code), c.report);
    }
}

// One class serves all three ids. The compare code selects the id and the description, while the
// name is the same for each of them.
TEST_F(GOVCMYKInkCoverageTest, TheRegisteredChecksAndTheirIdentity) {
    const struct {
        int32_t id;
        int32_t reference;
        int32_t code;
        const char* description;
    } cases[] = {
        {1153, 300, 2, "Check maximum ink coverage (basic object check)"},
        {1152, 10, 1, "Check minimum ink coverage (basic object check)"},
        {4721, 100, 5, "Check total ink coverage (basic object check)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(c.id));
        auto* check = dynamic_cast<GOVCheckCMYKInkCoverage*>(visitor.get());
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->GetID(), c.id);
        EXPECT_EQ(check->Select()->GetReferenceCoverage(), c.reference);
        EXPECT_EQ(check->Select()->GetCompareOperator(), c.code);
        EXPECT_FALSE(check->Select()->GetSelectWholeImage());
        EXPECT_EQ(check->GetVersion(), 2);
        EXPECT_EQ(check->GetFlags(), 4096u);
        GString text;
        check->GetName(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()),
                  "Check ink coverage (basic object check)");
        check->GetDescription(text);
        EXPECT_EQ(GString::ToStdString(text, GUtf8EncodingGet()), c.description);
    }
    // The select is registered under an id of its own, besides the checks that contain one.
    std::unique_ptr<GOVisitorBase> select(CreateVisitor(4334));
    ASSERT_NE(dynamic_cast<GOVSelectCMYKInkCoverage*>(select.get()), nullptr);
    GString name;
    select->GetName(name);
    EXPECT_EQ(GString::ToStdString(name, GUtf8EncodingGet()),
              "Select by ink coverage (basic object check)");

    // Loading a setting of the comparison moves the check to the id of its new code.
    GOVCheckCMYKInkCoverage check(300, 2, false, 0);
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1)));
    // The reference is expected to stay at 300: a double isn't accepted for this setting, whereas
    // the window width below is given as a double and taken.
    check.SetSetting(GBuffer("ReferenceCoverage"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(7.0)));
    check.SetSetting(GBuffer("WindowWidth"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(6.0)));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 1152);
    EXPECT_EQ(check.Select()->GetReferenceCoverage(), 300);
    EXPECT_DOUBLE_EQ(check.Select()->GetWindowWidth(), 6.0);
    // A value of the wrong type resets the comparison to code 0 instead of keeping the earlier 1.
    // Code 0 then shares the id 4721 with code 5.
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(check.Select()->GetCompareOperator(), 0);
    EXPECT_EQ(check.GetID(), 4721);
}

// Writes each check to a file, compares the raw entries as qpdf sees them, then reads the record
// into another check. The raw comparison catches a mistake that writing and reading make alike.
TEST_F(GOVCMYKInkCoverageTest, TheStoredRecordIsTheSelects) {
    const struct {
        const char* name;
        int32_t id;
        int32_t reference;
        int32_t code;
        bool whole;
        double side;
        // Entries 3 and 4 hold half the window's side: a side of 12 is stored as 6 and 6, and
        // reading gives 12 again.
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"maximum",
         1153,
         300,
         2,
         false,
         0,
         {{"/1", "300"},
          {"/2", "2"},
          {"/3", "0"},
          {"/4", "0"},
          {"/5", "false"},
          {"/100005", "R [1]"}}},
        {"minimum with windows",
         1152,
         10,
         1,
         true,
         12,
         {{"/1", "10"},
          {"/2", "1"},
          {"/3", "6"},
          {"/4", "6"},
          {"/5", "true"},
          {"/100005", "R [1]"}}},
        {"total",
         4721,
         100,
         5,
         false,
         0,
         {{"/1", "100"},
          {"/2", "5"},
          {"/3", "0"},
          {"/4", "0"},
          {"/5", "false"},
          {"/100005", "R [2]"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckCMYKInkCoverage check(c.reference, c.code, c.whole, c.side);
        recordfile::RecordDocument document;
        const GOTaggedRecord record(document.Record(), false, false);
        // The header comes before the settings in the same record, and both have to be written
        // before the document is saved.
        check.WriteHeader(record);
        check.WriteSettings(record);
        const std::string path = Fixture(std::string("record-") + c.name + ".pdf");
        const GADict saved = document.SaveAndReopen(path);
        std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
        std::map<std::string, std::string> settings;
        // Keeps the one-digit keys, which are two characters long with their slash, and /100005.
        // Other entries of the record aren't part of this comparison.
        for (const auto& entry : entries)
            if (entry.first == "/100005" || entry.first.size() == 2)
                settings.insert(entry);
        EXPECT_EQ(settings, c.entries);
        // Starts with values that differ from those of every case, including the opposite
        // whole-image flag, so a setting that ReadSettings left untouched would show.
        GOVCheckCMYKInkCoverage read(1, 6, !c.whole, 99);
        ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
        // The id follows from the comparison code that was read: the check was built with code 6
        // and must now answer with the id of the stored one.
        EXPECT_EQ(read.GetID(), c.id);
        EXPECT_EQ(read.Select()->GetReferenceCoverage(), c.reference);
        EXPECT_EQ(read.Select()->GetCompareOperator(), c.code);
        EXPECT_EQ(read.Select()->GetSelectWholeImage(), c.whole);
        EXPECT_DOUBLE_EQ(read.Select()->GetWindowWidth(), c.side);
        EXPECT_DOUBLE_EQ(read.Select()->GetWindowHeight(), c.side);
    }
}

} // namespace govcmykinkcoveragetest
