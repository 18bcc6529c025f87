// The page-count and image-count items: defaults, stored records (read by qpdf), the visitors
// of their checks and the page-count fix, the page-count check run over real documents, the
// comparisons checked against a count-by-count model, and their summaries.

#include "profiles/items/GpetNumberOfPages.h"
#include "report/database/GrRecordConfiguration.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetDocumentPageCountFixMaker.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetLibraryStartup.h"
#include "profiles/items/GpetNumberOfImages.h"
#include "profiles/items/GpetOutputElementCountCheckMaker.h"
#include "profiles/items/GpetProfileItemManager.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrReportDatabase.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// These IDs mark the visitors that the recording makers return, so a test can find them in a
// visitor list by GetID. They must differ from one another, or a swap of the select and add
// visitors would go unnoticed.
constexpr int32_t kSelectPagesID = 777101;
constexpr int32_t kAddPagesID = 777102;
constexpr int32_t kImagesCheckID = 777103;

// Starts from the defaults and then overrides five settings. SetDefaults has to run first, because
// it sets operator 3 and count 1 and would otherwise replace the values asked for. With the last
// three arguments left out, the fix is off and both pad settings are 0, the same as in a new item.
std::unique_ptr<GpetNumberOfPages> MakePages(int32_t op, int32_t n, bool fix = false,
                                             int32_t padMode = 0, int32_t padCount = 0) {
    auto item = std::make_unique<GpetNumberOfPages>();
    item->SetDefaults();
    item->SetSetting(6041, MakeSettingValue<int32_t>(op));
    item->SetSetting(6042, MakeSettingValue<int32_t>(n));
    item->SetSetting(6053, MakeSettingValue<bool>(fix));
    item->SetSetting(6054, MakeSettingValue<int32_t>(padMode));
    item->SetSetting(6055, MakeSettingValue<int32_t>(padCount));
    return item;
}

// Stand-ins for the page visitors of the fix: select operators with ids of their own.
struct Call {
    // The arguments of one recorded maker call, in the order they were passed: code and count for
    // a select call, mode and count for an add call.
    int32_t first;
    int32_t second;
};

// Returns a real visitor, so the item can append it to its list and set a severity on it as it
// would with its usual ones. The ID is what tells a test which maker method the visitor came from.
std::unique_ptr<GOVisitorBase> StandIn(int32_t id) {
    auto visitor = std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll);
    visitor->SetID(id);
    return visitor;
}

// Installed in place of the usual maker to see what the item asks for. It holds plain pointers to
// vectors that belong to the test body, which is also how its const methods can append to them.
// The vectors must live as long as the item may still call the maker.
class RecordingFixMaker : public GpetPageCountFixMaker {
public:
    RecordingFixMaker(std::vector<Call>* selects, std::vector<Call>* adds)
        : mSelects(selects), mAdds(adds) {}
    std::unique_ptr<GOVisitorBase> CreateSelectPages(int32_t code, int32_t count) const override {
        mSelects->push_back({code, count});
        return StandIn(kSelectPagesID);
    }
    std::unique_ptr<GOVisitorBase> CreateAddPages(int32_t mode, int32_t count) const override {
        mAdds->push_back({mode, count});
        return StandIn(kAddPagesID);
    }

private:
    std::vector<Call>* mSelects;
    std::vector<Call>* mAdds;
};

class GpetNumberOfPagesTest : public ::testing::Test {
protected:
    // CreateItem in the factory test finds the two classes by their type IDs, so they are
    // registered before each test body runs.
    void SetUp() override { RegisterProfileItemClasses(); }
    // As the items' start leaves it.
    void TearDown() override {
        // The makers are static and outlive a test. A recording maker left in place would write
        // through pointers to vectors that died with the test body, and a null maker would make a
        // later CreateFixVisitors or CreateCheckVisitors throw.
        GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
        GpetNumberOfImages::SetCheckMaker(std::make_unique<GpetOutputElementCountCheckMaker>());
    }

    recordfile::RecordDocument mDoc;
    // Built from the document of the record above it. Members are initialised in the order of
    // their declaration, so mDoc has to stay first.
    const GmProfile mProfile{mDoc.Record().GetDoc()};
};

