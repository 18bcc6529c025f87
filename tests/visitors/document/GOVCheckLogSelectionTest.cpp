/*
 * Tests how a selection is turned into report entries. A selecting visitor first marks objects in
 * a three page file, then the check walks the document and its pages and files instances in a
 * report database, under separate or shared configurations for objects, pages, the document and
 * the absence of a selection. The Run helper keeps this order and counts instances page by page as
 * it goes. The settings tests at the end need no database: they write a check to a record, read it
 * back and look at validation and descriptions.
 */
#include "visitors/document/GOVCheckLogSelection.h"

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrRecordContext.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/library/GOVSelectType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govchecklogselectiontest {

using recordfile::RecordDocument;

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

// The template argument decides the kind of the stored value, which is why callers spell it out: a
// setting of the wrong kind is treated differently when loaded. The visitor takes the value up in
// LoadSettings, not here.
template <typename T>
void Set(GOVisitorBase& visitor, const char* key, const T& value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

class GOVCheckLogSelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(mFolder));
        mDatabase = std::make_unique<GrReportDatabase>();
        // The database is pushed for the length of the test, so what the check reports during Run
        // lands in this one.
        GrReportDatabase::Push(mDatabase.get(), mScope);
    }
    void TearDown() override {
        // The scope ends before the database is destroyed, so the database is no longer the pushed
        // one when it goes.
        mScope.End();
        mDatabase.reset();
    }

    // Runs the selection and the check over pages_3.pdf and counts the instances the check
    // filed under each of its configurations on each page as the page is left (the report keeps
    // only the slice of the page at work in memory).
    void Run(GOVisitorBase& select, GOVCheckLogSelection& check) {
        mDocument = std::make_unique<GODocument>(pikepdffixtures::PathOf(mFolder + "/pages_3.pdf"));
        mPages = selectionchain::PagesOf(*mDocument);
        mPageCounts.clear();
        // The selection is complete for the whole document before the check starts, so the check
        // finds pages and objects already marked.
        selectionchain::RunOne(*mDocument, mPages, select);
        check.SetSeverity(GrDefaultLogging::kWarning);
        // The configurations compared and counted below are asked for only after these
        // preparations, and the severity has to be set ahead of them.
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        {
            const selectionchain::DocumentScope scope(*mDocument);
            // The document is processed before its pages, and LeaveDocument comes after the last
            // page, so findings for the document as a whole can depend on what the pages held.
            mDocument->Process(check);
            // Pages and the document may share the objects' configuration.
            const std::set<GrRecordConfiguration*> configurations = {
                check.GetObjectsConfiguration(), check.GetPagesConfiguration(),
                check.GetDocumentConfiguration(), check.GetNothingFoundConfiguration()};
            for (size_t i = 0; i < mPages.size(); ++i) {
                mPages[i]->Process(check);
                // The set holds a shared configuration once, so it gets one count per page. Pushed
                // twice per page, it would give Spread six page counts instead of three. A null
                // configuration may be in the set too and counts as 0.
                for (GrRecordConfiguration* configuration : configurations)
                    mPageCounts[configuration].push_back(PageInstances(configuration, i));
            }
            check.LeaveDocument(mDocument.get());
        }
        // This comes after the document scope has closed. An absence reported for the whole run
        // belongs to no document and is counted with -1 in Instances.
        check.FinishRun();
    }

    // Takes the page index from 0. A null configuration, a document without a slice and a page
    // without a slice all count as 0, so a page where nothing was filed needs no special case.
    int PageInstances(GrRecordConfiguration* configuration, size_t page) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
        if (!configuration || !slice)
            return 0;
        GSharedObject<GrRDBSlicePage> pageSlice = slice->GetPageSlice(mPages.at(page).Get());
        return pageSlice.Get()
                   ? int(finding::IDsUnder(pageSlice.Get()->GetRecord(configuration), "Instances")
                             .size())
                   : 0;
    }

    // Instances for the document (0) and outside any document (-1).
    int Instances(GrRecordConfiguration* configuration, int where) {
        if (!configuration)
            return 0;
        const GrRecord* record = nullptr;
        if (where < 0) {
            // Records outside any document are held by the database itself, while those of the
            // document are in the collection of its slice.
            record = mDatabase->GetRecords(configuration);
        } else {
            GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
            record = slice->GetRecordCollection()->FindRecord(configuration);
        }
        return int(finding::IDsUnder(record, "Instances").size());
    }

    // Instances on pages 1 to 3 and the document, as "p1 p2 p3 doc".
    std::string Spread(GrRecordConfiguration* configuration) {
        // Page counts come from what Run noted, the document count from the database as it is now.
        // A configuration that is null gives "0 0 0 0" as well, so tests that need it to exist
        // check that separately.
        std::string out;
        for (int count : mPageCounts[configuration])
            out += std::to_string(count) + " ";
        return out + std::to_string(Instances(configuration, 0));
    }

    std::string mFolder;
    std::unique_ptr<GrReportDatabase> mDatabase;
    GrReportDatabaseScope mScope;
    std::unique_ptr<GODocument> mDocument;
    std::vector<GSharedObject<GOPage>> mPages;
    // Filled by Run in page order, one number per page, and cleared at the start of each Run.
    std::map<GrRecordConfiguration*, std::vector<int>> mPageCounts;
};

