// The page selections by number of paths, images and nodes and the check of the nodes on a page
// run as actions of a list over pages pikepdf wrote: the pages they choose against the counts of
// a Python count of the operators pikepdf parses and of the images pdfimages lists; their
// records, settings, descriptions and report.
#include "visitors/document/GOVCheckNumberOfNodesOnPage.h"
#include "visitors/document/GOVSelectPageByNumberOfElements.h"
#include "visitors/document/GOVSelectPageByNumberOfNodes.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueToTextVisitor.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/visitors/document/GeometryFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace goveelementcountstest {

using runlistfixture::Entries;

// The expected counts of one page, gathered by Counted from two tools: sub-paths and nodes come
// from the Python script, images are added afterwards from pdfimages. A vector of these is indexed
// from 0, so counts[2] belongs to the third page.
struct PageCounts {
    int64_t subPaths = 0;
    int64_t nodes = 0;
    int64_t images = 0;
};

// The test's own reading of the operator codes, against which the selections and the check are
// measured. The page's count stands on the left: Holds(6, 12000, 10000) asks whether 12000 > 10000
// and is true. A code outside 1 to 6 holds for no page, whatever the count.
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

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

class ElementCountsTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(geometryfixtures::NeedFixtures(mFolder));
        QZV_NEED_TOOLS("pdfimages");
        RunListTest::SetUp();
    }
    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    // Sub-paths and nodes from the operator count, images from pdfimages.
    std::vector<PageCounts> Counted(const std::string& file) {
        std::string output;
        // The script's error output is merged into its normal output, so a failing run shows its
        // message in the test report.
        EXPECT_EQ(shellcommand::RunCommand(std::string(pikepdffixtures::kPython) +
                                               " " QZV_SOURCE_DIR
                                               "/tests/visitors/document/count_page_elements.py '" +
                                               file + "' 2>&1",
                                           &output),
                  0)
            << output;
        std::vector<PageCounts> pages;
        std::istringstream lines(output);
        PageCounts page;
        // The loop ends at the first text that is not a pair of numbers. Reading never touches
        // page.images, so the pages are stored with 0 images and the count below starts from
        // there.
        while (lines >> page.subPaths >> page.nodes)
            pages.push_back(page);
        EXPECT_EQ(shellcommand::RunCommand("pdfimages -list '" + file + "'", &output), 0);
        std::istringstream list(output);
        std::string line;
        while (std::getline(list, line)) {
            std::istringstream words(line);
            size_t number = 0;
            std::string num, type;
            // The heading and the dashed line of the list fail the numeric read and drop out, and
            // rows of another type, such as smask, are not counted. Pages are numbered from 1;
            // without the test for number >= 1, subtracting from an unsigned 0 would wrap to a
            // huge index.
            if (words >> number >> num >> type && type == "image" && number >= 1 &&
                number <= pages.size())
                ++pages[number - 1].images;
        }
        return pages;
    }

    // Runs the selection as a list's only action; per page, whether it is selected. Every
    // object on a page must be selected as the page is.
    std::vector<bool> Selected(GODocument& document, const GOVisitorBase& select) {
        Entries entries;
        runlistfixture::Expand({&select}, entries);
        std::vector<GSharedObject<GOPage>> pages;
        Run(entries, document, pages);
        const std::vector<selectionchain::Seen> seen = selectionchain::Collect(document, pages);
        std::vector<bool> selected;
        // Entries of kind 3 stand for the pages themselves. They are gathered first, and the
        // lookup below relies on their being in page order: an object on page 3 is compared with
        // selected[2].
        for (const selectionchain::Seen& s : selectionchain::OfKind(seen, 3))
            selected.push_back(s.selected);
        for (const selectionchain::Seen& s : seen) {
            if (s.page > 0 && !s.Is(3)) {
                EXPECT_EQ(s.selected, selected[size_t(s.page - 1)]) << s.page;
            }
        }
        return selected;
    }

    std::string mFolder;
};

// Pins the tools' answers to known numbers, since the other tests take those answers as the truth.
// The number of pages is asserted first because the lines below index up to counts[4].
TEST_F(ElementCountsTest, TheCountsOfTheFixtureAreWhatTheToolsFind) {
    const std::vector<PageCounts> counts = Counted(Fixture("counts.pdf"));
    ASSERT_EQ(counts.size(), 5u);
    // A rectangle counts four nodes, a triangle m l l h three; the forms once per use.
    EXPECT_EQ(counts[2].nodes, 7);
    EXPECT_EQ(counts[1].subPaths, 3);
    EXPECT_EQ(counts[3].images, 4);
    EXPECT_EQ(counts[4].nodes, 12000);
}

