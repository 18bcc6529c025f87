// The same-size check, the page-box selection and the page-box check over pages pikepdf wrote,
// with sizes as pdfinfo reads them.
#include "report/database/GrRecordConfiguration.h"
#include "visitors/document/GOVCheckPageBox.h"
#include "visitors/document/GOVCheckPagesSameSize.h"
#include "visitors/document/GOVSelectByPageBox.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueWithUnit.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace govpageboxcheckstest {
// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.

using runlistfixture::Entries;
using runlistfixture::EntryOf;

// Adds the page-box files and two helpers to the run-list fixture. The measured sizes come from
// pdfinfo, so the expected values do not depend on the code under test.
class PageBoxChecksTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        // Stops SetUp when the files could not be made; otherwise the failure would end only the
        // helper and the tests would open files that do not exist.
        ASSERT_NO_FATAL_FAILURE(runlistfixture::NeedPageBoxFixtures(mFolder));
        RunListTest::SetUp();
    }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    // Page sizes (width, height) as pdfinfo prints them, rotation not applied.
    std::vector<std::pair<double, double>> PdfinfoSizes(const std::string& name) {
        std::string output;
        // The page range makes pdfinfo print one size line per page instead of one for the first
        // page; 99 is simply more than any of these files has, and pdfinfo stops at the last page.
        EXPECT_EQ(shellcommand::RunCommand("pdfinfo -f 1 -l 99 '" + Fixture(name) + "'", &output),
                  0);
        std::vector<std::pair<double, double>> sizes;
        std::istringstream lines(output);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t at = line.find(" size: ");
            // Both conditions are needed: the "File size:" line contains the same text but does
            // not start with "Page", and the "Pages:" line starts with it but has no size.
            if (line.rfind("Page", 0) != 0 || at == std::string::npos)
                continue;
            // The text searched for is 7 characters long, so reading starts right behind it.
            std::istringstream numbers(line.substr(at + 7));
            double width = 0, height = 0;
            std::string times;
            // For "595.28 x 841.89" the string takes the "x" between the two numbers.
            numbers >> width >> times >> height;
            sizes.emplace_back(width, height);
        }
        return sizes;
    }

    // Runs the check and answers its run entry.
    GOVCheckPageBox* RunPageBoxCheck(const GOVCheckPageBox& check, GODocument& document,
                                     Entries& entries) {
        // The entries belong to the caller because the returned pointer is taken from them; they
        // have to stay alive as long as it is used.
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        return EntryOf<GOVCheckPageBox>(entries);
    }

    std::string mFolder;
};

// Restores the process-wide coordinates rounding rule however a test ends.
struct CoordinatesRule {
    // The rule holds from here to the end of the enclosing scope, so the object must be a named
    // local declared before the run it should affect.
    CoordinatesRule(int32_t mode, double value) {
        GOVComparator::SetUnitRule(GOVComparator::kCoordinatesUnit, mode, value);
    }
    // Runs also when an ASSERT leaves the test early. It sets no rule rather than the one that was
    // there before, so two of these objects should not be nested.
    ~CoordinatesRule() {
        GOVComparator::SetUnitRule(GOVComparator::kCoordinatesUnit, GOVComparator::kNoRule, 0);
    }
};

TEST_F(PageBoxChecksTest, TheFixturesHaveTheSizesPdfinfoReads) {
    const auto sizes = PdfinfoSizes("same_size.pdf");
    // Asserted because the loop below indexes five elements.
    ASSERT_EQ(sizes.size(), 5u);
    GODocument document(pikepdffixtures::PathOf(Fixture("same_size.pdf")));
    for (int32_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const GRectBase<double> media = document.GetPage(i)->GetBox(GOPage::kMediaBox, false, 0);
        // pdfinfo prints rounded numbers, hence the small allowance.
        EXPECT_NEAR(media.Width(), sizes[size_t(i)].first, 0.005);
        EXPECT_NEAR(media.Height(), sizes[size_t(i)].second, 0.005);
    }
}