// Each page has one object of the two kinds asked for, hence 1 1 1. The last 0 shows that the
// document is not reported for having selected objects in it.
TEST_F(GOVCheckLogSelectionTest, EachSelectedObjectIsOneInstanceOfTheUsersText) {
    GOVSelectType lineArt(GOObjectKindSet(21) | GOObjectKindSet(17));
    GOVCheckLogSelection check(GString("Found line art"));
    Run(lineArt, check);
    ASSERT_NE(check.GetObjectsConfiguration(), nullptr);
    EXPECT_EQ(Spread(check.GetObjectsConfiguration()), "1 1 1 0");
    EXPECT_EQ(Text(check.GetObjectsConfiguration()->GetContext()->GetStoredText(GBuffer("enUS"))),
              "Found line art");
    // Pages and the document share the objects' configuration.
    EXPECT_EQ(check.GetPagesConfiguration(), check.GetObjectsConfiguration());
}

TEST_F(GOVCheckLogSelectionTest, PagesAndTheDocumentGetMessagesOfTheirOwn) {
    GOVSelectPages firstPage(GOVSelectPages::kByKindID);
    GOVCheckLogSelection check(GString("T"));
    GTable<GString> texts;
    // The place in the table decides the language: the first text is read back as enUS and the
    // second as frFR.
    texts.Append(GString("T"));
    texts.Append(GString("U"));
    Set<GTable<GString>>(check, "ReportString", texts);
    // With this setting pages and the document get configurations of their own, whose texts start
    // with "Page: " or "Document: ". The objects keep the plain text.
    Set<bool>(check, "ReportLoggedObjectType", true);
    check.LoadSettings();
    Run(firstPage, check);
    // Page 1 and everything on it is selected: its path and its text, and the page itself.
    EXPECT_EQ(Spread(check.GetObjectsConfiguration()), "2 0 0 0");
    ASSERT_NE(check.GetPagesConfiguration(), check.GetObjectsConfiguration());
    EXPECT_EQ(Spread(check.GetPagesConfiguration()), "1 0 0 0");
    // The document was not selected, so it has no instance, although its configuration exists and
    // carries a text.
    EXPECT_EQ(Spread(check.GetDocumentConfiguration()), "0 0 0 0");
    GrRecordContext* page = check.GetPagesConfiguration()->GetContext();
    EXPECT_EQ(Text(page->GetStoredText(GBuffer("enUS"))), "Page: T");
    EXPECT_EQ(Text(page->GetStoredText(GBuffer("frFR"))), "Page: U");
    EXPECT_EQ(Text(check.GetDocumentConfiguration()->GetContext()->GetStoredText(GBuffer("enUS"))),
              "Document: T");
    EXPECT_EQ(Text(check.GetObjectsConfiguration()->GetContext()->GetStoredText(GBuffer("frFR"))),
              "U");
}