TEST_F(GpetNumberOfPagesTest, FactoryMakesBothItemsWithTheirDefaults) {
    const std::unique_ptr<GpetProfileItem> pages =
        GpetProfileItemManager::Instance().CreateItem(GpetNumberOfPages::kTypeID);
    ASSERT_NE(dynamic_cast<GpetNumberOfPages*>(pages.get()), nullptr);
    EXPECT_EQ(pages->GetNameID(), 204644);
    EXPECT_EQ(pages->GetDescriptionID(), 203481);
    EXPECT_TRUE(pages->HasFix());
    EXPECT_TRUE(pages->IsSingleInstance());
    EXPECT_EQ(pages->GetVersion(), 1);
    EXPECT_EQ(pages->GetClassCode(), 0);
    EXPECT_EQ(pages->GetClassFlag(), -1);
    EXPECT_FALSE(ReadBoolSetting(*pages, 6053));
    // Pairs of setting key and default. Operator 3 with count 1 means that a new item reports each
    // document that does not have exactly one page.
    const std::pair<int32_t, int32_t> longs[] = {{6041, 3}, {6042, 1}, {6055, 0}, {6054, 0}};
    for (const auto& l : longs) {
        SCOPED_TRACE(l.first);
        ASSERT_NE(pages->GetSetting(l.first), nullptr);
        // Checks that the setting exists and holds an int32_t before its value is compared, so
        // that the zeros expected for 6055 and 6054 are known to be stored numbers.
        ASSERT_NE(GetValueAs<int32_t>(pages->GetSetting(l.first)->Get()), nullptr);
        EXPECT_EQ(ReadLongSetting(*pages, l.first), l.second);
    }

    const std::unique_ptr<GpetProfileItem> images =
        GpetProfileItemManager::Instance().CreateItem(GpetNumberOfImages::kTypeID);
    ASSERT_NE(dynamic_cast<GpetNumberOfImages*>(images.get()), nullptr);
    EXPECT_EQ(images->GetNameID(), 206200);
    EXPECT_EQ(images->GetDescriptionID(), 206202);
    EXPECT_FALSE(images->HasFix());
    EXPECT_FALSE(images->IsSingleInstance());
    EXPECT_EQ(images->GetVersion(), 1);
    EXPECT_EQ(images->GetClassCode(), 0);
    EXPECT_EQ(images->GetClassFlag(), -1);
    ASSERT_NE(images->GetSetting(26041), nullptr);
    EXPECT_EQ(ReadLongSetting(*images, 26041), 0);
}

TEST_F(GpetNumberOfPagesTest, RecordsHoldEverySettingAndReadBack) {
    QZV_NEED_TOOLS("qpdf", "python3");
    scratch::ScratchFolder folder;
    {
        // Each value differs from its default, so a setting that is dropped on writing or reading
        // shows up as a mismatch and cannot be hidden by SetDefaults.
        auto item = MakePages(8, 4, true, 1, 16);
        item->Write(GOTaggedRecord(mDoc.Record(), false, false));
        const std::string path = folder.Path("pages.pdf");
        const GADict reopened = mDoc.SaveAndReopen(path);
        // The saved file is read by a second tool as well as by the item. A wrong key or number
        // type that Write and Read happened to share would pass a plain round trip but not this
        // comparison.
        const auto entries = recordfile::QpdfRecordEntries(path);
        const std::pair<const char*, const char*> expected[] = {
            {"/100000", "43"}, {"/100005", "1"}, {"/6053", "true"}, {"/6041", "8"},
            {"/6042", "4"},    {"/6055", "16"},  {"/6054", "1"},
        };
        for (const auto& e : expected) {
            SCOPED_TRACE(e.first);
            ASSERT_EQ(entries.count(e.first), 1u);
            EXPECT_EQ(entries.at(e.first), e.second);
        }
        GpetNumberOfPages read;
        read.SetDefaults();
        read.Read(GOTaggedRecord(reopened, false, false));
        EXPECT_TRUE(ReadBoolSetting(read, 6053));
        for (const auto& key : {std::make_pair(6041, 8), std::make_pair(6042, 4),
                                std::make_pair(6055, 16), std::make_pair(6054, 1)})
            EXPECT_EQ(ReadLongSetting(read, key.first), key.second);
    }
    {
        // The fixture's record already holds the page item's entries, so the image item is written
        // to a document of its own.
        recordfile::RecordDocument doc;
        GpetNumberOfImages item;
        item.SetDefaults();
        item.SetSetting(26041, MakeSettingValue<int32_t>(12));
        item.Write(GOTaggedRecord(doc.Record(), false, false));
        const std::string path = folder.Path("images.pdf");
        const GADict reopened = doc.SaveAndReopen(path);
        const auto entries = recordfile::QpdfRecordEntries(path);
        ASSERT_EQ(entries.count("/26041"), 1u);
        EXPECT_EQ(entries.at("/26041"), "12");
        EXPECT_EQ(entries.at("/100000"), "146");
        GpetNumberOfImages read;
        read.SetDefaults();
        read.Read(GOTaggedRecord(reopened, false, false));
        EXPECT_EQ(ReadLongSetting(read, 26041), 12);
    }
}