// Runs one selection per case over the same open document and compares the chosen pages with what
// Holds says of the tools' counts. Several cases sit on a boundary: the page of 12000 nodes is
// taken by {2, 5, 12000}, more than or equal, and refused by {2, 6, 12000}, more than.
TEST_F(ElementCountsTest, PagesAreSelectedByTheirCountsAsTheToolsCountThem) {
    const std::vector<PageCounts> counts = Counted(Fixture("counts.pdf"));
    ASSERT_EQ(counts.size(), 5u);
    struct Case {
        int32_t what; // 0 paths, 1 images, 2 nodes
        int32_t op;
        int64_t value;
    };
    // The last two entries use the codes 9 and 0, which name no relation, so no page may be
    // selected.
    std::vector<Case> cases = {
        {0, 6, 0}, {0, 3, 3},     {0, 2, 6},     {0, 4, 0},     {1, 6, 0},
        {1, 3, 4}, {1, 1, 1},     {2, 6, 10000}, {2, 5, 12000}, {2, 3, 7},
        {2, 1, 7}, {2, 6, 12000}, {2, 4, 20},    {0, 9, 0},     {2, 0, 0},
    };
    // Each page's own count with "equal to" selects that page.
    for (const PageCounts& page : counts) {
        cases.push_back({0, 3, page.subPaths});
        cases.push_back({2, 3, page.nodes});
        cases.push_back({1, 3, page.images});
    }
    GODocument document(pikepdffixtures::PathOf(Fixture("counts.pdf")));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.what) + " " + std::to_string(c.op) + " " +
                     std::to_string(c.value));
        std::unique_ptr<GOVisitorBase> select;
        // Nodes have a selection class of their own, while paths and images share one whose first
        // argument tells them apart.
        if (c.what == 2)
            select = std::make_unique<GOVSelectPageByNumberOfNodes>(c.op, int32_t(c.value));
        else
            select =
                std::make_unique<GOVSelectPageByNumberOfElements>(c.what, c.op, int32_t(c.value));
        std::vector<bool> expected;
        for (const PageCounts& page : counts)
            expected.push_back(Holds(c.op,
                                     c.what == 0   ? page.subPaths
                                     : c.what == 1 ? page.images
                                                   : page.nodes,
                                     c.value));
        // Whole vectors are compared, so a selection that saw fewer or more pages than the tools
        // fails too.
        EXPECT_EQ(Selected(document, *select), expected);
    }
}

// The check is given the relation a page must satisfy and reports the pages that break it, so its
// record carries the opposite relation: 1 goes with 5, 2 with 6 and 3 with 4. For {6, 7, 2} the
// page of 7 nodes is reported, as 7 is not more than 7, while the page of 12000 is not.
TEST_F(ElementCountsTest, TheNodeCheckReportsPagesOverTheLimitWithTheNegatedRelation) {
    const std::vector<PageCounts> counts = Counted(Fixture("counts.pdf"));
    ASSERT_EQ(counts.size(), 5u);
    GODocument document(pikepdffixtures::PathOf(Fixture("counts.pdf")));
    struct Case {
        int32_t op;
        int32_t value;
        int32_t negated;
        const char* relation;
    };
    const Case cases[] = {
        {1, 10000, 5, "more than or equal to"},
        {6, 7, 2, "less than or equal to"},
        {3, 20, 4, "not equal to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        GOVCheckNumberOfNodesOnPage check(c.op, c.value);
        check.SetSeverity(GrDefaultLogging::kWarning);
        Entries entries;
        runlistfixture::Expand({&check}, entries);
        Run(entries, document);
        // The records are asked from the check that stands in the list and took part in the run,
        // not from the local object, which served as the pattern for Expand.
        GOVCheckNumberOfNodesOnPage* run =
            runlistfixture::EntryOf<GOVCheckNumberOfNodesOnPage>(entries);
        ASSERT_NE(run, nullptr);
        GrRecordConfiguration* configuration = run->GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        // A page that breaks the relation must have exactly one instance, so a page reported twice
        // fails as well.
        std::vector<int> expected;
        for (const PageCounts& page : counts)
            expected.push_back(Holds(c.op, page.nodes, c.value) ? 0 : 1);
        EXPECT_EQ(PageInstances(document, configuration), expected);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4311460);
        const GrValue* relation = configuration->GetConstants()->GetValue(GName("CompareOperator"));
        ASSERT_NE(relation, nullptr);
        // The constant describes the page that was found: for the setting "less than 10000" it
        // reads "more than or equal to", next to the unchanged limit.
        EXPECT_TRUE(relation->Equals(GrValueComparator(c.negated)));
        GString text;
        GrValueSupport::GrValueToTextVisitor toText(text, -1);
        relation->Accept(toText);
        EXPECT_EQ(Text(text), c.relation);
        const GrValue* value = configuration->GetConstants()->GetValue(GName("CompareValue"));
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->Equals(GrValueNumber(c.value)));
    }
    // The defaults: only the page of 12000 nodes breaks "less than 10000".
    GOVCheckNumberOfNodesOnPage defaults(1, 10000);
    defaults.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    runlistfixture::Expand({&defaults}, entries);
    Run(entries, document);
    EXPECT_EQ(PageInstances(document, runlistfixture::EntryOf<GOVCheckNumberOfNodesOnPage>(entries)
                                          ->GetRecordConfiguration()),
              (std::vector<int>{0, 0, 0, 0, 1}));
}