// With a message id the three configurations carry that id and no stored text, so "T" is dropped
// and no "Page: " is put in front. Pages are still counted apart from objects.
TEST_F(GOVCheckLogSelectionTest, AMessageIdReplacesTheTextsWithoutPrefix) {
    GOVSelectPages firstPage(GOVSelectPages::kByKindID);
    GOVCheckLogSelection check(GString("T"));
    Set<int32_t>(check, "ReportStringID", 4310580);
    Set<bool>(check, "ReportLoggedObjectType", true);
    check.LoadSettings();
    Run(firstPage, check);
    for (GrRecordConfiguration* configuration :
         {check.GetObjectsConfiguration(), check.GetPagesConfiguration(),
          check.GetDocumentConfiguration()}) {
        ASSERT_NE(configuration, nullptr);
        EXPECT_EQ(configuration->GetContext()->GetMessageID(), 4310580);
        EXPECT_TRUE(configuration->GetContext()->GetStoredText(GBuffer("enUS")).IsEmpty());
    }
    EXPECT_EQ(Spread(check.GetPagesConfiguration()), "1 0 0 0");
}

// With NothingFound on, ReportLoggedObjectType chooses between one report per page and one for the
// run. If page 1 is selected, the per page mode reports pages 2 and 3, "0 1 1 0", while the run
// mode stays silent because one selected page is enough. If nothing is selected, the per page mode
// gives "1 1 1 0" and the run mode a single instance outside the document.
TEST_F(GOVCheckLogSelectionTest, AbsenceIsReportedPerPageOrOnceForTheRun) {
    const struct {
        const char* what;
        bool perPage;
        bool selectNothing;
        const char* pages;
        int atTheEnd;
    } cases[] = {
        {"whole run, nothing selected", false, true, "0 0 0 0", 1},
        {"whole run, the first page selected", false, false, "0 0 0 0", 0},
        {"per page, the first page selected", true, false, "0 1 1 0", 0},
        {"per page, nothing selected", true, true, "1 1 1 0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectPages select(GOVSelectPages::kByKindID);
        // These settings make a selection that matches no page. Without them the visitor selects
        // page 1.
        if (c.selectNothing) {
            Set<int32_t>(select, "SpecialPageType", 3);
            Set<bool>(select, "Even", false);
            Set<bool>(select, "Odd", false);
            select.LoadSettings();
        }
        GOVCheckLogSelection check(GString("Nothing here"));
        Set<bool>(check, "NothingFound", true);
        Set<bool>(check, "ReportLoggedObjectType", c.perPage);
        check.LoadSettings();
        Run(select, check);
        EXPECT_EQ(Spread(check.GetNothingFoundConfiguration()), c.pages);
        EXPECT_EQ(Instances(check.GetNothingFoundConfiguration(), -1), c.atTheEnd);
        // The objects themselves are not reported in this mode.
        EXPECT_EQ(Spread(check.GetObjectsConfiguration()), "0 0 0 0");
        // One database serves all cases of this loop, so it is emptied before the next case runs.
        mDatabase->Clear();
    }
}

// The version list has 1 plus one number for each newer setting in use, while the tags go up to
// the newest one in use. With annotations alone the versions are 1 and 4, and the tags 100 and 101
// are written along with 102, though their settings are off, but 103 is not.
TEST(GOVCheckLogSelectionSettingsTest, TheVersionListGrowsWithEachNewerSetting) {
    const struct {
        const char* what;
        bool loggedType;
        int32_t id;
        bool annotation;
        bool nothingFound;
        std::vector<int32_t> versions;
        std::vector<int32_t> tags;
    } cases[] = {
        {"texts only", false, 0, false, false, {1}, {}},
        {"object types", true, 0, false, false, {1, 2}, {100}},
        {"a message id", false, 7, false, false, {1, 3}, {100, 101}},
        {"annotations", false, 0, true, false, {1, 4}, {100, 101, 102}},
        {"nothing found", false, 0, false, true, {1, 5}, {100, 101, 102, 103}},
        {"everything", true, 7, true, true, {1, 2, 3, 4, 5}, {100, 101, 102, 103}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVCheckLogSelection check(GString("T"));
        Set<bool>(check, "ReportLoggedObjectType", c.loggedType);
        Set<int32_t>(check, "ReportStringID", c.id);
        Set<bool>(check, "ReportAnnotation", c.annotation);
        Set<bool>(check, "NothingFound", c.nothingFound);
        check.LoadSettings();
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        check.WriteHeader(record);
        check.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        std::vector<int32_t> got;
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            got.push_back(versions[i]);
        EXPECT_EQ(got, c.versions);
        // Tags 0 to 9 are expected in all cases, although only the first text was given.
        for (int32_t tag = 0; tag < 10; ++tag)
            EXPECT_TRUE(record.Has(tag)) << tag;
        for (int32_t tag : {100, 101, 102, 103}) {
            const bool wanted = std::find(c.tags.begin(), c.tags.end(), tag) != c.tags.end();
            EXPECT_EQ(record.Has(tag), wanted) << tag;
        }

        // The reader must give the right values for settings that were not stored as well: for
        // "texts only" none of the tags 100 to 103 is there, and it still answers false and 0.
        GOVCheckLogSelection reader;
        ASSERT_TRUE(reader.ReadHeader(record));
        EXPECT_EQ(Text(reader.GetTexts()[0]), "T");
        EXPECT_EQ(*GetValueAs<bool>(reader.GetSetting(GBuffer("ReportLoggedObjectType")).Get()),
                  c.loggedType);
        EXPECT_EQ(*GetValueAs<int32_t>(reader.GetSetting(GBuffer("ReportStringID")).Get()), c.id);
        EXPECT_EQ(*GetValueAs<bool>(reader.GetSetting(GBuffer("ReportAnnotation")).Get()),
                  c.annotation);
        EXPECT_EQ(*GetValueAs<bool>(reader.GetSetting(GBuffer("NothingFound")).Get()),
                  c.nothingFound);
    }
}

TEST(GOVCheckLogSelectionSettingsTest, TextsAreAlwaysTenAndOneOfThemOrAnIdIsNeeded) {
    GOVCheckLogSelection check;
    GString why;
    // Built without a text or an id, the check has nothing to say and is invalid. The message
    // comes back with its %1 still in place.
    EXPECT_FALSE(check.Validate(why));
    EXPECT_EQ(Text(why), "Line %1: No log text");
    EXPECT_EQ(check.GetSubID(), 2);

    GTable<GString> three;
    // Only the third text is filled. Validation accepts that, so a text in any one language, not
    // just the first, is enough.
    for (const char* text : {"", "", "drei"})
        three.Append(GString(text));
    Set<GTable<GString>>(check, "ReportString", three);
    check.LoadSettings();
    // Three texts are filled up to the fixed count, and the twelve below are cut to it, so an
    // index below kLanguageCount can be read after loading whatever the setting held.
    ASSERT_EQ(check.GetTexts().GetCount(), GOVCheckLogSelection::kLanguageCount);
    EXPECT_EQ(Text(check.GetTexts()[2]), "drei");
    EXPECT_TRUE(check.Validate(why));

    GTable<GString> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.Append(GString("t"));
    Set<GTable<GString>>(check, "ReportString", twelve);
    check.LoadSettings();
    EXPECT_EQ(check.GetTexts().GetCount(), GOVCheckLogSelection::kLanguageCount);

    // Anything but a table of texts empties them; an id alone is enough.
    Set<int32_t>(check, "ReportString", 3);
    Set<int32_t>(check, "ReportStringID", 4310580);
    check.LoadSettings();
    EXPECT_TRUE(check.GetTexts()[2].IsEmpty());
    EXPECT_TRUE(check.Validate(why));

    GOVCheckLogSelection english(GString("E"));
    // A check built with a text has sub id 0, against 2 for the one built without.
    EXPECT_EQ(english.GetSubID(), 0);
    GString description;
    english.GetDescription(description);
    EXPECT_EQ(Text(description), "Log selection");
    // The description follows this setting once it is loaded, so the same check describes itself
    // differently before and after.
    Set<bool>(english, "NothingFound", true);
    english.LoadSettings();
    english.GetDescription(description);
    EXPECT_EQ(Text(description), "Log absence of selection");
}

} // namespace govchecklogselectiontest