// An entry that is absent from the record reads as false or 0. It neither keeps the item's earlier
// value nor falls back to the default: operator 5 here ends as 0, not as 5 and not as the default
// 3.
TEST_F(GpetNumberOfPagesTest, RecordOfTheTypeAloneReadsAsZeros) {
    const GOTaggedRecord record(mDoc.Record(), false, false);
    record.WriteLong(GOTaggedRecord::kTagID, 43);
    // The settings start away from zero, so the zeros found afterwards can come from Read alone.
    auto item = MakePages(5, 9, true, 1, 3);
    item->Read(record);
    EXPECT_FALSE(ReadBoolSetting(*item, 6053));
    for (int32_t key : {6041, 6042, 6055, 6054})
        EXPECT_EQ(ReadLongSetting(*item, key), 0) << key;
}

TEST_F(GpetNumberOfPagesTest, CheckVisitorGetsTheNegatedOperatorAndTheSeverity) {
    struct Case {
        int32_t op;
        int32_t requirement;
    };
    // The item's operator says which documents to report, while the visitor is given the
    // requirement a document has to meet, hence the negation. Operator 2 reports exactly 7 pages
    // and becomes requirement 4, operator 3 reports anything but 7 and becomes 3. An operator
    // outside 0 to 8 is treated like operator 3.
    const Case cases[] = {{0, 5}, {1, 6}, {2, 4}, {3, 3}, {4, 2},  {5, 1},
                          {6, 8}, {7, 7}, {8, 9}, {9, 3}, {-1, 3}, {1000, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        auto item = MakePages(c.op, 7);
        GOVisitorList list(true);
        item->CreateCheckVisitors(mProfile, list);
        ASSERT_EQ(list.GetCount(), 1);
        const auto* check = dynamic_cast<const GOVCheckNumPages*>(list.At(0));
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->GetID(), 1163);
        EXPECT_EQ(check->GetRequirement(), c.requirement);
        EXPECT_EQ(check->GetNumber(), 7);
    }
    struct Severity {
        int32_t severity;
        int32_t level;
        bool signOff;
    };
    // Severities 1 and 2 both give level 3 and differ in the sign-off flag alone, so level and
    // flag have to be checked together. The negative value shows the result for a severity that is
    // neither 0, 1 nor 2.
    for (const Severity& s : {Severity{0, 2, false}, Severity{1, 3, false}, Severity{2, 3, true},
                              Severity{-4, 1, false}}) {
        SCOPED_TRACE(s.severity);
        auto item = MakePages(3, 1);
        item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(s.severity));
        GOVisitorList list(true);
        item->CreateCheckVisitors(mProfile, list);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.At(0)->GetSeverity(), s.level);
        EXPECT_EQ(list.At(0)->IsSignOffAllowed(), s.signOff);
    }
}

