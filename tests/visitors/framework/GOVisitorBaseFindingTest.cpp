/*
 * Runs a small font check against a document and reads back the records it stored in the report
 * database. The check creates its record configuration first, then logs values against it while
 * the context stack says which document and page are current. The stack therefore decides which
 * slice a finding lands in: a page slice when a page is pushed, the document slice when only a
 * document is set. The tests cover findings spread over pages whose slices leave memory in
 * between, and a visitor whose severity turns logging off.
 */
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRDBSlicePage.h"
#include "report/database/GrRecordCollection.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/framework/GOTestVisitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace finding;

constexpr int32_t kNotEmbeddedMessageId = 5209971;
constexpr int32_t kReasonMessageId = 5209972;

// A check that reports fonts that are not embedded, with the reason as a message.
class FontCheck : public GOTestVisitor {
public:
    // The severity must be set before the record configuration is created, because
    // ConfigurationCreated passes it on.
    FontCheck() { SetSeverity(kWarning); }

    void ConfigurationCreated() override {
        // Stays null when the visitor neither logs nor collects messages, so later uses of the
        // pointer have to allow for that.
        mNotEmbedded = CreateDefaultRecordConfiguration(GetSeverity());
        SetRecordMessage(mNotEmbedded, kNotEmbeddedMessageId);
    }
    void ReportFont(const char* font) {
        // The names logged here have to match the placeholders in the message text: FontName and
        // Reason appear in it and are kept.
        LogString(mNotEmbedded, GName("FontName"), GString(font));
        LogStringID(mNotEmbedded, GName("Reason"), kReasonMessageId);
        // The message does not show it: it is never kept.
        LogString(mNotEmbedded, GName("Colour"), GString("red"));
    }

    GrRecordConfiguration* mNotEmbedded = nullptr;
};

class GOVisitorBaseFindingTest : public FindingTest {
protected:
    void SetUp() override {
        FindingTest::SetUp();
        static const GStringTableBuiltInEntry kTexts[] = {
            {kNotEmbeddedMessageId, "Font %FontName% is not embedded: %Reason%"},
            {kReasonMessageId, "the licence forbids it"},
        };
        // The 2 is the number of entries in kTexts and must grow with the array.
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kTexts, 2, false);
    }

    // The font names of the page's record, read through the cache as a later reader would.
    std::vector<std::string> FontsOnPage(GrRecordConfiguration* configuration, int32_t index) {
        // Lookup goes from the document slice to the page slice to the record. A page without a
        // slice or without a record collection gives an empty list, not a failure.
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
        const GSharedObject<GrRDBSlicePage> page = slice->FindPageSlice(index);
        std::vector<std::string> fonts;
        if (page.IsNull() || !page->GetRecordCollection())
            return fonts;
        const GrRecord* record = page->GetRecordCollection()->FindRecord(configuration);
        for (const GrValueRef& value : ValuesUnder(record, "FontName")) {
            EXPECT_EQ(value->GetType(), GrValue::kString);
            fonts.push_back(GString::ToStdString(
                static_cast<const GrValueString&>(*value).GetText(), GUtf8EncodingGet()));
        }
        // Sorted so that callers can compare against a fixed list without relying on the order in
        // which values are stored.
        std::sort(fonts.begin(), fonts.end());
        return fonts;
    }
};

TEST_F(GOVisitorBaseFindingTest, FindingsOnPagesOneTwoAndOneAgainLandInTheirPageSlices) {
    FontCheck check;
    check.PrepareRecordConfiguration();
    ASSERT_NE(check.mNotEmbedded, nullptr);

    ContextScope document;
    document.Add(GOContextStack::SetCurrentDocument(mDocument.get()));
    // Page indexes start at 0, so these visits are pages one, two and one again. The visit to
    // index 1 pushes page 0's slice out of memory, which makes the Courier finding add to a slice
    // that has to be reloaded.
    const struct {
        int32_t page;
        const char* font;
    } visits[] = {{0, "Arial"}, {1, "Times"}, {0, "Courier"}};
    for (const auto& visit : visits) {
        const GSharedObject<GOPage> page = Page(visit.page);
        // Declared inside the loop so that each page's context ends before the next page is
        // pushed.
        ContextScope scope;
        scope.Add(GOContextStack::PushPage(page.Get()));
        check.ReportFont(visit.font);
        if (visit.page == 1) {
            // Only the cache held page 1's slice: it went to the store.
            GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
            EXPECT_FALSE(slice->GetPageSliceCache().IsInMemory(0));
        }
    }

    GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
    // Page 1's slice came back for the third finding with what it held.
    EXPECT_EQ(FontsOnPage(check.mNotEmbedded, 0), (std::vector<std::string>{"Arial", "Courier"}));
    EXPECT_EQ(FontsOnPage(check.mNotEmbedded, 1), (std::vector<std::string>{"Times"}));
    EXPECT_TRUE(FontsOnPage(check.mNotEmbedded, 2).empty());
    // Nothing was found outside a page.
    EXPECT_TRUE(!slice->GetRecordCollection() ||
                !slice->GetRecordCollection()->FindRecord(check.mNotEmbedded));

    // The slice is held in a local because the raw record pointer taken from it is used until the
    // end of the test.
    const GSharedObject<GrRDBSlicePage> first = slice->FindPageSlice(0);
    const GrRecord* record = first->GetRecordCollection()->FindRecord(check.mNotEmbedded);
    ASSERT_NE(record, nullptr);
    const std::vector<GrValueRef> reasons = ValuesUnder(record, "Reason");
    // Arial and Courier were both logged with the same reason id, yet the record holds that reason
    // once.
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_TRUE(reasons[0]->Equals(GrValueStringID(kReasonMessageId)));
    EXPECT_TRUE(ValuesUnder(record, "Colour").empty());
    EXPECT_FALSE(IDsUnder(record, "Instances").empty());
    for (const GrObjectID* id : IDsUnder(record, "Instances"))
        EXPECT_EQ(id->GetType(), GrObjectID::kPage);
}

TEST_F(GOVisitorBaseFindingTest, AVisitorThatDoesNotLogStoresNothing) {
    for (const bool collecting : {false, true}) {
        SCOPED_TRACE(collecting ? "collecting" : "not logging");
        FontCheck check;
        // Overrides the warning severity from the constructor, and has to come before
        // PrepareRecordConfiguration to have an effect on it.
        check.SetSeverity(GrDefaultLogging::kDoNotLog);
        check.SetReportMode(GrDefaultLogging::kFailureNotLogged);
        // Collecting messages overrides the severity: the configuration is created and the finding
        // is kept although the visitor is set not to log.
        if (collecting)
            check.BeginMessageCollection();
        check.PrepareRecordConfiguration();
        EXPECT_EQ(check.mNotEmbedded != nullptr, collecting);
        ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(mDocument.get()));
        // No page is pushed, so a kept finding belongs to the document slice, which is where the
        // lookup below searches.
        check.ReportFont("Arial");
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(mDocument->GetPDFDoc());
        const GrRecord* record = slice->GetRecordCollection() && check.mNotEmbedded
                                     ? slice->GetRecordCollection()->FindRecord(check.mNotEmbedded)
                                     : nullptr;
        // In the pass that does not log the record is null, and ValuesUnder is expected to give no
        // values for it.
        EXPECT_EQ(ValuesUnder(record, "FontName").size(), collecting ? 1u : 0u);
    }
}

} // namespace
