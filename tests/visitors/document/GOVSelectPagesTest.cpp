#include "visitors/document/GOVSelectPages.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GRange.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "tests/visitors/framework/RecordFile.h"
#include "tests/visitors/framework/SelectionChain.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govselectpagestest {

using recordfile::RecordDocument;
using selectionchain::Seen;

class GOVSelectPagesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(selectionchain::NeedFixtures(mFolder)); }

    std::string PagesFile(int count) const {
        return mFolder + "/pages_" + std::to_string(count) + ".pdf";
    }

    // Runs the selection over the file and answers the selected page numbers; every object on
    // a page must follow its page.
    // A clone runs, as in a run list: the strategy of a walk remembers the shared resources it
    // offered, so one visitor must not walk two documents.
    std::vector<int32_t> Selected(GOVSelectPages& select, int count, bool* documentSelected) {
        GODocument document(pikepdffixtures::PathOf(PagesFile(count)));
        const auto pages = selectionchain::PagesOf(document);
        std::unique_ptr<GOVisitorBase> run(select.Clone());
        selectionchain::Run(document, pages, {run.get()});
        const std::vector<Seen> seen = selectionchain::Collect(document, pages);
        const std::vector<int32_t> selected = selectionchain::SelectedPages(seen);
        for (const Seen& s : seen) {
            if (s.page == 0)
                continue;
            const bool pageSelected =
                std::find(selected.begin(), selected.end(), s.page) != selected.end();
            EXPECT_EQ(s.selected, pageSelected) << "an object of page " << s.page;
        }
        if (documentSelected)
            *documentSelected = selectionchain::OfKind(seen, 2).at(0).selected;
        return selected;
    }

    std::string mFolder;
};

// "-" and "all" give the state an all-pages setting holds, with no interval of its own.
GRange RangeOf(const char* text) {
    GRange range;
    if (std::string(text) == "all" || std::string(text) == "-") {
        range.SetAll();
        return range;
    }
    EXPECT_EQ(range.Parse(GBuffer(text)), GRange::kParseOk) << text;
    return range;
}

template <typename T>
void Set(GOVSelectPages& select, const char* key, const T& value) {
    select.SetSetting(GBuffer(key), GSharedObject<GValueImp>(new GConcreteValueImp<T>(value)));
}