// The fix is a short postfix program: select everything, select by page count, combine the two
// with And, then add pages to what remains selected. The order in the list is therefore part of
// the contract, and each position is checked.
TEST_F(GpetNumberOfPagesTest, FixSelectsTheReportedDocumentsPagesAndPads) {
    {
        // Without a maker (the items' start installs one) the fix cannot be made.
        GpetNumberOfPages::SetFixMaker(nullptr);
        GOVisitorList list(true);
        MakePages(3, 1, false)->CreateFixVisitors(mProfile, true, list);
        EXPECT_EQ(list.GetCount(), 0);
        // With the fix switched off no maker is needed and nothing is added. With it switched on
        // and no maker set, the call throws, and the count checked afterwards shows that it left
        // no half-built sequence in the list.
        EXPECT_ANY_THROW(MakePages(3, 1, true)->CreateFixVisitors(mProfile, true, list));
        EXPECT_EQ(list.GetCount(), 0);
    }
    std::vector<Call> selects;
    std::vector<Call> adds;
    GpetNumberOfPages::SetFixMaker(std::make_unique<RecordingFixMaker>(&selects, &adds));
    struct Case {
        int32_t op;
        int32_t padMode;
        bool report;
        int32_t selectCode;
        int32_t addMode;
        int32_t level;
    };
    // The select code is not negated as it is for the check, because the fix works on the very
    // documents that are reported: operators 0 to 8 give 1 to 9. An unknown operator such as 9 or
    // -2 gives 3. Pad mode 0 becomes add mode 1, pad mode 1 becomes 2, and the other values tried,
    // 7 and 2, fall back to 1.
    const Case cases[] = {
        {0, 0, true, 1, 1, 2},  {1, 1, true, 2, 2, 2},  {2, 0, false, 3, 1, 1},
        {3, 1, false, 4, 2, 1}, {4, 0, true, 5, 1, 2},  {5, 0, true, 6, 1, 2},
        {6, 1, true, 7, 2, 2},  {7, 0, true, 8, 1, 2},  {8, 1, true, 9, 2, 2},
        {9, 7, true, 3, 1, 2},  {-2, 2, true, 3, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        selects.clear();
        adds.clear();
        // Count 6 and pad count 12 differ, so handing one of them to the wrong maker method would
        // be noticed.
        auto item = MakePages(c.op, 6, true, c.padMode, 12);
        item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(2));
        GOVisitorList list(true);
        item->CreateFixVisitors(mProfile, c.report, list);
        ASSERT_EQ(list.GetCount(), 4);
        const auto* all = dynamic_cast<const GOVSelectOperator*>(list.At(0));
        ASSERT_NE(all, nullptr);
        EXPECT_EQ(all->GetCode(), GOVSelectOperator::kSelectAll);
        EXPECT_EQ(list.At(1)->GetID(), kSelectPagesID);
        const auto* andOperator = dynamic_cast<const GOVSelectOperator*>(list.At(2));
        ASSERT_NE(andOperator, nullptr);
        EXPECT_EQ(andOperator->GetCode(), GOVSelectOperator::kAnd);
        EXPECT_EQ(list.At(3)->GetID(), kAddPagesID);
        // The level depends on the report argument: 2 when the fix is to be reported and 1 when it
        // is not. The item's own severity is 2 in these cases, which on a check would allow
        // sign-off, yet the add visitor does not allow it.
        EXPECT_EQ(list.At(3)->GetSeverity(), c.level);
        EXPECT_FALSE(list.At(3)->IsSignOffAllowed());
        ASSERT_EQ(selects.size(), 1u);
        EXPECT_EQ(selects[0].first, c.selectCode);
        EXPECT_EQ(selects[0].second, 6);
        ASSERT_EQ(adds.size(), 1u);
        EXPECT_EQ(adds[0].first, c.addMode);
        EXPECT_EQ(adds[0].second, 12);
    }
}