// LoadSettings takes the stored values over into the check and, as the run afterwards shows, into
// the candidate selection the check expands to. With the limit lowered from 10000 to 7 and the
// operator still 1, a page of exactly 7 nodes already breaks the rule.
TEST_F(ElementCountsTest, LoadingTheCheckSettingsRebuildsItsCandidate) {
    GODocument document(pikepdffixtures::PathOf(Fixture("counts.pdf")));
    GOVCheckNumberOfNodesOnPage check(1, 10000);
    check.SetSetting(GBuffer("CompareValue"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    check.LoadSettings();
    EXPECT_EQ(check.GetCompareValue(), 7);
    check.SetSeverity(GrDefaultLogging::kWarning);
    Entries entries;
    runlistfixture::Expand({&check}, entries);
    Run(entries, document);
    // Pages of 7 nodes or more: the rectangle and triangle, the forms, the many rectangles.
    EXPECT_EQ(PageInstances(document, runlistfixture::EntryOf<GOVCheckNumberOfNodesOnPage>(entries)
                                          ->GetRecordConfiguration()),
              (std::vector<int>{0, 0, 1, 1, 1}));

    // A comparison of another type is taken as 0; its negation is 0 as well, which never holds,
    // so the candidate selects no page and nothing is reported.
    check.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(1)));
    check.LoadSettings();
    EXPECT_EQ(check.GetCompareOperator(), 0);
    // A second list is expanded after the reload, because the entries of the first were made while
    // the operator was still 1. The limit is still 7, so under operator 1 the last three pages
    // would be reported again; the row of zeros shows that operator 0 took effect.
    Entries again;
    runlistfixture::Expand({&check}, again);
    Run(again, document);
    EXPECT_EQ(PageInstances(document, runlistfixture::EntryOf<GOVCheckNumberOfNodesOnPage>(again)
                                          ->GetRecordConfiguration()),
              (std::vector<int>{0, 0, 0, 0, 0}));
}

// Writes settings into new dictionaries of an in-memory document and reads them back. Tag 1 holds
// the operator and tag 2 the value; a change of these numbers would make records already written
// read differently.
TEST(ElementCountsRecordTest, RecordsHoldOperatorAndValueWithoutVersion) {
    GADoc doc(GAMakeInMemoryDocument());
    {
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        GOVSelectPageByNumberOfElements(1, 2, 77).WriteSettings(record);
        int32_t value = 0;
        EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, value));
        EXPECT_TRUE(record.ReadLong(1, value));
        EXPECT_EQ(value, 2);
        EXPECT_TRUE(record.ReadLong(2, value));
        EXPECT_EQ(value, 77);
        // The reader starts with operator 6 and value 0, so 2 and 77 can come only from the
        // record.
        GOVSelectPageByNumberOfElements read(1, 6, 0);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCompareOperator(), 2);
        EXPECT_EQ(read.GetCompareValue(), 77);
    }
    {
        // An empty record: the defaults 6 and 0, then the absent tags as 0.
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        // The starting values 3 and 5 differ from the expected zeros, which shows that absent tags
        // do not leave the old settings in place.
        GOVSelectPageByNumberOfElements read(0, 3, 5);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCompareOperator(), 0);
        EXPECT_EQ(read.GetCompareValue(), 0);
        GOVSelectPageByNumberOfNodes nodes(3, 5);
        nodes.ReadSettings(record);
        EXPECT_EQ(nodes.GetCompareOperator(), 0);
        EXPECT_EQ(nodes.GetCompareValue(), 0);
    }
    // The nodes selection and the node check share one layout, so the check can read back the
    // record of either. The value 123456 needs more than 16 bits, which a narrower field would
    // cut.
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
        if (kind == 0)
            GOVSelectPageByNumberOfNodes(4, 123456).WriteSettings(record);
        else
            GOVCheckNumberOfNodesOnPage(4, 123456).WriteSettings(record);
        int32_t value = 0;
        EXPECT_FALSE(record.ReadLong(GOTaggedRecord::kTagVersions, value));
        EXPECT_TRUE(record.ReadLong(1, value));
        EXPECT_EQ(value, 4);
        EXPECT_TRUE(record.ReadLong(2, value));
        EXPECT_EQ(value, 123456);
        GOVCheckNumberOfNodesOnPage read(1, 10000);
        read.ReadSettings(record);
        EXPECT_EQ(read.GetCompareOperator(), 4);
        EXPECT_EQ(read.GetCompareValue(), 123456);
    }
}

