// The content-compression check and the page-box difference checks through an action list's run
// list over pikepdf files: the pages each reports against what qpdf --json says of the pages'
// content filters and boxes, the box keys that choose the id, the record constants naming the
// boxes, the stored record read back as qpdf sees it, and the registered prototypes.
#include "visitors/colour/GOVCheckContentCompression.h"
#include "visitors/colour/GOVCheckDiffPageBoxes.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueStringID.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVColourVisitors.h"
#include "visitors/document/GOVSelectContentCompression.h"
#include "visitors/document/GOVSelectDiffPageBoxes.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVCheck.h"
#include "visitors/framework/GOVSelect.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/library/GOVVisitorIdTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govpagecheckstest {

// What qpdf says of one page: whether all its content is Flate-compressed, and the width and
// height of the media, crop, art, trim and bleed boxes (box code - 1).
struct QpdfPage {
    bool compressed = false;
    double width[5] = {};
    double height[5] = {};
};

// The tests of this fixture share one folder of input files and take their expectations from qpdf.
// RunCheck then runs a check over the same file, so the two results can be compared page by page.
class PageChecksTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython, "qpdf");
        // Only the first test to arrive writes the files. A fatal failure there leaves SetUp at
        // once, before the base class is set up.
        if (!Folder()) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/visitors/colour/make_page_check_fixtures.py", Folder()));
        }
        RunListTest::SetUp();
    }
    static std::unique_ptr<scratch::ScratchFolder>& Folder() {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        return sFolder;
    }
    static std::string Fixture(const std::string& name) { return Folder()->Path(name); }

    // Reads the pages of a single file. Lines that do not start with a number, such as the one
    // naming the file, fail in the first extraction and are dropped, and so are lines with fewer
    // than eleven numbers. The callers assert the page count, which would reveal a page lost this
    // way.
    static std::vector<QpdfPage> ReadWithQpdf(const std::string& path) {
        std::string out;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/colour/read_page_checks.py '" +
                                               path + "' 2>&1",
                                           &out),
                  0)
            << out;
        std::vector<QpdfPage> pages;
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            QpdfPage page;
            int compressed = 0;
            fields >> compressed;
            page.compressed = compressed != 0;
            for (int box = 0; box < 5; ++box)
                fields >> page.width[box] >> page.height[box];
            // Tests all the extractions of the line at once, because a failed stream stays failed
            // through the later ones.
            if (fields)
                pages.push_back(page);
        }
        return pages;
    }

    // The check's instances on each page, as a run list runs it behind a select-all.
    template <class Check>
    std::vector<int> RunCheck(const Check& check, const std::string& file,
                              GrRecordConfiguration** configuration = nullptr) {
        GODocument document(pikepdffixtures::PathOf(Fixture(file)));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        auto* entry = runlistfixture::EntryOf<Check>(entries);
        EXPECT_NE(entry, nullptr);
        // The function returns a value, so GoogleTest's ASSERT macros cannot be used in it. The
        // failure is recorded above, and the empty list returned here keeps the missing entry from
        // being used.
        if (!entry)
            return {};
        if (configuration)
            *configuration = entry->GetRecordConfiguration();
        // The document's total less the sum over its pages must be 0. With pages reporting 0, 1,
        // 0, 1 and 0 the sum is 2, so a total of 3 would mean that one finding is tied to no page.
        EXPECT_EQ(
            Instances(document, entry->GetRecordConfiguration()) -
                [&] {
                    int sum = 0;
                    for (int n : PageInstances(document, entry->GetRecordConfiguration()))
                        sum += n;
                    return sum;
                }(),
            0)
            << "findings belong to pages";
        return PageInstances(document, entry->GetRecordConfiguration());
    }
};