// The item's check visitor run over documents of one and two pages, counted by pdfinfo.
TEST_F(GpetNumberOfPagesTest, CheckReportsTheDocumentsOfTheChosenPageCounts) {
    QZV_NEED_TOOLS("python3", "pdfinfo");
    scratch::ScratchFolder folder;
    // Indexed directly by the page count, 1 or 2, which leaves element 0 unused.
    std::string paths[3];
    for (int32_t pages : {1, 2}) {
        paths[pages] = folder.Path(std::to_string(pages) + ".pdf");
        ASSERT_EQ(shellcommand::RunCommand("python3 '" QZV_SOURCE_DIR
                                           "/tests/visitors/document/make_pages_pdf.py' " +
                                           std::to_string(pages) + " '" + paths[pages] + "'"),
                  0);
        std::string info;
        ASSERT_EQ(shellcommand::RunCommand("pdfinfo '" + paths[pages] + "'", &info), 0);
        // The page count is confirmed without the library under test. The spaces are the padding
        // pdfinfo puts before the value, and the line break at the end keeps a count of 1 from
        // matching 10 or 12.
        ASSERT_NE(info.find("Pages:           " + std::to_string(pages) + "\n"), std::string::npos)
            << info;
    }
    struct Case {
        const char* name;
        int32_t op;
        int32_t n;
        bool reportsOne;
        bool reportsTwo;
    };
    // One and two pages are enough to separate the operators: "at most 1" reports the first, "more
    // than 1" the second, "at least 1" both. Odd and even ignore the count, which is why it is 0
    // there. A divisor of 0 reports neither document.
    const Case cases[] = {
        {"new item: not 1 page", 3, 1, false, true},
        {"fewer than 2", 0, 2, true, false},
        {"at most 1", 1, 1, true, false},
        {"exactly 2", 2, 2, false, true},
        {"more than 1", 4, 1, false, true},
        {"at least 1", 5, 1, true, true},
        {"odd", 6, 0, true, false},
        {"even", 7, 0, false, true},
        {"not a multiple of 2", 8, 2, true, false},
        {"not a multiple of 0", 8, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t pages : {1, 2}) {
            SCOPED_TRACE(pages);
            // Each run has its own report database, so a record found at the end cannot be left
            // over from another page count or case.
            GrReportDatabase database;
            GrReportDatabaseScope scope;
            GrReportDatabase::Push(&database, scope);
            auto item = MakePages(c.op, c.n);
            GOVisitorList list(true);
            item->CreateCheckVisitors(mProfile, list);
            ASSERT_EQ(list.GetCount(), 1);
            auto* check = dynamic_cast<GOVCheckNumPages*>(list.At(0));
            ASSERT_NE(check, nullptr);
            GPathName path;
            path.SetNativePath(GString::FromStdString(paths[pages], GUtf8EncodingGet()));
            GODocument document(path);
            ASSERT_EQ(document.GetPageCount(), pages);
            check->PrepareRun();
            // The configuration prepared here is the key that FindRecord uses after the run to
            // pick out the records of this check.
            check->PrepareRecordConfiguration();
            {
                finding::ContextScope context;
                context.Add(GOContextStack::SetCurrentDocument(&document));
                // The visitor runs while the document is current and selected. LeaveDocument still
                // belongs to that state and comes before Pop, and the run is finished only once
                // the block has closed the context.
                document.PushSelection(true);
                document.Process(*check);
                check->LeaveDocument(&document);
                document.Pop();
            }
            check->FinishRun();
            GrRDBSliceDoc* slice = database.FindDocSlice(document.GetPDFDoc());
            // A document without findings may have no slice or no record collection. Both count as
            // "not reported", not as a failure of the test.
            const GrRecord* record =
                slice && slice->GetRecordCollection()
                    ? slice->GetRecordCollection()->FindRecord(check->GetRecordConfiguration())
                    : nullptr;
            EXPECT_EQ(record != nullptr, pages == 1 ? c.reportsOne : c.reportsTwo);
            scope.End();
        }
    }
}

