#include "visitors/document/GOVInformColors.h"
#include "core/geometry/GComparisonTolerance.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "report/database/GrRDBSliceDoc.h"
#include "report/database/GrRecordCollection.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueTable.h"
#include "tests/visitors/document/InventoryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace govinformcolorstest {

using inventoryfixture::Row;

class GOVInformColorsTest : public inventoryfixture::InventoryRunTest {
protected:
    // The profiles of ICCBased spaces are read through the process-wide space map, as in the
    // running program; started here when nothing else has.
    void SetUp() override {
        inventoryfixture::InventoryRunTest::SetUp();
        if (!GCICCProfileCache::Instance()) {
            GCICCProfileCache::CreateInstance();
            mStartedCache = true;
        }
        if (!GOICC2GCICCSpaceMap::Instance()) {
            GOICC2GCICCSpaceMap::Startup();
            mStartedMap = true;
        }
    }
    void TearDown() override {
        // The map holds profiles of the cache: it goes first.
        if (mStartedMap)
            GOICC2GCICCSpaceMap::Terminate();
        if (mStartedCache)
            GCICCProfileCache::DestroyInstance();
        inventoryfixture::InventoryRunTest::TearDown();
    }

    // The object records' spaces, sorted.
    std::vector<std::string> ObjectSpaces(GODocument& document, GOVInformColors& inform) {
        std::vector<std::string> spaces;
        for (const Row& row : Rows(document, inform.GetObjectConfiguration()))
            spaces.push_back(Pick(row, {"ColorSpace"}));
        std::sort(spaces.begin(), spaces.end());
        return spaces;
    }

    // "space pages" of each end-of-document record, sorted.
    std::vector<std::string> PageRanges(GODocument& document, GOVInformColors& inform) {
        std::vector<std::string> ranges;
        for (const Row& row : Rows(document, inform.GetPageRangeConfiguration()))
            ranges.push_back(Pick(row, {"ColorSpace", "ColorSpacePageRange"}));
        std::sort(ranges.begin(), ranges.end());
        return ranges;
    }

    int DocumentRecordCount(GODocument& document) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        return slice && slice->GetRecordCollection()
                   ? slice->GetRecordCollection()->GetRecordCount()
                   : 0;
    }

    bool mStartedCache = false;
    bool mStartedMap = false;
};

TEST_F(GOVInformColorsTest, SpacesAtTheirFirstObjectAndPagesAtTheEnd) {
    struct Case {
        const char* fixture;
        std::vector<std::string> objects;
        std::vector<std::string> ranges;
        std::vector<std::string> failures;
    };
    const Case kCases[] = {
        // The text in the same space as the rectangle brings nothing new.
        {"colour_cmyk_rect_text.pdf", {"DeviceCMYK"}, {"DeviceCMYK | '1'"}, {}},
        // Filled and stroked: one record for both, the fill's space first.
        {"colour_fill_stroke.pdf",
         {"(DeviceRGB,DeviceGray)"},
         {"DeviceGray | '1'", "DeviceRGB | '1'"},
         {}},
        // The unusable profile is reported while the chain is followed, and the base space is
        // listed after the indexed one.
        {"colour_indexed_bad_icc.pdf",
         {"(Indexed,ICCBased)"},
         {"ICCBased | '1'", "Indexed | '1'"},
         {"#1200010"}},
        // Equivalent ICCBased arrays are one space; tint transforms 0.5 and 0.50001 are two.
        {"colour_equivalent_spaces.pdf",
         {"ICCBased", "Separation", "Separation"},
         {"ICCBased | '1-2'", "Separation | '1'", "Separation | '2'"},
         {}},
        // The green of the soft mask is not listed.
        {"colour_soft_mask_only.pdf", {"DeviceGray"}, {"DeviceGray | '1'"}, {}},
        {"colour_pages.pdf",
         {"DeviceCMYK", "DeviceRGB"},
         {"DeviceCMYK | '1-3,5'", "DeviceRGB | '4'"},
         {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        const auto document = Open(c.fixture);
        GOVInformColors inform;
        // Failures are logged at the report mode, which starts at "not logged".
        inform.SetReportMode(GrDefaultLogging::kFailureNonCritical);
        RunInventory(inform, *document);
        EXPECT_EQ(ObjectSpaces(*document, inform), c.objects);
        EXPECT_EQ(PageRanges(*document, inform), c.ranges);
        std::vector<std::string> failures;
        for (const Row& row : Rows(*document, inform.GetFailureConfiguration())) {
            failures.push_back(Pick(row, {"ColorErrorMessage"}));
            EXPECT_EQ(row.count("ObjectInfo"), 1u);
        }
        EXPECT_EQ(failures, c.failures);
        EXPECT_TRUE(inform.HasLogged());
        // The exact comparison of spaces leaves the process-wide tolerance as it was.
        EXPECT_EQ(GComparisonTolerance::GetTolerance(), GComparisonTolerance::kDefaultTolerance);
        EXPECT_FALSE(GComparisonTolerance::GetRelative());
    }
}

TEST_F(GOVInformColorsTest, EachSpaceOfTheEndGetsARecordOfItsOwn) {
    const auto document = Open("colour_pages.pdf");
    GOVInformColors inform;
    RunInventory(inform, *document);
    const std::vector<Row> rows = Rows(*document, inform.GetPageRangeConfiguration());
    ASSERT_EQ(rows.size(), 2u);
    for (const Row& row : rows) {
        EXPECT_EQ(row.count("ColorSpace"), 1u);
        EXPECT_EQ(row.count("ColorSpacePageRange"), 1u);
    }
}

TEST_F(GOVInformColorsTest, ADocumentWithoutColourSaysSo) {
    const auto document = Open("colour_none.pdf");
    GOVInformColors inform;
    EXPECT_EQ(inform.NothingFoundMessageID(), 4309871);
    RunInventory(inform, *document);
    EXPECT_FALSE(inform.HasLogged());
    EXPECT_EQ(inform.GetSpaceCount(), 0);
    // Only the nothing-found record: no space to report at the end.
    EXPECT_EQ(DocumentRecordCount(*document), 1);
}

TEST_F(GOVInformColorsTest, ACopyKeepsTheSpacesAndPagesFound) {
    const auto document = Open("colour_pages.pdf");
    GOVInformColors inform;
    RunInventory(inform, *document);
    ASSERT_EQ(inform.GetSpaceCount(), 2);
    std::unique_ptr<GOVisitorBase> copy(inform.Clone());
    auto* colors = dynamic_cast<GOVInformColors*>(copy.get());
    ASSERT_NE(colors, nullptr);
    std::vector<GOColorSpaceResource*> spaces;
    std::vector<GRange> pages;
    colors->GetSpaces(spaces, pages);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<int64_t> counts = {pages[0].GetCount(), pages[1].GetCount()};
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<int64_t>{1, 4}));
    EXPECT_EQ(colors->GetObjectConfiguration(), nullptr);
    EXPECT_TRUE(colors->CanReportFailure());
}