// A value of the wrong type is treated in two ways. The paths and images selection keeps what it
// had, so the int32_t operator and the double value leave 6 and 0 in place. The nodes selection
// turns a foreign operator into 0, a code that holds for no page.
TEST(ElementCountsRecordTest, SettingsLoadOnlyTheirOwnValueTypes) {
    GOVSelectPageByNumberOfElements paths(0, 6, 0);
    // The paths and images selection holds its operator as a comparison operator value.
    const GSharedObject<GValueImp> published = paths.GetSetting(GBuffer("CompareOperator"));
    ASSERT_NE(GetValueAs<GComparatorBase::Operator>(published.Get()), nullptr);
    paths.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(3)));
    paths.SetSetting(GBuffer("CompareValue"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(9)));
    paths.LoadSettings();
    EXPECT_EQ(paths.GetCompareOperator(), 6);
    EXPECT_EQ(paths.GetCompareValue(), 0);
    paths.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<GComparatorBase::Operator>(
                         GComparatorBase::kLessThanOrEqual)));
    paths.SetSetting(GBuffer("CompareValue"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(9)));
    paths.LoadSettings();
    EXPECT_EQ(paths.GetCompareOperator(), 2);
    EXPECT_EQ(paths.GetCompareValue(), 9);

    GOVSelectPageByNumberOfNodes nodes(6, 10000);
    nodes.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    nodes.LoadSettings();
    EXPECT_EQ(nodes.GetCompareOperator(), 0);
}

TEST(ElementCountsRecordTest, IdsNamesAndDescriptions) {
    struct Case {
        std::unique_ptr<GOVisitorBase> visitor;
        int32_t id;
        const char* name;
        const char* description;
    };
    // The cases are added one at a time because an initializer list copies its elements, and a
    // struct with a unique_ptr member cannot be copied.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<GOVSelectPageByNumberOfElements>(0, 6, 0), 4742,
                     "Select page by number of paths",
                     "Select page if number of paths is more than 0"});
    cases.push_back({std::make_unique<GOVSelectPageByNumberOfElements>(1, 3, 12), 4907,
                     "Select page by number of images",
                     "Select page if number of images is equal to 12"});
    cases.push_back({std::make_unique<GOVSelectPageByNumberOfNodes>(6, 10000), 4842,
                     "Select page by total number of nodes",
                     "Select page if total number of nodes is more than 10000"});
    // The description words the relation as it was set, whereas the check's record holds the
    // opposite one.
    cases.push_back({std::make_unique<GOVCheckNumberOfNodesOnPage>(1, 10000), 4843,
                     "Check total number of nodes on page",
                     "Total number of nodes on page must be less than 10000"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.visitor->GetID(), c.id);
        EXPECT_EQ(c.visitor->GetFlags(), 0x1F000u);
        EXPECT_EQ(c.visitor->GetVersion(), 1);
        GString text;
        c.visitor->GetName(text);
        EXPECT_EQ(Text(text), c.name);
        // The same string is used again, so this also shows that GetDescription replaces the text
        // and does not append to the name.
        c.visitor->GetDescription(text);
        EXPECT_EQ(Text(text), c.description);
    }
    // Another variant sets no id: the base's -1 stays.
    EXPECT_EQ(GOVSelectPageByNumberOfElements(2, 6, 0).GetID(), -1);
}

// The sum stops at the largest 64-bit number: largest - 4 plus 4 reaches it exactly, while largest
// - 4 plus 5 would wrap to 0. For the comparison the total is then limited to 2147483647, since a
// plain cast of 2147483648 to int32_t gives a negative number and an overfull page would pass as
// having few nodes.
TEST(ElementCountsRecordTest, TheNodeTotalSaturatesAndComparesAsThirtyTwoBits) {
    const uint64_t largest = std::numeric_limits<uint64_t>::max();
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::AddNodes(3, 4), 7u);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::AddNodes(largest - 4, 4), largest);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::AddNodes(largest - 4, 5), largest);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::AddNodes(largest, 1), largest);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::ComparedTotal(2147483647u), 2147483647);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::ComparedTotal(2147483648u), 2147483647);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::ComparedTotal(largest), 2147483647);
    EXPECT_EQ(GOVSelectPageByNumberOfNodes::ComparedTotal(12000), 12000);
}

} // namespace goveelementcountstest
