/*
 * Runs the page-count check over generated PDFs of 3, 4, 8 and 10 pages and looks in a report
 * database for the record that a failed requirement leaves. The documents are built once for the
 * suite, while each fixture test gets a fresh database, pushed before its check runs. Run drives a
 * check by hand through prepare, walk, leave and finish; RecordOf then finds the result by the
 * document's slice and the check's configuration. The other tests go through a run list, cut that
 * sequence short on purpose, or write and read settings without walking a document.
 */
#include "visitors/document/GOVCheckNumPages.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrRecordContext.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using finding::ContextScope;
using finding::IDsUnder;
using finding::ValuesUnder;

constexpr int32_t kCountMessage = 5209995;

// Documents of these page counts, written by the generator script and counted by pdfinfo.
class PageCountDocuments {
public:
    // A page count enters mPaths only if the script wrote the file and pdfinfo could read it.
    // Otherwise the loop moves on, and a later PathOf for that count throws from map::at.
    PageCountDocuments() {
        for (int32_t pages : {3, 4, 8, 10}) {
            const std::string path = mFolder.Path(std::to_string(pages) + ".pdf");
            const std::string made =
                shellcommand::RunCommand("python3 '" QZV_SOURCE_DIR
                                         "/tests/visitors/document/make_pages_pdf.py' " +
                                         std::to_string(pages) + " '" + path + "'") == 0
                    ? path
                    : std::string();
            std::string info;
            // When the script failed, made is empty and the condition is decided before pdfinfo is
            // started.
            if (made.empty() || shellcommand::RunCommand("pdfinfo '" + path + "'", &info) != 0)
                continue;
            const size_t at = info.find("Pages:");
            // The label is six characters long and stoi skips the padding after it, so "Pages:
            // 3" gives 3.
            if (at != std::string::npos)
                mCounted[pages] = std::stoi(info.substr(at + 6));
            // Stored even when the output held no count, so the file stays usable and
            // CountedByPdfinfo answers -1 for it.
            mPaths[pages] = path;
        }
    }
    const std::string& PathOf(int32_t pages) const { return mPaths.at(pages); }
    // The -1 matches none of the generated counts, so a missing count shows up as a failed
    // comparison and not as an exception.
    int32_t CountedByPdfinfo(int32_t pages) const {
        const auto found = mCounted.find(pages);
        return found == mCounted.end() ? -1 : found->second;
    }

private:
    scratch::ScratchFolder mFolder;
    std::map<int32_t, std::string> mPaths;
    std::map<int32_t, int32_t> mCounted;
};

GPathName NativePath(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

class GOVCheckNumPagesTest : public ::testing::Test {
protected:
    // Each document costs two external commands, so the tests share one set and must leave the
    // files as they are.
    static void SetUpTestSuite() { sDocuments = new PageCountDocuments; }
    static void TearDownTestSuite() {
        delete sDocuments;
        sDocuments = nullptr;
    }
    void SetUp() override {
        // The placeholder in this text is what makes a record keep the page count, which the
        // requirement table reads back.
        static const GStringTableBuiltInEntry kTexts[] = {
            {kCountMessage, "%NumberOfProcessedPages% pages"}};
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 1, false);
        mDatabase = std::make_unique<GrReportDatabase>();
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        // The scope ends before the database is destroyed, because Push was given only a raw
        // pointer to it.
        mScope.End();
        mDatabase.reset();
    }

    // One run of the check over the document: prepare, walk, leave the document, finish. The
    // run selects the document unless told otherwise, as a run list starts with everything
    // selected.
    static void Run(GOVCheckNumPages& check, GODocument& document, bool selected = true) {
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        // Lives until the method returns, so the document is still the current one while FinishRun
        // runs.
        ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(selected);
        document.Process(check);
        // Comes before Pop, so the selection the document was walked under is still on the stack
        // when the check judges it.
        check.LeaveDocument(&document);
        document.Pop();
        check.FinishRun();
    }

    // Null stands for nothing reported: no slice for the document, no collection in the slice, no
    // configuration, or no record under that configuration.
    const GrRecord* RecordOf(GODocument& document, GrRecordConfiguration* configuration) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !slice->GetRecordCollection() || !configuration)
            return nullptr;
        return slice->GetRecordCollection()->FindRecord(configuration);
    }

    static PageCountDocuments* sDocuments;
    // Declared before mScope, so member destruction also ends the scope first and frees the
    // database afterwards.
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
};

PageCountDocuments* GOVCheckNumPagesTest::sDocuments = nullptr;

TEST_F(GOVCheckNumPagesTest, TheGeneratedDocumentsHaveTheirPageCounts) {
    // Two independent readers confirm the counts, pdfinfo and the model itself, since the
    // expectations in the other tests rest on them.
    for (int32_t pages : {3, 4, 8, 10}) {
        SCOPED_TRACE(pages);
        EXPECT_EQ(sDocuments->CountedByPdfinfo(pages), pages);
        GODocument document(NativePath(sDocuments->PathOf(pages)));
        EXPECT_EQ(document.GetPageCount(), pages);
    }
}