// The names of the colour-space values under "ColorSpace", a table's elements in order.
void AppendSpaceNames(const GrRecord* record, std::vector<std::string>& names) {
    for (const GrValueRef& value : finding::ValuesUnder(record, "ColorSpace")) {
        std::vector<const GrValue*> spaces{value.Get()};
        if (const auto* table = dynamic_cast<const GrValueTable*>(value.Get())) {
            spaces.clear();
            for (int32_t i = 0; i < table->GetCount(); ++i)
                spaces.push_back(table->GetAt(i));
        }
        std::string text;
        for (const GrValue* element : spaces) {
            const auto* space = dynamic_cast<const GrValueColorSpace*>(element);
            ASSERT_NE(space, nullptr);
            GString name;
            space->GetName(name);
            text += (text.empty() ? "" : ", ") + inventoryfixture::Utf8(name);
        }
        names.push_back(text);
    }
}

// Findings are read once the checked file has closed, as reports and result views read them,
// and the database goes before the next file is checked: the spaces found keep their names, and
// neither closing the file nor ending the database leaves anything of theirs behind.
TEST_F(GOVInformColorsTest, FoundSpacesAreReadAfterTheFileClosesAndOutliveIt) {
    struct Case {
        const char* fixture;
        int32_t pages;
        // The names per value of the objects' records, then of the document's end, sorted.
        std::vector<std::string> objects;
        std::vector<std::string> ranges;
    };
    const Case kCases[] = {
        {"colour_equivalent_spaces.pdf",
         2,
         {"ICC based color space", "Separation color space", "Separation color space"},
         {"ICC based color space", "Separation color space", "Separation color space"}},
        // The object's spaces are one table of values.
        {"colour_indexed_bad_icc.pdf",
         1,
         {"Indexed color space, ICC based color space"},
         {"ICC based color space", "Indexed color space"}},
        // Device spaces are shared by every document.
        {"colour_pages.pdf",
         5,
         {"Device CMYK color space", "Device RGB color space"},
         {"Device CMYK color space", "Device RGB color space"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.fixture);
        GOVInformColors inform;
        inform.SetSeverity(GrDefaultLogging::kWarning);
        runlistfixture::Entries entries;
        runlistfixture::Expand({&inform}, entries);
        GOVInformColors* run = runlistfixture::EntryOf<GOVInformColors>(entries);
        ASSERT_NE(run, nullptr);
        {
            const auto document = Open(c.fixture);
            ASSERT_EQ(document->GetPageCount(), c.pages);
            Run(entries, *document);
        }
        ASSERT_EQ(mDatabase->GetDocSliceCount(), 1);
        GrRDBSliceDoc* slice = mDatabase->GetDocSlice(0);
        std::vector<std::string> objects;
        for (int32_t page = 0; page < c.pages; ++page) {
            const GSharedObject<GrRDBSlicePage> pageSlice = slice->FindPageSlice(page);
            if (!pageSlice.IsNull())
                AppendSpaceNames(pageSlice->GetRecord(run->GetObjectConfiguration()), objects);
        }
        std::vector<std::string> ranges;
        if (GrRecordCollection* records = slice->GetRecordCollection())
            AppendSpaceNames(records->FindRecord(run->GetPageRangeConfiguration()), ranges);
        std::sort(objects.begin(), objects.end());
        std::sort(ranges.begin(), ranges.end());
        EXPECT_EQ(objects, c.objects);
        EXPECT_EQ(ranges, c.ranges);
        // The database ends, and the next file is opened and closed.
        RunListTest::TearDown();
        RunListTest::SetUp();
        EXPECT_NO_THROW(Open("colour_pages.pdf").reset());
    }
}

} // namespace govinformcolorstest