// The first page sets the size that the others are compared with. A file with one page has nothing
// to compare and gives no instance.
TEST_F(PageBoxChecksTest, PagesDifferingByMoreThanAPointFromTheFirstAreReported) {
    struct Case {
        const char* file;
        int32_t boxType;
        int instances;
    };
    // Widths and heights 0.9 off, landscape, turned and moved pages match A4; 1.1 off do not.
    const Case cases[] = {
        {"same_size.pdf", GOPage::kMediaBox, 0},   {"different_size.pdf", GOPage::kMediaBox, 2},
        {"user_unit.pdf", GOPage::kMediaBox, 0},   {"zero_first.pdf", GOPage::kMediaBox, 1},
        {"trim_clipped.pdf", GOPage::kTrimBox, 1}, {"one_page.pdf", GOPage::kMediaBox, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GODocument document(pikepdffixtures::PathOf(Fixture(c.file)));
        GOVCheckPagesSameSize check(c.boxType);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        // The comparison tolerance is process-wide state. It is noted before the run and compared
        // afterwards, since a tolerance left changed would alter comparisons in whatever runs
        // next.
        const double tolerance = GComparisonTolerance::GetTolerance();
        Run(entries, document);
        EXPECT_EQ(GComparisonTolerance::GetTolerance(), tolerance);
        EXPECT_FALSE(GComparisonTolerance::GetRelative());
        GOVCheckPagesSameSize* run = EntryOf<GOVCheckPagesSameSize>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(Instances(document, run->GetRecordConfiguration()), c.instances);
    }
}

TEST_F(PageBoxChecksTest, ACoordinatesRoundingRuleDecidesInsteadOfThePoint) {
    // 596.18 against 595.28 differs after rounding to whole points (596 and 595).
    CoordinatesRule whole(GOVComparator::kRound, 0);
    GODocument document(pikepdffixtures::PathOf(Fixture("same_size.pdf")));
    GOVCheckPagesSameSize check(GOPage::kMediaBox);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    EXPECT_EQ(
        Instances(document, EntryOf<GOVCheckPagesSameSize>(entries)->GetRecordConfiguration()), 1);
}

TEST_F(PageBoxChecksTest, SameSizeSettingsAndMessage) {
    GOVCheckPagesSameSize check(GOPage::kTrimBox);
    EXPECT_EQ(check.GetID(), 1164);
    EXPECT_EQ(check.GetFlags(), 0x20u);
    check.SetSeverity(GrDefaultLogging::kWarning);
    // Builds the record configuration without a run, so the message and its constants can be
    // checked without opening a document. The severity is set before it.
    check.PrepareRecordConfiguration();
    GrRecordConfiguration* configuration = check.GetRecordConfiguration();
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4311000);
    const GrValue* box = configuration->GetConstants()->GetValue(GName("BoxType"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Equals(GrValueStringID(4309554)));

    // An in-memory document owns the dictionary of the record, so it is declared first and
    // outlives the record.
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    check.WriteSettings(record);
    int32_t stored = 0;
    EXPECT_TRUE(record.ReadLong(GOVCheckPagesSameSize::kBoxTypeTag, stored));
    EXPECT_EQ(stored, 4);
    // Starts as the media box, number 1, so the 4 checked below has to come from the record.
    GOVCheckPagesSameSize read(GOPage::kMediaBox);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetBoxType(), 4);
    // Only a page-box value loads.
    read.SetSetting(GBuffer("BoxType"),
                    GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    read.LoadSettings();
    EXPECT_EQ(read.GetBoxType(), 4);
    read.SetSetting(
        GBuffer("BoxType"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kCropBox)));
    read.LoadSettings();
    EXPECT_EQ(read.GetBoxType(), 2);
}

