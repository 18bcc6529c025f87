// The page-format check runs as an action of a list over pages pikepdf wrote, its settings read
// from a stored record as an opened list reads them: the pages whose widths or heights do not
// fit a grid of columns or rows within a quarter point are reported, and the record names what
// was tested.
#include "visitors/document/GOVCheckPageFormat.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordConstants.h"
#include "report/values/GrValueStringID.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace govcheckpageformattest {

class CheckPageFormatTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS(pikepdffixtures::kPython);
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/document/make_page_format_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
    }

    std::string mFolder;
};

// grid.pdf, all 210 high: widths 100, 210, 320.2, 320.3, 325, 99.8, 99.5 and 90, and a page shown
// 325 wide and 210 high (turned by 90). Against columns 100 + 10: 320.2 is within the quarter
// point, 320.3 and 325 leave 0.3 and 5 over two steps, 99.8 is within a quarter point of one
// column, 99.5 and 90 are narrower than one column.
TEST_F(CheckPageFormatTest, PagesOffTheGridAreReported) {
    const struct {
        const char* what;
        double column, columnGap, row, rowGap;
        bool width, height;
        std::vector<int> pages;
        int32_t text;
    } cases[] = {
        {"columns of 100 and 10", 100, 10, 1, 0, true, false, {0, 0, 0, 1, 1, 0, 1, 1, 1}, 4309579},
        {"rows of 100 and 10", 1, 0, 100, 10, false, true, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 4309580},
        {"rows of 50 without a gap",
         1,
         0,
         50,
         0,
         false,
         true,
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         4309580},
        {"both", 100, 10, 100, 10, true, true, {0, 0, 0, 1, 1, 0, 1, 1, 1}, 4309578},
        {"neither", 100, 10, 100, 10, false, false, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 4309578},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recordfile::RecordDocument doc;
        const GOTaggedRecord record(doc.Record(), false, false);
        GOVCheckPageFormat(c.column, c.columnGap, c.row, c.rowGap, c.width, c.height,
                           GOPage::kMediaBox)
            .WriteSettings(record);
        GOVCheckPageFormat check(1, 0, 1, 0, true, true, GOPage::kTrimBox);
        ASSERT_TRUE(check.ReadSettings(record));
        GODocument document(pikepdffixtures::PathOf(mFolder + "/grid.pdf"));
        runlistfixture::Entries entries;
        runlistfixture::Expand({&check}, entries);
        for (auto& entry : entries)
            entry->SetSeverity(GrDefaultLogging::kWarning);
        Run(entries, document);
        auto* run = runlistfixture::EntryOf<GOVCheckPageFormat>(entries);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(PageInstances(document, run->GetRecordConfiguration()), c.pages);
        const GrRecordConstants* constants = run->GetRecordConfiguration()->GetConstants();
        const GrValue* text = constants->GetValue(GName("ColumnsOrRows"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->Equals(GrValueStringID(c.text)));
        const GrValue* box = constants->GetValue(GName("TypeOfBox"));
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->Equals(GrValueStringID(4308605)));
    }
}

TEST(CheckPageFormatUnitTest, SevenTagsAndSettingsOfTheirTypes) {
    GOVCheckPageFormat check(100, 10, 50, 5, true, false, GOPage::kTrimBox);
    EXPECT_EQ(check.GetID(), 3123);
    recordfile::RecordDocument doc;
    const GOTaggedRecord record(doc.Record(), false, false);
    check.WriteSettings(record);
    double values[4] = {};
    for (int32_t tag = 1; tag <= 4; ++tag)
        ASSERT_TRUE(record.ReadDouble(tag, values[tag - 1])) << tag;
    EXPECT_EQ(std::vector<double>(values, values + 4), (std::vector<double>{100, 10, 50, 5}));
    bool height = true, width = false;
    ASSERT_TRUE(record.ReadBool(5, height));
    ASSERT_TRUE(record.ReadBool(6, width));
    EXPECT_FALSE(height);
    EXPECT_TRUE(width);
    int32_t box = 0;
    ASSERT_TRUE(record.ReadLong(7, box));
    EXPECT_EQ(box, GOPage::kTrimBox);
    EXPECT_FALSE(record.Has(GOTaggedRecord::kTagVersions));
    // Values of other types are not taken.
    check.SetSetting(GBuffer("ColumnWidth"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(7)));
    check.SetSetting(GBuffer("PageBox"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(2)));
    check.SetSetting(GBuffer("CheckHeight"),
                     GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    check.LoadSettings();
    EXPECT_EQ(check.GetColumnWidth(), 100);
    EXPECT_EQ(check.GetPageBox(), GOPage::kTrimBox);
    EXPECT_TRUE(check.GetCheckHeight());
}

} // namespace govcheckpageformattest