TEST_F(GOVCheckNumPagesTest, ReportsTheDocumentsThatFailTheRequirement) {
    struct Case {
        int32_t code;
        int32_t number;
        int32_t pages;
        bool reported;
    };
    // The code says what the page count must satisfy against N, and a record appears when it does
    // not: 1 is below N, 2 at most, 3 equal, 4 different, 5 at least, 6 above. So 3 pages fail
    // code 5 with N 4, and 4 pages fail code 6. Codes 7 and 8 want an odd and an even count. Code
    // 9 wants a multiple of N: 8 passes for 4, 10 leaves 2 and fails. N 0 under code 9 and codes
    // outside 1 to 9 report nothing.
    const Case cases[] = {
        {5, 4, 3, true},   {5, 4, 4, false}, {6, 4, 4, true},  {6, 4, 8, false},
        {1, 4, 3, false},  {1, 4, 4, true},  {2, 4, 4, false}, {2, 4, 8, true},
        {3, 4, 4, false},  {3, 4, 3, true},  {4, 4, 4, true},  {4, 4, 10, false},
        {7, 0, 10, true},  {7, 0, 3, false}, {8, 0, 3, true},  {8, 0, 10, false},
        {9, 4, 8, false},  {9, 4, 10, true}, {9, 0, 3, false}, {9, 0, 10, false},
        {9, 5, 10, false}, {9, 3, 4, true},  {0, 4, 3, false}, {10, 4, 3, false},
        {-1, 4, 3, false}, {1, 1, 3, true},  {1, 1, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << ", N " << c.number << ", " << c.pages << " pages");
        GODocument document(NativePath(sDocuments->PathOf(c.pages)));
        GOVCheckNumPages check(c.code, c.number);
        // Needed for a record to appear at all; a check left without a severity reports nothing.
        check.SetSeverity(GrDefaultLogging::kWarning);
        // Run prepares the configuration a second time, so the message set below has to survive
        // that for the count to be found.
        check.PrepareRecordConfiguration();
        // The check's own messages do not show the count: one that does keeps it.
        check.SetMessage(kCountMessage);
        Run(check, document);
        const GrRecord* record = RecordOf(document, check.GetRecordConfiguration());
        EXPECT_EQ(record != nullptr, c.reported);
        // Unreported cases pass a null record here, for which the helper has to give an empty
        // list.
        EXPECT_EQ(IDsUnder(record, "Instances").size(), c.reported ? 1u : 0u);
        if (c.reported) {
            const auto counts = ValuesUnder(record, "NumberOfProcessedPages");
            ASSERT_EQ(counts.size(), 1u);
            EXPECT_TRUE(counts[0]->Equals(GrValueNumber(c.pages)));
        }
    }
}

// Through a run list, as a run drives it: the expanded entries walk the document and its pages
// and leave it, each page through the whole list or each entry over every page.
TEST_F(GOVCheckNumPagesTest, ARunListJudgesTheCountWhenItLeavesTheDocument) {
    for (bool pageByPage : {false, true}) {
        SCOPED_TRACE(pageByPage ? "page by page" : "entry by entry");
        GODocument document(NativePath(sDocuments->PathOf(3)));
        // Three pages are not at least 4, so the requirement fails. One instance is expected in
        // both modes, not one per page, because the document as a whole is judged.
        const GOVCheckNumPages action(5, 4);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&action}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        // Declared after the document, so the pages are released before the document they belong
        // to.
        std::vector<GSharedObject<GOPage>> pages;
        if (pageByPage)
            runlistfixture::RunPageByPage(entries, document, pages);
        else
            runlistfixture::RunOverPages(entries, document, pages);
        // The entry in the list did the run, so its configuration is the one to look under, not
        // that of the action above.
        auto* check = runlistfixture::EntryOf<GOVCheckNumPages>(entries);
        ASSERT_NE(check, nullptr);
        const GrRecord* record = RecordOf(document, check->GetRecordConfiguration());
        EXPECT_EQ(IDsUnder(record, "Instances").size(), 1u);
    }
}