TEST_F(PageBoxChecksTest, TheSelectionPassesPagesByTheirDisplayedBox) {
    struct Case {
        const char* name;
        // Chooses between comparing width and height and comparing the four edges of a rectangle.
        bool checkSize;
        // As the rows use them: 0 is not equal, 1 equal, 2 smaller, 3 at most, 4 larger, 5 at
        // least. A rectangle row has just this one type, where 0 turns the result of the equality
        // round.
        int32_t widthType;
        int32_t heightType;
        double width;
        double height;
        GRectBase<double> rect;
        // The limit is inclusive: with 5, page 3 passes against 595 because 600 - 595 is exactly
        // 5. With 4 and a width of 600, page 1 fails because 600 - 595.28 = 4.72. For rectangles
        // it applies to each edge: page 1 has [10 10 605.28 851.89], at most 2.28 away from (12,
        // 8, 603, 854) and so within 3.
        double precision;
        // Reverses the final answer: the row "inverted" expects the opposite of the row before it
        // for every page.
        bool invert;
        // Lets a page match in either position, so page 2, lying at 841.89 x 595.28, also passes
        // as 595 x 842.
        bool ignoreOrientation;
        // Normally both dimensions must satisfy their comparison. In the row "not equal" page 3
        // differs in width alone and page 4 in height alone, so neither passes; page 2 differs in
        // both. With this flag one matching dimension is enough, which lets page 1 pass on its
        // height of 841.89 although its width misses 600.
        bool combineWithOr;
        // Pages 1 to 4 of page_boxes.pdf: A4 trim, the same turned, 600 wide, 850 tall.
        std::vector<bool> selected;
    };
    // Filler for the size rows, whose constructor takes no rectangle.
    const GRectBase<double> none;
    const Case cases[] = {
        {"equal to 595 x 842",
         true,
         1,
         1,
         595,
         842,
         none,
         5,
         false,
         false,
         false,
         {true, false, true, false}},
        {"orientation ignored",
         true,
         1,
         1,
         595,
         842,
         none,
         5,
         false,
         true,
         false,
         {true, true, true, false}},
        {"inverted", true, 1, 1, 595, 842, none, 5, true, true, false, {false, false, false, true}},
        {"precision 4",
         true,
         1,
         1,
         600,
         842,
         none,
         4,
         false,
         false,
         false,
         {false, false, true, false}},
        {"either dimension",
         true,
         1,
         1,
         600,
         842,
         none,
         4,
         false,
         false,
         true,
         {true, false, true, false}},
        {"smaller than 598 wide and at most 850 tall",
         true,
         2,
         3,
         598,
         850,
         none,
         0,
         false,
         false,
         false,
         {true, false, false, true}},
        {"larger than 596, at least 840",
         true,
         4,
         5,
         596,
         840,
         none,
         0,
         false,
         false,
         false,
         {false, false, true, false}},
        {"not equal",
         true,
         0,
         0,
         595.28,
         841.89,
         none,
         0.01,
         false,
         false,
         false,
         {false, true, false, false}},
        {"rectangle equal",
         false,
         1,
         1,
         0,
         0,
         GRectBase<double>(12, 8, 603, 854),
         3,
         false,
         true,
         false,
         {true, false, false, false}},
        {"rectangle, type 0 inverts",
         false,
         0,
         0,
         0,
         0,
         GRectBase<double>(12, 8, 603, 854),
         3,
         false,
         true,
         false,
         {false, true, true, true}},
    };
    GODocument document(pikepdffixtures::PathOf(Fixture("page_boxes.pdf")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rectangle constructor takes one comparison type and no orientation flag, so the
        // height type and ignoreOrientation of the rectangle rows do not reach the selection.
        std::unique_ptr<GOVSelectByPageBox> select(
            c.checkSize
                ? new GOVSelectByPageBox(c.widthType, c.heightType, GOPage::kTrimBox, c.width,
                                         c.height, c.precision, c.invert, c.ignoreOrientation)
                : new GOVSelectByPageBox(c.widthType, GOPage::kTrimBox, c.rect, c.precision,
                                         c.invert));
        // Neither constructor has a parameter for this flag, so it is set separately, before the
        // first page is tested.
        select->SetCombineWithOr(c.combineWithOr);
        for (int32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i + 1);
            // Page numbers in the document and in the expected vector both start at 0; the trace
            // adds 1 to match the page numbers used in the cases.
            EXPECT_EQ(select->SelectPage(document.GetPage(i).Get()), c.selected[size_t(i)]);
            // Objects on the page follow it.
            EXPECT_EQ(select->SelectObject(document.GetPage(i).Get()), c.selected[size_t(i)]);
        }
    }
}

// Writes each combination, checks which version was chosen and reads it back into a selection that
// started with other values. A version too low for its values would lose one of them on the way.
TEST_F(PageBoxChecksTest, TheSelectionStoresTheSmallestVersionThatHoldsItsValues) {
    struct Case {
        int32_t widthType;
        int32_t heightType;
        bool invert;
        bool combine;
        bool ignore;
        int32_t version;
    };
    // Version 1 has one comparison type and implies inversion, so differing types or no inversion
    // need version 2. Combining with or and ignoring the orientation fit version 3 when both are
    // set; having just one of them takes version 4.
    const Case cases[] = {
        {1, 1, true, false, false, 1},  {1, 2, true, false, false, 2},
        {1, 1, false, false, false, 2}, {1, 1, true, true, true, 3},
        {1, 1, true, true, false, 4},   {1, 1, true, false, true, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        GOVSelectByPageBox select(c.widthType, c.heightType, GOPage::kCropBox, 100, 200, 2,
                                  c.invert, c.ignore);
        select.SetCombineWithOr(c.combine);
        GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        select.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // Box, size, precision and comparison types differ from what was stored, so values left
        // unread would show.
        GOVSelectByPageBox read(0, 0, GOPage::kTrimBox, 0, 0, 5, false, false);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetBoxType(), 2);
        EXPECT_EQ(read.GetWidth(), 100);
        EXPECT_EQ(read.GetHeight(), 200);
        EXPECT_EQ(read.GetPrecision(), 2);
        EXPECT_EQ(read.GetWidthType(), c.widthType);
        // In a version 1 record the height type is taken from the width type, which is why the
        // version is chosen only when the two agree.
        EXPECT_EQ(read.GetHeightType(), c.heightType);
        EXPECT_EQ(read.GetInvert(), c.invert);
        EXPECT_EQ(read.GetCombineWithOr(), c.combine);
        EXPECT_EQ(read.GetIgnoreOrientation(), c.ignore);
    }
}