TEST_F(PageChecksTest, PagesWhoseContentIsNotAllFlateCompressedAreReportedOnce) {
    // qpdf's view is first held against a list written out by hand and only then used to judge the
    // check. A changed fixture or script therefore shows up as such and is not mistaken for a
    // fault of the check.
    const std::vector<QpdfPage> pages = ReadWithQpdf(Fixture("compression.pdf"));
    ASSERT_EQ(pages.size(), 7u);
    std::vector<int> expected;
    for (const QpdfPage& page : pages)
        expected.push_back(page.compressed ? 0 : 1);
    // No filter, LZW only, an array with one plain stream and run length only.
    EXPECT_EQ(expected, (std::vector<int>{1, 1, 1, 0, 0, 0, 1}));
    GOVCheckContentCompression check;
    check.SetSeverity(GrDefaultLogging::kWarning);
    GrRecordConfiguration* configuration = nullptr;
    EXPECT_EQ(RunCheck(check, "compression.pdf", &configuration), expected);
    ASSERT_NE(configuration, nullptr);
    // The message id is the one thing here that ties the findings to their text; the counts alone
    // would not notice a wrong message.
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4308173);
}

TEST_F(PageChecksTest, PagesWhoseBoxesDifferOtherwiseThanExpectedAreReported) {
    const std::vector<QpdfPage> pages = ReadWithQpdf(Fixture("boxes.pdf"));
    ASSERT_EQ(pages.size(), 5u);
    // Each row gives the two box codes, the expected excess of the first box over the second, the
    // id and the two text ids that follow from the boxes, and the pages reported. The rows with
    // bleed and trim show the effect of the expected difference: the second page is reported when
    // 0 is expected and no longer when 6 is, while the first page changes the other way round.
    const struct {
        const char* name;
        int32_t first;
        int32_t second;
        double width;
        double height;
        int32_t id;
        int32_t firstText;
        int32_t secondText;
        std::vector<int> reported;
    } cases[] = {
        // Bleed 6 points wider, and 3 points taller, than trim; 0.0005 is within the tolerance.
        {"bleed against trim", 5, 4, 0, 0, 1204, 4308111, 4308608, {0, 1, 0, 1, 0}},
        {"crop against art", 2, 3, 0, 0, 1203, 4308108, 4308607, {0, 0, 0, 1, 0}},
        {"six points wider", 5, 4, 6, 0, 1204, 4308111, 4308608, {1, 0, 1, 1, 1}},
        {"media against crop", 1, 2, 20, 20, 1203, 4308107, 4308606, {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> expected;
        for (const QpdfPage& page : pages) {
            // Box codes start at 1 and the arrays at 0, hence the subtraction. The sign is kept,
            // so exchanging the two boxes would call for the opposite expected difference.
            const double dw = page.width[c.first - 1] - page.width[c.second - 1];
            const double dh = page.height[c.first - 1] - page.height[c.second - 1];
            // A page is reported if either dimension is off by more than 0.001. The truth value
            // goes into the list as 0 or 1 and so compares directly with the count of findings on
            // the page.
            expected.push_back(std::fabs(dw - c.width) > 0.001 || std::fabs(dh - c.height) > 0.001);
        }
        EXPECT_EQ(expected, c.reported);
        GOVCheckDiffPageBoxes check(c.first, c.second, GSizeBase<double>(c.width, c.height));
        check.SetSeverity(GrDefaultLogging::kWarning);
        // The id is not passed in but follows from the boxes: in these rows bleed against trim
        // gives 1204 and the other pairs give 1203.
        EXPECT_EQ(check.GetID(), c.id);
        GrRecordConfiguration* configuration = nullptr;
        EXPECT_EQ(RunCheck(check, "boxes.pdf", &configuration), expected);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4301049);
        // The box names are kept as constants of the record, each holding the id of a localized
        // text and not the text itself. That is why ids are compared, and why the result does not
        // depend on the language.
        const char* keys[] = {"FirstCurrentBoxType", "SecondCurrentBoxType"};
        const int32_t texts[] = {c.firstText, c.secondText};
        for (int i = 0; i < 2; ++i) {
            const auto* text = dynamic_cast<const GrValueStringID*>(
                configuration->GetConstants()->GetValue(GName(keys[i])));
            ASSERT_NE(text, nullptr) << keys[i];
            EXPECT_EQ(text->GetID(), texts[i]) << keys[i];
        }
    }
}

TEST_F(PageChecksTest, KeysChooseTheBoxesTheDifferencesAndTheId) {
    // Starts with crop against art, a pair with id 1203, so that the change to 1204 below can only
    // be the work of the keys.
    GOVCheckDiffPageBoxes check(2, 3, GSizeBase<double>(0, 0));
    check.SetSeverity(GrDefaultLogging::kWarning);
    // Only stores the value under its key. The check takes it over at the next LoadSettings, and
    // the stored keys stay, so a later load sees the earlier ones again unless they were replaced.
    auto set = [&check](const char* key, GValueImp* value) {
        check.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    };
    set("PageBoxType1", new GConcreteValueImp<int32_t>(5));
    set("PageBoxType2", new GConcreteValueImp<int32_t>(4));
    check.LoadSettings();
    EXPECT_EQ(check.GetID(), 1204);
    // The boxes are held by the check and by its select visitor. Both have to follow the keys,
    // since otherwise the check could name one pair of boxes while the select compared another.
    ASSERT_NE(check.Select(), nullptr);
    EXPECT_EQ(check.Select()->GetFirstBox(), 5);
    EXPECT_EQ(check.Select()->GetSecondBox(), 4);
    EXPECT_EQ(RunCheck(check, "boxes.pdf"), (std::vector<int>{0, 1, 0, 1, 0}));

    // Only doubles set the differences; only longs the boxes.
    set("WidthDifference", new GConcreteValueImp<double>(6));
    set("HeightDifference", new GConcreteValueImp<int32_t>(3));
    set("PageBoxType1", new GConcreteValueImp<double>(1));
    // Three keys are set, but only the width has the type it needs. The integer given for the
    // height leaves it at 0, and the double given for the first box leaves it at 5. Neither makes
    // the call fail.
    check.LoadSettings();
    EXPECT_EQ(check.GetFirstBox(), 5);
    EXPECT_EQ(check.GetDifference().mWidth, 6);
    EXPECT_EQ(check.GetDifference().mHeight, 0);
    EXPECT_EQ(check.Select()->GetDifference().mWidth, 6);
    // Bleed against trim with 6 points expected, the same setup as the third row of the previous
    // test and the same pages.
    EXPECT_EQ(RunCheck(check, "boxes.pdf"), (std::vector<int>{1, 0, 1, 1, 1}));

    set("PageBoxType1", new GConcreteValueImp<int32_t>(1));
    set("PageBoxType2", new GConcreteValueImp<int32_t>(2));
    check.LoadSettings();
    // Media against crop is no longer the bleed and trim pair, so the id goes back to 1203: it is
    // worked out again on each of these loads and does not stick once changed.
    EXPECT_EQ(check.GetID(), 1203);
}

TEST_F(PageChecksTest, TheStoredRecordReadsBackAsQpdfShowsIt) {
    // The negative, fractional height shows that the sign and the decimals of a difference are
    // kept in the record.
    GOVCheckDiffPageBoxes check(5, 4, GSizeBase<double>(6, -2.5));
    recordfile::RecordDocument document;
    check.WriteSettings(GOTaggedRecord(document.Record(), false, false));
    const std::string path = Fixture("record-boxes.pdf");
    const GADict saved = document.SaveAndReopen(path);
    // qpdf reads the saved file independently of the library's own reader, so an error made alike
    // in writing and reading would still show. Entry 1 holds width and height as an array, entries
    // 2 and 3 the first and second box.
    const std::map<std::string, std::string> entries = recordfile::QpdfRecordEntries(path);
    EXPECT_EQ(entries,
              (std::map<std::string, std::string>{{"/1", "[6, -2.5]"}, {"/2", "5"}, {"/3", "4"}}));
    // Starts from other boxes and zero differences, so each value checked below must have been
    // read from the record.
    GOVCheckDiffPageBoxes read(2, 3, GSizeBase<double>(0, 0));
    ASSERT_TRUE(read.ReadSettings(GOTaggedRecord(saved, false, false)));
    EXPECT_EQ(read.GetFirstBox(), 5);
    EXPECT_EQ(read.GetSecondBox(), 4);
    EXPECT_EQ(read.GetDifference().mWidth, 6);
    EXPECT_EQ(read.GetDifference().mHeight, -2.5);
    ASSERT_NE(read.Select(), nullptr);
    EXPECT_EQ(read.Select()->GetFirstBox(), 5);
    EXPECT_EQ(read.Select()->GetDifference().mHeight, -2.5);
    // The keys follow the record.
    const double* width = GetValueAs<double>(read.GetSetting(GBuffer("WidthDifference")).Get());
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(*width, 6);
    // A clone carries a select of its own with the same values.
    const std::unique_ptr<GOVisitorBase> clone(read.Clone());
    auto* copy = dynamic_cast<GOVCheckDiffPageBoxes*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Select(), nullptr);
    EXPECT_NE(copy->Select(), read.Select());
    EXPECT_EQ(copy->Select()->GetSecondBox(), 4);
}