std::string Text(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

struct KindCase {
    const char* what;
    int32_t kind;
    bool even;
    bool odd;
    const char* range;
    int32_t compare;
    int32_t number;
    int32_t multiple;
    int32_t step;
    const char* first;
    const char* last;
    int pages;
    std::vector<int32_t> expected;
};

TEST_F(GOVSelectPagesTest, KindsSelectThePagesTheirRulesName) {
    const KindCase cases[] = {
        {"first page", 1, true, true, "-", 1, 1, 2, 2, "1", "", 5, {1}},
        {"last page", 2, true, true, "-", 1, 1, 2, 2, "1", "", 5, {5}},
        {"even and odd", 3, true, true, "-", 1, 1, 2, 2, "1", "", 3, {1, 2, 3}},
        {"neither parity", 3, false, false, "-", 1, 1, 2, 2, "1", "", 3, {}},
        {"odd only", 3, false, true, "-", 1, 1, 2, 2, "1", "", 5, {1, 3, 5}},
        {"range 2-6, even", 4, true, false, "2-6", 1, 1, 2, 2, "1", "", 8, {2, 4, 6}},
        {"last two of ten", 4, true, true, "R2-R1", 1, 1, 2, 2, "1", "", 10, {9, 10}},
        {"last two of three", 4, true, true, "R2-R1", 1, 1, 2, 2, "1", "", 3, {2, 3}},
        {"more than 10 of 10", 5, true, true, "-", 5, 10, 2, 2, "1", "", 10, {}},
        {"more than 10 of 11",
         5,
         true,
         true,
         "-",
         5,
         10,
         2,
         2,
         "1",
         "",
         11,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"at least 10 of 10",
         5,
         true,
         true,
         "-",
         6,
         10,
         2,
         2,
         "1",
         "",
         10,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"not a multiple of 4, 8 pages", 5, true, true, "-", 9, 1, 4, 2, "1", "", 8, {}},
        {"not a multiple of 4, 10 pages",
         5,
         true,
         true,
         "-",
         9,
         1,
         4,
         2,
         "1",
         "",
         10,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"not a multiple of 0", 5, true, true, "-", 9, 1, 0, 2, "1", "", 10, {}},
        {"every third from 2", 6, true, true, "-", 1, 1, 2, 3, "2", "", 10, {2, 5, 8}},
        {"every second from R4", 6, true, true, "-", 1, 1, 2, 2, "R4", "", 10, {7, 9}},
        {"every second up to 5", 6, true, true, "-", 1, 1, 2, 2, "", "5", 10, {1, 3, 5}},
        {"a step below 1", 6, true, true, "-", 1, 1, 2, 0, "1", "", 5, {}},
        {"a text that does not parse", 6, true, true, "-", 1, 1, 2, 2, "x", "", 5, {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectPages select(GOVSelectPages::kByKindID);
        Set<int32_t>(select, "SpecialPageType", c.kind);
        Set<bool>(select, "Even", c.even);
        Set<bool>(select, "Odd", c.odd);
        Set<GRange>(select, "PageRange", RangeOf(c.range));
        Set<int32_t>(select, "Compare", c.compare);
        Set<int32_t>(select, "NumOfPages", c.number);
        Set<int32_t>(select, "NumOfPagesMultiple", c.multiple);
        Set<int32_t>(select, "Nth_Value", c.step);
        Set<GString>(select, "Nth_First", GString(c.first));
        Set<GString>(select, "Nth_Last", GString(c.last));
        select.LoadSettings();
        EXPECT_EQ(Selected(select, c.pages, nullptr), c.expected);
    }
}

TEST_F(GOVSelectPagesTest, TheDocumentIsSelectedByItsOwnPageCount) {
    const struct {
        const char* what;
        int32_t kind;
        bool even;
        bool odd;
        int pages;
        bool document;
    } cases[] = {
        {"odd count, odd set", 3, false, true, 5, true},
        {"odd count, even set", 3, true, false, 5, false},
        {"even count, even set", 3, true, false, 8, true},
        {"first page", 1, true, true, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectPages select(GOVSelectPages::kByKindID);
        Set<int32_t>(select, "SpecialPageType", c.kind);
        Set<bool>(select, "Even", c.even);
        Set<bool>(select, "Odd", c.odd);
        select.LoadSettings();
        bool document = !c.document;
        Selected(select, c.pages, &document);
        EXPECT_EQ(document, c.document);
    }
}

TEST_F(GOVSelectPagesTest, TheLastPageFollowsEachDocument) {
    GOVSelectPages select(GOVSelectPages::kByKindID);
    Set<int32_t>(select, "SpecialPageType", 2);
    select.LoadSettings();
    // One visitor over two documents: the second replaces the last page the first left.
    for (int count : {5, 3}) {
        SCOPED_TRACE(count);
        GODocument document(pikepdffixtures::PathOf(PagesFile(count)));
        const auto pages = selectionchain::PagesOf(document);
        selectionchain::Run(document, pages, {&select});
        EXPECT_EQ(selectionchain::SelectedPages(selectionchain::Collect(document, pages)),
                  (std::vector<int32_t>{count}));
    }
}

TEST_F(GOVSelectPagesTest, TheRangeSelectionTakesItsRangeAndParity) {
    const struct {
        const char* what;
        const char* range;
        int32_t pageType;
        std::vector<int32_t> expected;
    } cases[] = {
        {"all of 2-4", "2-4", 1, {2, 3, 4}},
        {"even of 2-", "2-", 2, {2, 4}},
        {"odd of 1,R1", "1,R1", 3, {1, 5}},
        {"another type", "2-4", 7, {2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectPages select(GOVSelectPages::kRangeID);
        Set<int32_t>(select, "PageType", c.pageType);
        Set<GRange>(select, "PageRange", RangeOf(c.range));
        select.LoadSettings();
        EXPECT_EQ(Selected(select, 5, nullptr), c.expected);
    }
    GOVSelectPages prototype(GOVSelectPages::kRangeID);
    EXPECT_EQ(Selected(prototype, 5, nullptr), std::vector<int32_t>());
}

TEST_F(GOVSelectPagesTest, TheConstructorSelectsByNumberOfPages) {
    GOVSelectPages atMost(2, 5);
    EXPECT_EQ(atMost.GetSpecialPageType(), GOVSelectPages::kByNumberOfPages);
    EXPECT_EQ(Selected(atMost, 5, nullptr), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    GOVSelectPages notMultiple(9, 5);
    EXPECT_EQ(Selected(notMultiple, 10, nullptr), std::vector<int32_t>());
    EXPECT_EQ(Selected(notMultiple, 8, nullptr), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(GOVSelectPagesCompareTest, CodesFiveAndSixAreMoreThanAndAtLeast) {
    const struct {
        int32_t compare;
        int32_t count;
        bool expected;
    } cases[] = {{1, 9, true},   {1, 10, false}, {2, 10, true},   {3, 10, true},
                 {3, 9, false},  {4, 9, true},   {4, 10, false},  {5, 10, false},
                 {5, 11, true},  {6, 10, true},  {6, 9, false},   {7, 9, true},
                 {7, 10, false}, {8, 10, true},  {10, 10, false}, {0, 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.compare) + " with " + std::to_string(c.count));
        EXPECT_EQ(GOVSelectPages::ComparePageCount(c.compare, c.count, 10, 2), c.expected);
    }
}

TEST(GOVSelectPagesSettingsTest, ValidateWantsARangeOrTextsThatParse) {
    const struct {
        const char* what;
        int32_t id;
        int32_t kind;
        const char* range;
        const char* first;
        bool valid;
    } cases[] = {
        {"range 1-3", 1231, 4, "1-3", "1", true},
        {"all pages", 1231, 4, "all", "1", false},
        {"Nth from 2", 1231, 6, "-", "2", true},
        {"Nth from a bad text", 1231, 6, "-", "a", false},
        {"first page with all", 1231, 1, "-", "a", true},
        {"the range id with all", 2043, 4, "-", "a", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectPages select(c.id);
        Set<int32_t>(select, "SpecialPageType", c.kind);
        Set<GRange>(select, "PageRange", RangeOf(c.range));
        Set<GString>(select, "Nth_First", GString(c.first));
        select.LoadSettings();
        GString why;
        EXPECT_EQ(select.Validate(why), c.valid);
        if (!c.valid) {
            EXPECT_EQ(Text(why), "Line %1: Page range is invalid");
        }
    }
    // A variable bound to the range leaves it to the run.
    GOVSelectPages bound(GOVSelectPages::kByKindID);
    Set<int32_t>(bound, "SpecialPageType", 4);
    bound.LoadSettings();
    const GString variable("Pages");
    bound.GetVariableBindings().Rebind(GName("PageRange"), &variable);
    GString why;
    EXPECT_TRUE(bound.Validate(why));
}

TEST(GOVSelectPagesSettingsTest, RecordsCarryTheKindInTheirVersionAndTags) {
    const struct {
        const char* what;
        int32_t kind;
        bool even;
        const char* range;
        int32_t compare;
        int32_t version;
        int32_t oldKind;
    } cases[] = {
        {"first page", 1, true, "-", 1, 1, 3}, {"last page", 2, true, "-", 1, 1, 4},
        {"odd pages", 3, false, "-", 1, 1, 2}, {"even pages", 3, true, "-", 1, 1, 1},
        {"range", 4, true, "2-3", 1, 1, 3},    {"range from the back", 4, true, "R2-R1", 1, 3, 3},
        {"by number", 5, true, "-", 9, 2, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GOVSelectPages select(GOVSelectPages::kByKindID);
        Set<int32_t>(select, "SpecialPageType", c.kind);
        Set<bool>(select, "Even", c.even);
        Set<GRange>(select, "PageRange", RangeOf(c.range));
        Set<int32_t>(select, "Compare", c.compare);
        Set<int32_t>(select, "NumOfPagesMultiple", 7);
        select.LoadSettings();
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        select.WriteHeader(record);
        select.WriteSettings(record);
        GTable<int32_t> versions;
        ASSERT_TRUE(record.ReadLongTable(GOTaggedRecord::kTagVersions, versions));
        EXPECT_EQ(versions.GetCount(), 1);
        EXPECT_EQ(versions[0], c.version);
        int32_t oldKind = 0;
        EXPECT_TRUE(record.ReadLong(1, oldKind));
        EXPECT_EQ(oldKind, c.oldKind);
        if (c.kind == 5) {
            int32_t number = 0;
            EXPECT_TRUE(record.ReadLong(15, number));
            EXPECT_EQ(number, 7);
        }

        GOVSelectPages reader(GOVSelectPages::kByKindID);
        ASSERT_TRUE(reader.ReadHeader(record));
        EXPECT_EQ(reader.GetSpecialPageType(), c.kind);
        if (c.kind != 5) {
            GString read;
            reader.GetPageRange().ToText(read, 0, GString(","), GString("-"));
            GString written;
            select.GetPageRange().ToText(written, 0, GString(","), GString("-"));
            EXPECT_EQ(Text(read), Text(written));
            EXPECT_EQ(reader.GetPageRange().IsAll(), select.GetPageRange().IsAll());
        }
        GString text;
        reader.GetDescription(text);
        GString expected;
        select.GetDescription(expected);
        EXPECT_EQ(Text(text), Text(expected));
    }
}

TEST(GOVSelectPagesSettingsTest, OlderRecordsReadByTheirOneNumberKind) {
    const struct {
        int32_t oldKind;
        int32_t kind;
        bool even;
        bool odd;
    } cases[] = {{1, 3, true, false},
                 {2, 3, false, true},
                 {3, 1, true, true},
                 {4, 2, true, true},
                 {9, 1, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldKind);
        RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        record.WriteLong(1, c.oldKind);
        GOVSelectPages reader(GOVSelectPages::kByKindID);
        ASSERT_TRUE(reader.ReadSettings(record));
        EXPECT_EQ(reader.GetSpecialPageType(), c.kind);
        EXPECT_TRUE(*GetValueAs<bool>(reader.GetSetting(GBuffer("Even")).Get()) == c.even);
        EXPECT_TRUE(*GetValueAs<bool>(reader.GetSetting(GBuffer("Odd")).Get()) == c.odd);
    }
}

TEST(GOVSelectPagesSettingsTest, NthRecordsAndTheRangeIdRoundTrip) {
    GOVSelectPages nth(GOVSelectPages::kByKindID);
    Set<int32_t>(nth, "SpecialPageType", 6);
    Set<int32_t>(nth, "Nth_Value", 3);
    Set<GString>(nth, "Nth_First", GString("R5"));
    Set<GString>(nth, "Nth_Last", GString("9"));
    nth.LoadSettings();
    RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    nth.WriteHeader(record);
    nth.WriteSettings(record);
    GOVSelectPages reader(GOVSelectPages::kByKindID);
    ASSERT_TRUE(reader.ReadHeader(record));
    EXPECT_EQ(reader.GetSpecialPageType(), 6);
    EXPECT_EQ(*GetValueAs<int32_t>(reader.GetSetting(GBuffer("Nth_Value")).Get()), 3);
    EXPECT_EQ(Text(*GetValueAs<GString>(reader.GetSetting(GBuffer("Nth_First")).Get())), "R5");
    EXPECT_EQ(Text(*GetValueAs<GString>(reader.GetSetting(GBuffer("Nth_Last")).Get())), "9");

    GOVSelectPages range(GOVSelectPages::kRangeID);
    Set<int32_t>(range, "PageType", 3);
    Set<GRange>(range, "PageRange", RangeOf("2-4,7"));
    range.LoadSettings();
    RecordDocument rangeDoc;
    const GOTaggedRecord rangeRecord(rangeDoc.Record(), false, false);
    range.WriteHeader(rangeRecord);
    range.WriteSettings(rangeRecord);
    GString stored;
    ASSERT_TRUE(rangeRecord.ReadText(2, stored));
    EXPECT_EQ(Text(stored), "2-4,7");
    GOVSelectPages rangeReader(GOVSelectPages::kRangeID);
    ASSERT_TRUE(rangeReader.ReadHeader(rangeRecord));
    GString description;
    rangeReader.GetDescription(description);
    EXPECT_EQ(Text(description), "Select odd pages 2-4,7");
}

TEST(GOVSelectPagesSettingsTest, DescriptionsNameTheKind) {
    const struct {
        int32_t kind;
        bool even;
        bool odd;
        const char* expected;
    } cases[] = {
        {1, true, true, "Select first page"},     {2, true, true, "Select last page"},
        {3, true, true, "Select all pages"},      {3, true, false, "Select even pages"},
        {3, false, true, "Select odd pages"},     {3, false, false, "Select no pages"},
        {4, true, true, "Select page range"},     {5, true, true, "Select by number of pages"},
        {6, true, true, "Select every Nth page"}, {7, true, true, "Select "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        GOVSelectPages select(GOVSelectPages::kByKindID);
        Set<int32_t>(select, "SpecialPageType", c.kind);
        Set<bool>(select, "Even", c.even);
        Set<bool>(select, "Odd", c.odd);
        select.LoadSettings();
        GString text;
        select.GetDescription(text);
        EXPECT_EQ(Text(text), c.expected);
    }
}

} // namespace govselectpagestest