TEST_F(PageBoxChecksTest, AFirstVersionSelectionRecordKnowsOneTypeAndAlwaysInverts) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Declares version 1 but then adds fields that this version does not use, each with a value
    // that would show if it were read.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(GOVSelectByPageBox::kWidthTypeTag, 4);
    record.WriteLong(GOVSelectByPageBox::kHeightTypeTag, 2);
    record.WriteBool(GOVSelectByPageBox::kInvertTag, false);
    record.WriteBool(GOVSelectByPageBox::kCombineWithOrTag, true);
    // The orientation flag starts as true and is expected to be false, so reading an old record
    // resets it instead of keeping the present value.
    GOVSelectByPageBox read(0, 0, GOPage::kTrimBox, 0, 0, 5, false, true);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetWidthType(), 4);
    // The stored height type is 2, yet the result is 4: the width type serves for both dimensions.
    EXPECT_EQ(read.GetHeightType(), 4);
    EXPECT_TRUE(read.GetInvert());
    EXPECT_FALSE(read.GetCombineWithOr());
    EXPECT_FALSE(read.GetIgnoreOrientation());
}

// Answers null both for a missing configuration and for a missing key. A test that expects null
// for a key should therefore make sure first that the configuration exists.
const GrValue* Constant(GrRecordConfiguration* configuration, const char* key) {
    return configuration ? configuration->GetConstants()->GetValue(GName(key)) : nullptr;
}

TEST_F(PageBoxChecksTest, TheCheckReportsWidthHeightOrBothWithTheMeasuredValues) {
    struct Case {
        const char* name;
        double width;
        double height;
        double precision;
        // Ignoring the orientation lets a turned page pass if it matches as a whole. Against 600 x
        // 842 within 4, page 2 does not match turned either, since 595.28 is 4.72 short. It is
        // then judged as it lies, 841.89 x 595.28, and fails in both dimensions, as page 4 does
        // with 595.28 x 850. That makes the 2 in the last row.
        bool ignoreOrientation;
        // These three count pages, and a page belongs to at most one of them. Against 595 x 842
        // within 5, page 4 is 8 too tall and fails in height alone, while page 3 with 600 is just
        // accepted.
        int widthOnly;
        int heightOnly;
        int both;
    };
    // Pages: A4 trim, the same turned, 600 x 841.89, 595.28 x 850.
    const Case cases[] = {
        {"A4 against 595 x 842 with 5", 595, 842, 5, true, 0, 1, 0},
        {"landscape reported when orientation counts", 595, 842, 5, false, 0, 1, 1},
        {"against 600 x 842 with 4", 600, 842, 4, true, 1, 0, 2},
    };
    GODocument document(pikepdffixtures::PathOf(Fixture("page_boxes.pdf")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In size mode the required width and height are passed as a rectangle starting at the
        // origin.
        GOVCheckPageBox check(GOPage::kTrimBox, GRectBase<double>(0, 0, c.width, c.height), true,
                              c.precision, c.ignoreOrientation);
        EXPECT_EQ(check.GetID(), 1198);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        GOVCheckPageBox* run = RunPageBoxCheck(check, document, entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(Instances(document, run->GetWidthConfiguration()), c.widthOnly);
        EXPECT_EQ(Instances(document, run->GetHeightConfiguration()), c.heightOnly);
        // Width and height each add an instance to the record for both.
        EXPECT_EQ(Instances(document, run->GetBothConfiguration()), 2 * c.both);
        EXPECT_EQ(run->GetWidthConfiguration()->GetContext()->GetMessageID(), 4309711);
        EXPECT_EQ(run->GetHeightConfiguration()->GetContext()->GetMessageID(), 4309710);
        EXPECT_EQ(run->GetBothConfiguration()->GetContext()->GetMessageID(), 4309712);
        const GrValue* comparator = Constant(run->GetBothConfiguration(), "WidthComparator");
        ASSERT_NE(comparator, nullptr);
        EXPECT_TRUE(comparator->Equals(GrValueStringID(494081)));
        const GrValue* box = Constant(run->GetWidthConfiguration(), "BoxType");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Equals(GrValueStringID(4309554)));
        // The required width is a constant of the configuration, as it is the same for all pages.
        // The measured height below is stored with the instance.
        const GrValue* required = Constant(run->GetWidthConfiguration(), "RequiredWidth");
        ASSERT_NE(required, nullptr);
        EXPECT_TRUE(required->Equals(GrValueWithUnit(new GrValueNumber(c.width))));
        // Applies to the first two cases, where page 4 alone fails in height, so exactly one value
        // is expected.
        if (c.heightOnly > 0) {
            const auto heights = Values(document, run->GetHeightConfiguration(), "Height");
            ASSERT_EQ(heights.size(), 1u);
            // The number is wrapped in a value that carries the unit, so it takes two casts to
            // reach it.
            const auto* measured = dynamic_cast<const GrValueWithUnit*>(heights[0].Get());
            ASSERT_NE(measured, nullptr);
            const auto* number = dynamic_cast<const GrValueNumber*>(measured->GetInner());
            ASSERT_NE(number, nullptr);
            // The trim box of page 4 clipped to the media box: 860 - 10.
            EXPECT_NEAR(number->GetValue(), 850, 1e-9);
        }
    }
}

// The trim boxes of the file's pages as pdfinfo -box prints them (clipped to the media box).
std::vector<GRectBase<double>> PageBoxChecksTestTrimBoxes(const std::string& file) {
    std::string output;
    // With -box and a page range pdfinfo prints a line for every box of every page.
    EXPECT_EQ(shellcommand::RunCommand("pdfinfo -box -f 1 -l 99 '" + file + "'", &output), 0);
    std::vector<GRectBase<double>> boxes;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t at = line.find("TrimBox:");
        // Keeps the per-page lines and, among these, the ones for the trim box; the other boxes
        // have lines of the same form.
        if (line.rfind("Page", 0) != 0 || at == std::string::npos)
            continue;
        // "TrimBox:" has 8 characters. The four numbers behind it are left, bottom, right and top,
        // the order in which they are read into the rectangle.
        std::istringstream numbers(line.substr(at + 8));
        GRectBase<double> box;
        numbers >> box.mX0 >> box.mY0 >> box.mX1 >> box.mY1;
        boxes.push_back(box);
    }
    return boxes;
}