TEST_F(GOVCheckNumPagesTest, TheMessageAndConstantsFollowTheCode) {
    struct Case {
        int32_t code;
        int32_t number;
        int32_t message;
    };
    // The comparison codes tried here share one message, the two parity codes share a second, and
    // the multiple has its own.
    const Case cases[] = {
        {5, 4, 4301186}, {1, 4, 4301186}, {3, 2, 4301186},
        {7, 0, 4309435}, {8, 0, 4309435}, {9, 4, 4301023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        GOVCheckNumPages check(c.code, c.number);
        check.SetSeverity(GrDefaultLogging::kWarning);
        check.PrepareRecordConfiguration();
        GrRecordConfiguration* configuration = check.GetRecordConfiguration();
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), c.message);
        const GrRecordConstants& constants = *configuration->GetConstants();
        const GrValue* reference = constants.GetValue(GName("ReferenceNumberOfPages"));
        ASSERT_NE(reference, nullptr);
        EXPECT_TRUE(reference->Equals(GrValueNumber(c.number)));
        // The constant holds the comparison that makes a document fail, which is the negation of
        // the required one: at least (5) is stored as below (1).
        if (c.code >= 1 && c.code <= 6) {
            const GrValue* comparator = constants.GetValue(GName("Comparator"));
            ASSERT_NE(comparator, nullptr);
            EXPECT_TRUE(comparator->Equals(GrValueComparator(NegateComparisonType(c.code))));
        }
        if (c.code == 5) {
            EXPECT_EQ(static_cast<const GrValueComparator*>(constants.GetValue(GName("Comparator")))
                          ->GetCode(),
                      1);
        }
        // The two parity codes differ only in OddOrEven; IsOrIsNot is the same for both.
        if (c.code == 7 || c.code == 8) {
            EXPECT_TRUE(constants.GetValue(GName("IsOrIsNot"))->Equals(GrValueStringID(4309430)));
            EXPECT_TRUE(constants.GetValue(GName("OddOrEven"))
                            ->Equals(GrValueStringID(c.code == 7 ? 4309433 : 4309432)));
        }
        if (c.code == 9) {
            EXPECT_TRUE(constants.GetValue(GName("Comparator"))->Equals(GrValueStringID(4309434)));
        }
    }
}

TEST_F(GOVCheckNumPagesTest, OnlyADocumentOfThisRunThatReachedTheCheckIsJudged) {
    GODocument document(NativePath(sDocuments->PathOf(3)));
    // Three pages can never be below 1, so any judgement would leave a record and its absence
    // proves that none took place.
    GOVCheckNumPages check(1, 1);
    check.SetSeverity(GrDefaultLogging::kWarning);

    // Not selected: the check never sees it.
    Run(check, document, false);
    EXPECT_EQ(RecordOf(document, check.GetRecordConfiguration()), nullptr);

    // Seen in one run, then a new run that ends without a walk.
    check.PrepareRecordConfiguration();
    document.PushSelection(true);
    document.Process(check);
    document.Pop();
    check.PrepareRun();
    ContextScope scope;
    scope.Add(GOContextStack::SetCurrentDocument(&document));
    // The document is current and selected this time, so the missing walk is the only thing that
    // can hold the report back.
    document.PushSelection(true);
    check.LeaveDocument(&document);
    document.Pop();
    EXPECT_EQ(RecordOf(document, check.GetRecordConfiguration()), nullptr);
}

TEST_F(GOVCheckNumPagesTest, ACheckThatDoesNotLogReportsNothing) {
    GODocument document(NativePath(sDocuments->PathOf(3)));
    // The same requirement that 3 pages fail, but with no severity set before the run.
    GOVCheckNumPages check(1, 1);
    Run(check, document);
    EXPECT_EQ(RecordOf(document, check.GetRecordConfiguration()), nullptr);
}

TEST(GOVCheckNumPagesSettingsTest, SettingsRoundTripAndVersionsAboveTwoAreNotRead) {
    GOVCheckNumPages check(9, 12);
    EXPECT_EQ(check.GetID(), 1163);
    EXPECT_EQ(check.GetVersion(), 2);
    EXPECT_EQ(check.GetFlags(), 4u);
    recordfile::RecordDocument document;
    const GOTaggedRecord record(document.Record(), false, false);
    check.WriteHeader(record);
    int32_t number = 0;
    int32_t code = 0;
    // The record keeps the number under tag 1 and the code under tag 2, the reverse of the
    // constructor's order.
    EXPECT_TRUE(record.ReadLong(1, number));
    EXPECT_TRUE(record.ReadLong(2, code));
    EXPECT_EQ(number, 12);
    EXPECT_EQ(code, 9);

    GOVCheckNumPages read(1, 1);
    read.ReadVersions(record);
    read.ReadHeader(record);
    EXPECT_EQ(read.GetNumber(), 12);
    EXPECT_EQ(read.GetRequirement(), 9);
    EXPECT_EQ(*GetValueAs<int32_t>(read.GetSetting(GBuffer("NumOfPages")).Get()), 12);

    // Tags 1 and 2 still hold 12 and 9, so the unchanged 1 and 1 below show that version 3 kept
    // the settings from being read.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{3});
    GOVCheckNumPages newer(1, 1);
    newer.ReadSettings(record);
    EXPECT_EQ(newer.GetNumber(), 1);
    EXPECT_EQ(newer.GetRequirement(), 1);

    // Settings of the wrong type are not taken.
    newer.SetSetting(GBuffer("NumOfPages"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<double>(5.0)));
    // Loaded in the same call as the mistyped page count: the number stays 1 while the operator
    // becomes 7, so one unusable setting does not hold back another.
    newer.SetSetting(GBuffer("CompareOperator"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    newer.LoadSettings();
    EXPECT_EQ(newer.GetNumber(), 1);
    EXPECT_EQ(newer.GetRequirement(), 7);
    // The clone has to carry the loaded requirement 7, not the 1 given to the constructor.
    const std::unique_ptr<GOVisitorBase> clone(newer.Clone());
    EXPECT_EQ(static_cast<GOVCheckNumPages&>(*clone).GetRequirement(), 7);
}

} // namespace