TEST(GOVPageChecksRegistrationTest, TheCreatorsBuildThePrototypesAsTheirRowsSay) {
    // This test uses no fixture class and so does the start and the cleanup itself: visitors
    // installed, library started, then at the end the library shut down and the visitors removed.
    GOVInstallColourVisitors();
    ASSERT_TRUE(GOVLibraryStartup());
    for (int32_t id : {2098, 1203, 1204}) {
        SCOPED_TRACE(id);
        // The table row is the yardstick: id, kind, flags, sub-kind, text and select id of the
        // created visitor are compared with it, so a creator and its row cannot drift apart
        // unnoticed.
        const GOVVisitorIdRow* row = GOVFindVisitorIdRow(id);
        ASSERT_NE(row, nullptr);
        std::unique_ptr<GOVisitorBase> visitor(CreateVisitor(id));
        ASSERT_NE(visitor, nullptr);
        EXPECT_EQ(visitor->GetID(), id);
        EXPECT_EQ(visitor->GetKind(), row->kind);
        EXPECT_EQ(int64_t(visitor->GetFlags()), row->flags);
        EXPECT_EQ(visitor->GetSubID(), row->subKind);
        EXPECT_EQ(visitor->ModificationFlags(), 0);
        GString name;
        GString description;
        visitor->GetName(name);
        visitor->GetDescription(description);
        GString expected;
        // Name and description are both expected to be the text of the row's single name message,
        // looked up in the same way as the visitor's own texts.
        LookupLocalizedString(int32_t(row->nameMessage), expected);
        EXPECT_TRUE(name == expected);
        EXPECT_TRUE(description == expected);
        auto* check = dynamic_cast<GOVCheck*>(visitor.get());
        ASSERT_NE(check, nullptr);
        // A check needs a select visitor to be given its pages, so its presence is asserted before
        // its id is compared with the row's.
        ASSERT_NE(check->GetSelectVisitor(), nullptr);
        EXPECT_EQ(check->GetSelectVisitor()->GetID(), row->selectId);
        GString why;
        EXPECT_TRUE(visitor->Validate(why));
    }
    // The row does not tell which boxes a prototype compares, so these are checked apart: 1204
    // must come with bleed as its first box and trim as its second.
    const std::unique_ptr<GOVisitorBase> bleed(CreateVisitor(1204));
    auto* boxes = dynamic_cast<GOVCheckDiffPageBoxes*>(bleed.get());
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->GetFirstBox(), 5);
    EXPECT_EQ(boxes->GetSecondBox(), 4);
    GOVLibraryShutdown();
    if (GOICC2GCICCSpaceMap::Instance() == nullptr)
        GOICC2GCICCSpaceMap::Startup();
    GOVRemoveColourVisitors();
}

} // namespace govpagecheckstest