// A page failing in both sides adds an instance with its width and one with its height to the
// record for both; the database keeps the page once in it, with both values, however the run
// left its slice: held in memory throughout, or stored when the next page's slice was made.
// Sizes against 595 x 842 within 5, turned pages not accepted, from pdfinfo -box.
TEST_F(PageBoxChecksTest, APageFailingBothSidesIsOneInstanceWithBothValuesAsStored) {
    const std::vector<GRectBase<double>> boxes =
        PageBoxChecksTestTrimBoxes(Fixture("page_boxes.pdf"));
    // Asserted because page 2 is read below as boxes[1].
    ASSERT_EQ(boxes.size(), 4u);
    std::vector<int> widthOnly, heightOnly, both;
    for (const GRectBase<double>& box : boxes) {
        // The comparison is strict, so page 3, which is 5 wider than required, does not fail.
        const bool widthFails = std::abs(box.Width() - 595) > 5;
        const bool heightFails = std::abs(box.Height() - 842) > 5;
        // The flags are stored as int, 0 or 1, so that the vectors can be compared directly with
        // the instance counts of the pages.
        widthOnly.push_back(widthFails && !heightFails);
        heightOnly.push_back(!widthFails && heightFails);
        both.push_back(widthFails && heightFails);
    }
    // The fixture has a page of each kind but width alone.
    ASSERT_EQ(both, (std::vector<int>{0, 1, 0, 0}));
    ASSERT_EQ(heightOnly, (std::vector<int>{0, 0, 0, 1}));
    const struct {
        const char* name;
        bool holdSlices;
    } cases[] = {{"slices held", true}, {"slices stored", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the run-list fixture up afresh for each case, so instances of the first do not
        // count in the second. The qualified call leaves out this class's own SetUp, whose files
        // are already there.
        TearDown();
        RunListTest::SetUp();
        GODocument document(pikepdffixtures::PathOf(Fixture("page_boxes.pdf")));
        // Holds every page for the whole run in both cases, so that the slices are the one thing
        // that differs between them.
        std::vector<GSharedObject<GOPage>> pages;
        std::vector<GSharedObject<GrRDBSlicePage>> held;
        for (int32_t i = 0; i < document.GetPageCount(); ++i) {
            pages.push_back(document.GetPage(i));
            // Holding a reference to each page's slice keeps it in memory during the run; without
            // it a slice may be stored as soon as the next page gets its own.
            if (c.holdSlices)
                held.push_back(mDatabase->FindDocSlice(document.GetPDFDoc())
                                   ->GetPageSlice(pages.back().Get()));
        }
        GOVCheckPageBox check(GOPage::kTrimBox, GRectBase<double>(0, 0, 595, 842), true, 5, false);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document, pages);
        GOVCheckPageBox* run = EntryOf<GOVCheckPageBox>(entries);
        ASSERT_NE(run, nullptr);
        // Must come before the counting, since the expected numbers are those of the stored
        // slices.
        CommitPageSlices(document);
        EXPECT_EQ(PageInstances(document, run->GetWidthConfiguration()), widthOnly);
        EXPECT_EQ(PageInstances(document, run->GetHeightConfiguration()), heightOnly);
        // Page 2 counts once here, whereas the test above, which does not commit the slices, finds
        // two instances for each page failing in both dimensions.
        EXPECT_EQ(PageInstances(document, run->GetBothConfiguration()), both);
        const struct {
            const char* key;
            double value;
        } values[] = {{"Width", boxes[1].Width()}, {"Height", boxes[1].Height()}};
        for (const auto& v : values) {
            SCOPED_TRACE(v.key);
            const auto found = Values(document, run->GetBothConfiguration(), v.key);
            // One value per key shows that merging the two instances neither dropped the width or
            // the height nor stored one of them twice.
            ASSERT_EQ(found.size(), 1u);
            const auto* measured = dynamic_cast<const GrValueWithUnit*>(found[0].Get());
            ASSERT_NE(measured, nullptr);
            const auto* number = dynamic_cast<const GrValueNumber*>(measured->GetInner());
            ASSERT_NE(number, nullptr);
            EXPECT_NEAR(number->GetValue(), v.value, 0.005);
        }
        // This member belongs to the fixture and would outlive the document of this turn, so it is
        // emptied while the document still exists.
        mHeldSlices.clear();
        held.clear();
    }
}