// The condition under which a document of c pages is reported, straight from the operator
// table; the model of the comparisons below.
bool Reports(int32_t op, int32_t n, int32_t c) {
    switch (op) {
    case 0:
        return c < n;
    case 1:
        return c <= n;
    case 2:
        return c == n;
    case 3:
        return c != n;
    case 4:
        return c > n;
    case 5:
        return c >= n;
    case 6:
        // Compared with 0 and not with 1, because the remainder of a negative number is negative
        // in C++: -1 % 2 is -1, and the count -1 has to be odd here.
        return c % 2 != 0;
    case 7:
        return c % 2 == 0;
    case 8:
        // The test for 0 comes first, since c % 0 is undefined. With n equal to 1 the remainder is
        // 0 for each count, so that item never reports either.
        return n != 0 && c % n != 0;
    default:
        return false;
    }
}

// Page counts 0 to 200, and -1 for the counts below 0 that the comparison operators' sets
// begin with.
constexpr int32_t kLowestCount = -1;
// Must lie above the largest count the comparison test uses, 100. Otherwise "more than 100" would
// report nothing in the model and would seem to be covered by everything.
constexpr int32_t kHighestCount = 200;

// Covering means inclusion: each count the other item reports is reported by this one too. An item
// that reports nothing is therefore covered by any. The count -1 matters here: without it "not 0"
// and "more than 0" would report the same counts and look equivalent.
bool ModelCovers(int32_t op, int32_t n, int32_t otherOp, int32_t otherN) {
    for (int32_t c = kLowestCount; c <= kHighestCount; ++c) {
        if (Reports(otherOp, otherN, c) && !Reports(op, n, c))
            return false;
    }
    return true;
}

bool ModelEquivalent(int32_t op, int32_t n, int32_t otherOp, int32_t otherN) {
    return ModelCovers(op, n, otherOp, otherN) && ModelCovers(otherOp, otherN, op, n);
}

bool SameFamily(int32_t op, int32_t otherOp) {
    return (op <= 5) == (otherOp <= 5);
}

// Every answer "covers" or "equivalent" holds for every page count. Within the comparison
// operators, and within odd, even and "not a multiple", the answers are exact; across the two
// families the items claim nothing, except that an item that never reports is covered by any.
TEST_F(GpetNumberOfPagesTest, ComparisonsAgreeWithTheCountByCountModel) {
    std::vector<std::pair<int32_t, int32_t>> items;
    for (int32_t op = 0; op <= 5; ++op) {
        for (int32_t n = 0; n <= 12; ++n)
            items.emplace_back(op, n);
        // A few large counts are enough for the ordered operators, where the distance between two
        // limits matters less than which is larger. Operators 6 and 7 appear once each, as they do
        // not use their count.
        for (int32_t n : {50, 99, 100})
            items.emplace_back(op, n);
    }
    items.emplace_back(6, 0);
    items.emplace_back(7, 0);
    for (int32_t n = 0; n <= 12; ++n)
        items.emplace_back(8, n);
    int32_t checked = 0;
    for (const auto& a : items) {
        const auto self = MakePages(a.first, a.second);
        for (const auto& b : items) {
            const auto other = MakePages(b.first, b.second);
            SCOPED_TRACE(testing::Message() << "op " << a.first << " N " << a.second
                                            << " against op " << b.first << " N " << b.second);
            const bool covers = self->Covers(*other, mProfile, mProfile);
            const bool equivalent = self->IsEquivalentTo(*other, mProfile, mProfile);
            const bool modelCovers = ModelCovers(a.first, a.second, b.first, b.second);
            const bool modelEquivalent = ModelEquivalent(a.first, a.second, b.first, b.second);
            if (SameFamily(a.first, b.first)) {
                ASSERT_EQ(covers, modelCovers);
                ASSERT_EQ(equivalent, modelEquivalent);
            } else {
                // "Not a multiple of" 0 or 1 never reports, so it is covered even by an item of
                // the other family.
                const bool otherSilent = b.first == 8 && b.second <= 1;
                ASSERT_EQ(covers, otherSilent);
                ASSERT_FALSE(equivalent);
                // Across the families the item may answer false where the model says true, but not
                // the other way round. "Not 0" does cover odd, since 0 is even, and the item still
                // answers false.
                ASSERT_TRUE(!covers || modelCovers);
            }
            ++checked;
        }
    }
    // Guards against a shortened item list. Six operators with 16 counts each, the two parity
    // items and 13 divisors make 111 items and 12321 pairs.
    EXPECT_GT(checked, 10000);
}

