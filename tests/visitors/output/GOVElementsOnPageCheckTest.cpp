// The checks of the number of paths and of images on a page run as actions of a list over pages
// pikepdf wrote: the pages they report against the sub-paths a Python count of the operators
// pikepdf parses finds and the images pdfimages lists; their report constants, records, settings
// and descriptions.
#include "visitors/output/GOVCheckNumberOfElementsOnPage.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrDefaultLogging.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueToTextVisitor.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace govelementsonpagechecktest {

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// Recomputes the rule outside the class under test. The codes run from 1 for less than to 6 for
// more than, the numbers the check's constructor and getters use. With op 2 and value 3, a count
// of 3 holds and a count of 4 does not. Another code gives false, so the tests would then expect a
// report for each page.
bool Holds(int32_t op, int64_t count, int64_t value) {
    switch (op) {
    case 1:
        return count < value;
    case 2:
        return count <= value;
    case 3:
        return count == value;
    case 4:
        return count != value;
    case 5:
        return count >= value;
    case 6:
        return count > value;
    default:
        return false;
    }
}

// Counted gives the expected numbers from two outside tools and Reported gives what the check
// finds on the same file. The tests compare the two page by page.
class ElementsOnPageCheckTest : public runlistfixture::RunListTest {
protected:
    // A fatal failure while getting the fixtures leaves SetUp at once, and googletest then skips
    // the test body, so no test works with an unset folder.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        QZV_NEED_TOOLS("pdfimages");
        RunListTest::SetUp();
    }
    std::string Counts() const { return mFolder + "/counts.pdf"; }

    // Per page, the sub-paths of the operator count (variant 0) or the images pdfimages lists
    // (variant 1).
    std::vector<std::vector<int64_t>> Counted() {
        // Standard error is joined to the output so that a failing script's message shows up in
        // the expectation's text.
        std::string output;
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/document/count_page_elements.py '" +
                                               Counts() + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::vector<std::vector<int64_t>> counts(2);
        std::istringstream lines(output);
        // The script prints two numbers per page. Both must be read to stay in step with the
        // pairs, though only the first is kept.
        int64_t subPaths = 0, nodes = 0;
        while (lines >> subPaths >> nodes) {
            counts[0].push_back(subPaths);
            // Each page starts with zero images, because pdfimages prints no row for a page
            // without them. This also keeps both lists the same length, which the bound below
            // relies on.
            counts[1].push_back(0);
        }
        EXPECT_EQ(shellcommand::RunCommand("pdfimages -list '" + Counts() + "'", &output), 0);
        std::istringstream list(output);
        std::string line;
        while (std::getline(list, line)) {
            std::istringstream words(line);
            size_t page = 0;
            std::string number, type;
            // Heading and ruler lines fail to parse as a page number and drop out, and rows of
            // another type, such as soft masks, are not counted. Pages are numbered from 1, so a
            // row starting "4 2 image" raises entry 3. The test for at least 1 comes before the
            // subtraction, which would wrap around for page 0.
            if (words >> page >> number >> type && type == "image" && page >= 1 &&
                page <= counts[1].size())
                ++counts[1][page - 1];
        }
        return counts;
    }

    // The instances of each page after the check's run entries, and its configuration.
    std::vector<int> Reported(GOVCheckNumberOfElementsOnPage& check, GODocument& document,
                              GrRecordConfiguration*& configuration) {
        check.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        // The configuration is taken from the entry that ran, found in the list by its type, and
        // not from the check passed in. The expectations here are non-fatal because googletest's
        // ASSERT macros need a function returning void.
        auto* run = runlistfixture::EntryOf<GOVCheckNumberOfElementsOnPage>(entries);
        EXPECT_NE(run, nullptr);
        configuration = run ? run->GetRecordConfiguration() : nullptr;
        EXPECT_NE(configuration, nullptr);
        return PageInstances(document, configuration);
    }

    // Filled in SetUp, and Counts builds the path of the PDF on it.
    std::string mFolder;
};

// A rule states what a page must satisfy, while the report states what the page did: a page
// breaking "less than 1" is reported as "more than or equal to 1".
TEST_F(ElementsOnPageCheckTest, PagesBreakingTheRuleAreReportedWithTheNegatedRelation) {
    const std::vector<std::vector<int64_t>> counts = Counted();
    // Fixes the page count before the fourth page is indexed on the next line. That page's four
    // images make it break the rule "not equal to 4" below.
    ASSERT_EQ(counts[0].size(), 5u);
    ASSERT_EQ(counts[1][3], 4);
    GODocument document(pikepdffixtures::PathOf(Counts()));
    struct Case {
        int32_t variant;
        int32_t op;
        int32_t value;
        int32_t message;
        // The wording of the negated operator, not of op itself.
        const char* relation;
    };
    const Case cases[] = {
        {0, 1, 1, 4310740, "more than or equal to"},
        {0, 1, 100, 4310740, "more than or equal to"},
        {0, 2, 3, 4310740, "more than"},
        {0, 3, 3, 4310740, "not equal to"},
        {0, 6, 0, 4310740, "less than or equal to"},
        {1, 1, 1, 4310741, "more than or equal to"},
        {1, 4, 4, 4310741, "equal to"},
        {1, 5, 1, 4310741, "less than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " " + std::to_string(c.op) + " " +
                     std::to_string(c.value));
        GOVCheckNumberOfElementsOnPage check(c.variant, c.op, c.value);
        EXPECT_EQ(check.GetID(), c.variant == 0 ? 4743 : 4908);
        GrRecordConfiguration* configuration = nullptr;
        const std::vector<int> reported = Reported(check, document, configuration);
        std::vector<int> expected;
        // A page that keeps the rule has no instance and a page that breaks it has exactly one,
        // however far off its count is.
        for (int64_t count : counts[size_t(c.variant)])
            expected.push_back(Holds(c.op, count, c.value) ? 0 : 1);
        EXPECT_EQ(reported, expected);
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        const GrValue* relation = configuration->GetConstants()->GetValue(GName("CompareOperator"));
        ASSERT_NE(relation, nullptr);
        EXPECT_TRUE(relation->Equals(GrValueComparator(NegateComparisonType(c.op))));
        GString text;
        GrValueSupport::GrValueToTextVisitor toText(text, -1);
        relation->Accept(toText);
        EXPECT_EQ(Text(text), c.relation);
        const GrValue* value = configuration->GetConstants()->GetValue(GName("CompareValue"));
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->Equals(GrValueNumber(c.value)));
    }
}