TEST_F(PageBoxChecksTest, RectangleModeReportsTheActualRectangle) {
    GODocument document(pikepdffixtures::PathOf(Fixture("page_boxes.pdf")));
    // Given upside down: normalised for the comparison and the report.
    GOVCheckPageBox check(GOPage::kTrimBox, GRectBase<double>(10, 851.89, 605.28, 10), false, 1,
                          true);
    EXPECT_EQ(check.GetID(), 1199);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    GOVCheckPageBox* run = RunPageBoxCheck(check, document, entries);
    ASSERT_NE(run, nullptr);
    GrRecordConfiguration* own = run->GetRecordConfiguration();
    EXPECT_EQ(own->GetContext()->GetMessageID(), 4301030);
    // Pages 2 to 4 differ from it.
    EXPECT_EQ(Instances(document, own), 3);
    // The reference is expected in its ordered form, not as it was passed in. It is a constant,
    // while the actual rectangle is stored once for each of the three pages reported.
    const GrValue* reference = Constant(own, "ReferenceDimensions");
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->Equals(
        GrValueWithUnit(new GrValueRect(GRectBase<double>(10, 10, 605.28, 851.89)))));
    EXPECT_EQ(Values(document, own, "ActualDimensions").size(), 3u);
}

TEST_F(PageBoxChecksTest, AnUpsideDownRectangleFailsValidationUnlessBound) {
    // The bottom edge 100 lies above the top edge 0. Running a check accepts such a rectangle and
    // orders it, but validation rejects it.
    GOVCheckPageBox check(GOPage::kCropBox, GRectBase<double>(0, 100, 50, 0), false, 5, true);
    GString why;
    EXPECT_FALSE(check.Validate(why));
    // The message still contains its placeholder for the line number; Validate does not fill it
    // in.
    EXPECT_TRUE(why == GString::FromStdString("Line %1: No valid rectangle", GUtf8EncodingGet()));
    const GString variable = GString::FromStdString("v", GUtf8EncodingGet());
    // Once an edge is bound to a variable, the number held now says nothing about the final order,
    // so the same rectangle is accepted.
    check.GetVariableBindings().Rebind(GName("PageBoxRectBottom"), &variable);
    EXPECT_TRUE(check.Validate(why));
    GOVCheckPageBox sideways(GOPage::kCropBox, GRectBase<double>(50, 0, 0, 100), false, 5, true);
    EXPECT_FALSE(sideways.Validate(why));
    // Both pairs of edges are reversed here, but size mode does not apply the rule about their
    // order.
    GOVCheckPageBox sizeMode(GOPage::kCropBox, GRectBase<double>(50, 100, 0, 0), true, 5, true);
    EXPECT_TRUE(sizeMode.Validate(why));
}