TEST_F(GpetNumberOfPagesTest, ComparisonCasesOfTheOperators) {
    struct Case {
        const char* name;
        int32_t op, n, otherOp, otherN;
        bool covers;
        bool equivalent;
    };
    // The last rows put counts at the ends of int32_t, where forming N - 1 or N + 1 would
    // overflow. An empty range is covered by the others and covers no range that has a count in
    // it. An unknown operator on either side makes both answers false. The smallest value is
    // written as a subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"not 5 covers more than 5", 3, 5, 4, 5, true, false},
        {"more than 5 does not cover not 5", 4, 5, 3, 5, false, false},
        {"odd is not a multiple of 2", 6, 0, 8, 2, true, true},
        {"not a multiple of 2 is odd", 8, 2, 6, 0, true, true},
        {"even is not 'not a multiple of 2'", 7, 0, 8, 2, false, false},
        {"not a multiple of 4 covers not a multiple of 2", 8, 4, 8, 2, true, false},
        {"not a multiple of 2 does not cover not a multiple of 4", 8, 2, 8, 4, false, false},
        {"not a multiple of 4 covers odd", 8, 4, 6, 0, true, false},
        {"odd does not cover not a multiple of 4", 6, 0, 8, 4, false, false},
        {"anything covers not a multiple of 0", 8, 3, 8, 0, true, false},
        {"even covers not a multiple of 0", 7, 0, 8, 0, true, false},
        {"fewer than 3 covers not a multiple of 0", 0, 3, 8, 0, true, false},
        {"an item that never reports covers no item that does", 8, 0, 8, 2, false, false},
        {"never reporting items are alike", 8, 0, 8, 1, true, true},
        {"unknown operator of the other", 3, 1, 9, 1, false, false},
        {"unknown operator of this", 9, 1, 3, 1, false, false},
        {"counts beyond the open ends leave both sets empty", 0, -2147483647 - 1, 2, 2147483647,
         true, true},
        {"an empty set covers no other", 4, 2147483647, 5, 0, false, false},
        {"any set covers an empty one", 5, 0, 4, 2147483647, true, false},
        {"below the smallest count", 1, -2147483647 - 1, 0, -2147483647, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto self = MakePages(c.op, c.n);
        const auto other = MakePages(c.otherOp, c.otherN);
        EXPECT_EQ(self->Covers(*other, mProfile, mProfile), c.covers);
        EXPECT_EQ(self->IsEquivalentTo(*other, mProfile, mProfile), c.equivalent);
    }
}