// Settings reach the check by two ways, LoadSettings from named values and ReadSettings from a
// tagged record. Both must also reach the select the check runs with, not just its getters.
TEST_F(ElementsOnPageCheckTest, LoadedAndReadSettingsRebuildTheCandidate) {
    const std::vector<std::vector<int64_t>> counts = Counted();
    GODocument document(pikepdffixtures::PathOf(Counts()));
    GOVCheckNumberOfElementsOnPage check(1, 1, 1);
    // The operator is held as a comparison operator value: a plain long is not taken.
    ASSERT_NE(
        GetValueAs<GComparatorBase::Operator>(check.GetSetting(GBuffer("CompareOperator")).Get()),
        nullptr);
    // Both values have a type the check does not take, here a double for the compare value, so
    // loading leaves the constructor's 1 and 1 in place instead of 6 and 9.
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(6)));
    check.SetSetting(GBuffer("CompareValue"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(9)));
    check.LoadSettings();
    EXPECT_EQ(check.GetCompareOperator(), 1);
    EXPECT_EQ(check.GetCompareValue(), 1);
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
                         GComparatorBase::kLessThanOrEqual)));
    check.SetSetting(GBuffer("CompareValue"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    check.LoadSettings();
    EXPECT_EQ(check.GetCompareOperator(), 2);
    EXPECT_EQ(check.GetCompareValue(), 3);
    GrRecordConfiguration* configuration = nullptr;
    // Under the loaded rule, at most 3, a page with two images passes. The constructor's rule,
    // less than 1, would report it, so a select still holding the old values would show here.
    std::vector<int> expected;
    for (int64_t count : counts[1])
        expected.push_back(count <= 3 ? 0 : 1);
    EXPECT_EQ(Reported(check, document, configuration), expected);

    // A record: both tags as longs, read back; missing tags give 1 and 1.
    GADoc doc(GAMakeInMemoryDocument());
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // Tag 1 holds the operator and tag 2 the value.
    GOVCheckNumberOfElementsOnPage(0, 4, 12).WriteSettings(record);
    int32_t stored = 0;
    EXPECT_TRUE(record.ReadLong(1, stored));
    EXPECT_EQ(stored, 4);
    EXPECT_TRUE(record.ReadLong(2, stored));
    EXPECT_EQ(stored, 12);
    // Starts from values unlike the stored 4 and 12, so the getters can only match if the record
    // was read.
    GOVCheckNumberOfElementsOnPage read(0, 6, 0);
    read.ReadSettings(record);
    EXPECT_EQ(read.GetCompareOperator(), 4);
    EXPECT_EQ(read.GetCompareValue(), 12);
    // The select picks the pages to report, so it holds the negated operator: the rule "not equal
    // to 12" (4) becomes "equal to 12" (3), with the value unchanged.
    const auto* select =
        dynamic_cast<const GOVSelectPageByNumberOfElements*>(read.GetSelectVisitor());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->GetID(), 4742);
    EXPECT_EQ(select->GetCompareOperator(), 3);
    EXPECT_EQ(select->GetCompareValue(), 12);
    const GOTaggedRecord empty(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    // The starting 6 and 0 must give way to the defaults, so absent tags do not simply leave the
    // old values standing.
    GOVCheckNumberOfElementsOnPage images(1, 6, 0);
    images.ReadSettings(empty);
    EXPECT_EQ(images.GetCompareOperator(), 1);
    EXPECT_EQ(images.GetCompareValue(), 1);
    EXPECT_EQ(images.GetSelectVisitor()->GetID(), 4907);
}

TEST(ElementsOnPageCheckRecordTest, NamesAndDescriptions) {
    const struct {
        int32_t variant;
        int32_t op;
        int32_t value;
        const char* name;
        // Descriptions give the rule as set, with the operator not negated, unlike the report's
        // constants.
        const char* description;
    } cases[] = {
        {0, 1, 1, "Check number of paths on page", "Number of paths on page must be less than 1"},
        {1, 5, 20, "Check number of images on page",
         "Number of images on page must be more than or equal to 20"},
    };
    for (const auto& c : cases) {
        GOVCheckNumberOfElementsOnPage check(c.variant, c.op, c.value);
        EXPECT_EQ(check.GetFlags(), 0x1F000u);
        EXPECT_EQ(check.GetSubID(), 0);
        EXPECT_EQ(check.GetVersion(), 1);
        // The same string takes the name and then the description, so the second comparison also
        // shows that the text is replaced and not appended to.
        GString text;
        check.GetName(text);
        EXPECT_EQ(Text(text), c.name);
        check.GetDescription(text);
        EXPECT_EQ(Text(text), c.description);
    }
}

} // namespace govelementsonpagechecktest