TEST_F(PageBoxChecksTest, TheCheckStoresTheSmallestVersionAndReadsOldRecords) {
    struct Case {
        const char* name;
        GRectBase<double> rect;
        bool checkSize;
        double precision;
        bool ignore;
        int32_t version;
    };
    // Each row needs one feature more than the version before it can hold. Precision 5, rectangle
    // mode, ordered edges and an ignored orientation are what version 1 assumes; the first
    // departure from these decides the version.
    const Case cases[] = {
        {"defaults", GRectBase<double>(), false, 5, true, 1},
        {"another precision", GRectBase<double>(1, 2, 3, 4), false, 4, true, 2},
        {"size mode", GRectBase<double>(0, 0, 100, 200), true, 5, true, 3},
        {"upside down", GRectBase<double>(0, 200, 100, 0), false, 5, true, 4},
        {"orientation counts", GRectBase<double>(1, 2, 3, 4), false, 5, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOVCheckPageBox check(GOPage::kArtBox, c.rect, c.checkSize, c.precision, c.ignore);
        GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        ASSERT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        // The fields accumulate: a version writes those of the lower ones as well. The last row
        // has the default precision of 5 and is still expected to store it, because its
        // orientation flag requires version 5.
        EXPECT_EQ(record.Has(GOVCheckPageBox::kPrecisionTag), c.version > 1);
        EXPECT_EQ(record.Has(GOVCheckPageBox::kWidthTypeTag), c.version > 2);
        EXPECT_EQ(record.Has(GOVCheckPageBox::kTopTag), c.version > 3);
        EXPECT_EQ(record.Has(GOVCheckPageBox::kIgnoreOrientationTag), c.version > 4);
        // Starts with the opposite flags and another box, precision and rectangle, so that in the
        // first row even the values a version 1 record leaves out must be reset by reading.
        GOVCheckPageBox read(GOPage::kMediaBox, GRectBase<double>(7, 7, 9, 9), !c.checkSize, 1,
                             !c.ignore);
        EXPECT_TRUE(read.ReadSettings(record));
        EXPECT_EQ(read.GetBoxType(), 3);
        EXPECT_EQ(read.GetCheckSize(), c.checkSize);
        EXPECT_EQ(read.GetPrecision(), c.precision);
        EXPECT_EQ(read.GetIgnoreOrientation(), c.ignore);
        EXPECT_EQ(read.GetWidthType(), 1);
        EXPECT_EQ(read.GetRect().mX0, c.rect.mX0);
        // In the row "upside down" the bottom must come back as 200 and the top as 0: the record
        // keeps the edges as given instead of ordering them.
        EXPECT_EQ(read.GetRect().mY0, c.rect.mY0);
        EXPECT_EQ(read.GetRect().mX1, c.rect.mX1);
        EXPECT_EQ(read.GetRect().mY1, c.rect.mY1);
        // The select visitor is rebuilt from what was read.
        const auto* select = dynamic_cast<const GOVSelectByPageBox*>(read.GetSelectVisitor());
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetCheckSize(), c.checkSize);
        // The selection is inverted because the check is about pages that do not match, and an
        // inverted selection lets exactly those through.
        EXPECT_TRUE(select->GetInvert());
        EXPECT_EQ(select->GetPrecision(), c.precision);
    }

    // A rectangle check whose width type inverts it keeps that type.
    {
        GOVCheckPageBox check(GOPage::kArtBox, GRectBase<double>(1, 2, 3, 4), false, 5, true);
        // Type 0 reverses the rectangle comparison. A record below version 3 has no width type
        // tag, so writing this check with the otherwise sufficient low version would lose the 0.
        check.SetSetting(GBuffer("SelectTypeWidth"),
                         GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(0)));
        check.LoadSettings();
        GADoc doc(GAMakeInMemoryDocument());
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        check.WriteSettings(record);
        GOVCheckPageBox read(GOPage::kArtBox, GRectBase<double>(), false, 5, true);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetWidthType(), 0);
    }

    // The box type of old records: the media box in size mode.
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // No version table is written, and 100 is not one of the box numbers 1 to 5. Reading turns it
    // into the media box and switches size mode on.
    record.WriteLong(GOVCheckPageBox::kBoxTypeTag, 100);
    record.WriteDoublePair(GOVCheckPageBox::kSizeTag, 595, 842);
    // Box, mode, precision and orientation flag all differ from the expected results; 5 and true
    // are the values used when the record says nothing about them.
    GOVCheckPageBox read(GOPage::kTrimBox, GRectBase<double>(), false, 3, false);
    EXPECT_TRUE(read.ReadSettings(record));
    EXPECT_EQ(read.GetBoxType(), 1);
    EXPECT_TRUE(read.GetCheckSize());
    EXPECT_EQ(read.GetWidth(), 595);
    EXPECT_EQ(read.GetPrecision(), 5);
    EXPECT_TRUE(read.GetIgnoreOrientation());
}

// Size mode has the even ids and rectangle mode the odd ones next to them: for the trim box,
// number 4, 1190 + 8 = 1198 and 1191 + 8 = 1199. A number outside 1 to 5 gives -1.
TEST_F(PageBoxChecksTest, TheCheckIdFollowsBoxAndMode) {
    for (int32_t box = 1; box <= 5; ++box) {
        SCOPED_TRACE(box);
        EXPECT_EQ(GOVCheckPageBox::VisitorIDOf(box, true), 1190 + 2 * box);
        EXPECT_EQ(GOVCheckPageBox::VisitorIDOf(box, false), 1191 + 2 * box);
    }
    EXPECT_EQ(GOVCheckPageBox::VisitorIDOf(0, true), -1);
    EXPECT_EQ(GOVCheckPageBox::VisitorIDOf(6, false), -1);
}