TEST_F(GpetNumberOfPagesTest, SummaryNamesOperatorCountAndFix) {
    struct Case {
        int32_t op;
        bool fix;
        int32_t padMode;
        // The marker -1 stands for a piece that shows a number as text and has no fixed ID. An
        // expected 0 is different: the piece is present but has no message ID, as for operator 11
        // or pad mode 3. Operators 6 and 7 list no count because they do not use one.
        std::vector<int32_t> check;  // -1: the count's text
        std::vector<int32_t> fixIDs; // -1: the pad count's text
    };
    const Case cases[] = {
        {0, false, 0, {200519, 200501, -1}, {}},
        {5, false, 0, {200519, 200506, -1}, {}},
        {6, true, 0, {200519, 200524}, {200571, 200581, 200583, -1}},
        {7, true, 1, {200519, 200525}, {200571, 200581, 200582, -1}},
        {8, true, 3, {200519, 200527, -1}, {200571, 200581, 0, -1}},
        {11, false, 0, {200519, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        GpetItemSummary summary;
        // The count 17 and the pad count 24 differ, so a piece that shows the wrong one of the two
        // fails.
        MakePages(c.op, 17, c.fix, c.padMode, 24)->AppendSummary(summary);
        ASSERT_EQ(summary.mCheckPieces.GetCount(), int32_t(c.check.size()));
        for (size_t i = 0; i < c.check.size(); ++i) {
            const GLocalizedMessage& piece = summary.mCheckPieces.At(int32_t(i));
            if (c.check[i] == -1)
                EXPECT_EQ(piece.GetText(), GString("17"));
            else
                EXPECT_EQ(piece.GetID(), c.check[i]);
        }
        ASSERT_EQ(summary.mFixPieces.GetCount(), int32_t(c.fixIDs.size()));
        for (size_t i = 0; i < c.fixIDs.size(); ++i) {
            const GLocalizedMessage& piece = summary.mFixPieces.At(int32_t(i));
            if (c.fixIDs[i] == -1)
                EXPECT_EQ(piece.GetText(), GString("24"));
            else
                EXPECT_EQ(piece.GetID(), c.fixIDs[i]);
        }
    }
}

// Keeps the arguments of the latest call, since each call overwrites the vector. As with the page
// recorder, the vector belongs to the test body.
class RecordingImagesMaker : public GpetElementCountCheckMaker {
public:
    explicit RecordingImagesMaker(std::vector<int32_t>* call) : mCall(call) {}
    std::unique_ptr<GOVisitorBase> CreateCheckNumberOfElementsOnPage(int32_t kind,
                                                                     int32_t comparison,
                                                                     int32_t value) const override {
        *mCall = {kind, comparison, value};
        return StandIn(kImagesCheckID);
    }

private:
    std::vector<int32_t>* mCall;
};

TEST_F(GpetNumberOfPagesTest, ImageCountItemChecksComparesAndDescribes) {
    auto item = std::make_unique<GpetNumberOfImages>();
    item->SetDefaults();
    item->SetSetting(26041, MakeSettingValue<int32_t>(3));
    item->SetSetting(GpetProfileItem::kSeverityKey, MakeSettingValue<int32_t>(1));
    GOVisitorList list(true);
    // Without a maker the check cannot be built and the call throws. The same list is used again
    // below and then holds exactly one visitor, so the failed call added nothing.
    GpetNumberOfImages::SetCheckMaker(nullptr);
    EXPECT_ANY_THROW(item->CreateCheckVisitors(mProfile, list));
    std::vector<int32_t> call;
    GpetNumberOfImages::SetCheckMaker(std::make_unique<RecordingImagesMaker>(&call));
    item->CreateCheckVisitors(mProfile, list);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.At(0)->GetID(), kImagesCheckID);
    EXPECT_EQ(list.At(0)->GetSeverity(), 3);
    // Kind 1 and comparison 2 are fixed by the item. The last number is the limit from setting
    // 26041.
    EXPECT_EQ(call, (std::vector<int32_t>{1, 2, 3}));
    GOVisitorList fixes(true);
    item->CreateFixVisitors(mProfile, true, fixes);
    EXPECT_EQ(fixes.GetCount(), 0);

    struct Case {
        int32_t self;
        int32_t other;
        bool covers;
        bool equivalent;
    };
    // A lower limit covers a higher one, because a page with more than 3 images also has more than
    // 2. Equal limits are equivalent but do not cover each other, unlike equal page-count items,
    // which do.
    for (const Case& c : {Case{2, 3, true, false}, Case{3, 3, false, true},
                          Case{4, 3, false, false}, Case{-1, 0, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.self << " against " << c.other);
        GpetNumberOfImages self;
        self.SetDefaults();
        self.SetSetting(26041, MakeSettingValue<int32_t>(c.self));
        GpetNumberOfImages other;
        other.SetDefaults();
        other.SetSetting(26041, MakeSettingValue<int32_t>(c.other));
        EXPECT_EQ(self.Covers(other, mProfile, mProfile), c.covers);
        EXPECT_EQ(self.IsEquivalentTo(other, mProfile, mProfile), c.equivalent);
    }

    GpetItemSummary summary;
    item->AppendSummary(summary);
    ASSERT_EQ(summary.mCheckPieces.GetCount(), 1);
    EXPECT_EQ(summary.mCheckPieces.At(0).GetID(), 206201);
    EXPECT_EQ(summary.mCheckPieces.At(0).GetText(),
              GString("Number of images on page is more than 3"));
    EXPECT_EQ(summary.mFixPieces.GetCount(), 0);
}

} // namespace