TEST_F(PageBoxChecksTest, StoredValuesAtTheEndsOfTheirRangeNameNoText) {
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Adding to INT32_MAX or subtracting from INT32_MIN overflows, which is undefined for signed
    // integers, so text ids must not be computed from such values without a range check.
    record.WriteLong(GOVCheckPageBox::kBoxTypeTag, INT32_MAX);
    record.WriteBool(GOVCheckPageBox::kCheckSizeTag, true);
    // Comparison types are part of the record from version 3 on; with a lower version the extreme
    // types below would not be expected in it.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    record.WriteLong(GOVCheckPageBox::kWidthTypeTag, INT32_MAX);
    record.WriteLong(GOVCheckPageBox::kHeightTypeTag, INT32_MIN);
    GOVCheckPageBox check(GOPage::kMediaBox, GRectBase<double>(), true, 5, true);
    ASSERT_TRUE(check.ReadSettings(record));
    check.SetSeverity(GrDefaultLogging::kWarning);
    check.PrepareRecordConfiguration();
    // Needed before the next two checks, because Constant would answer null for a missing
    // configuration too and they would then prove nothing.
    ASSERT_NE(check.GetWidthConfiguration(), nullptr);
    EXPECT_EQ(Constant(check.GetWidthConfiguration(), "BoxType"), nullptr);
    EXPECT_EQ(Constant(check.GetWidthConfiguration(), "WidthComparator"), nullptr);
    GODocument document(pikepdffixtures::PathOf(Fixture("page_boxes.pdf")));
    Entries entries;
    // A box type of no box measures the media box; the comparison types count as equal.
    EXPECT_NE(RunPageBoxCheck(check, document, entries), nullptr);

    // The same-size check gets the extreme box type through its constructor, without a record, and
    // must leave the name out as well.
    GOVCheckPagesSameSize same(INT32_MAX);
    same.SetSeverity(GrDefaultLogging::kWarning);
    same.PrepareRecordConfiguration();
    EXPECT_EQ(Constant(same.GetRecordConfiguration(), "BoxType"), nullptr);
}

TEST_F(PageBoxChecksTest, SettingsLoadOnlyFromValuesOfTheirType) {
    // A bool fits none of the settings it is stored under below, so one shared value serves for
    // all of them.
    const GSharedObject<GValueImp> text(new GConcreteValueImp<bool>(true));
    GOVSelectByPageBox select(2, 3, GOPage::kCropBox, 100, 200, 2, true, false);
    for (const char* key : {"SelectTypeWidth", "PageBoxSizeWidth", "PageBoxRectLeft"})
        select.SetSetting(GBuffer(key), text);
    select.SetSetting(GBuffer("Precision"), text);
    select.LoadSettings();
    // Comparison types, sizes and edges of another type become 0; the rest keep their values.
    EXPECT_EQ(select.GetWidthType(), 0);
    EXPECT_EQ(select.GetHeightType(), 3);
    EXPECT_EQ(select.GetWidth(), 0);
    EXPECT_EQ(select.GetHeight(), 200);
    EXPECT_EQ(select.GetRect().mX0, 0);
    EXPECT_EQ(select.GetPrecision(), 2);

    GOVCheckPageBox check(GOPage::kCropBox, GRectBase<double>(10, 20, 30, 40), false, 2, true);
    // Type and height behave as in the selection above, but the mistyped top edge stays at 40
    // instead of becoming 0. The two classes differ here, so they cannot share one loading rule
    // for edges.
    for (const char* key : {"SelectTypeHeight", "PageBoxSizeHeight", "PageBoxRectTop"})
        check.SetSetting(GBuffer(key), text);
    // A value of the right type does replace its edge, which shows that the top edge was kept
    // because of its type and not because edges are not loaded.
    check.SetSetting(GBuffer("PageBoxRectLeft"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(5)));
    check.LoadSettings();
    EXPECT_EQ(check.GetHeightType(), 0);
    EXPECT_EQ(check.GetHeight(), 0);
    // The check keeps an edge of another type.
    EXPECT_EQ(check.GetRect().mY1, 40);
    EXPECT_EQ(check.GetRect().mX0, 5);
    // Its select visitor waits for a stored record.
    const auto* attached = dynamic_cast<const GOVSelectByPageBox*>(check.GetSelectVisitor());
    ASSERT_NE(attached, nullptr);
    // LoadSettings changed the check's own left edge to 5, but the attached selection still has
    // the 10 from construction. Code that needs the two to agree cannot rely on LoadSettings
    // alone.
    EXPECT_EQ(attached->GetRect().mX0, 10);
}

} // namespace govpageboxcheckstest
