// The makers the profile items' start installs for the line-weight item restricted by plates,
// the number-of-images item and the general item's page colour type: the visitors they make, and
// the page colour type run as the general item's report detail puts it into a run list, inside
// the colour-management level of its own that the colour visitors make, its types against
// Ghostscript's ink coverage of the same pages.
#include "profiles/items/GpetOutputColorPlatesSelectMaker.h"
#include "profiles/items/GpetOutputElementCountCheckMaker.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GComparatorBase.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetLineArtLineWeight.h"
#include "profiles/items/GpetNumberOfImages.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "tests/TestTools.h"
#include "tests/visitors/document/GhostscriptInkCoverage.h"
#include "tests/visitors/document/RenderingStart.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/colour/GOVCMMLevels.h"
#include "visitors/colour/GOVChangeColorManagement.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVInformPageColorType.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVCheckNumberOfElementsOnPage.h"
#include "visitors/output/GOVSelectNumOfColorPlates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gpetoutputitemmakerstest {

// The restricted line weight selects objects of at least the plates through the plate-count
// selection; the image count checks pages through the images check with "at most".
TEST(GpetOutputItemMakersTest, ItemsMakeTheOutputVisitors) {
    recordfile::RecordDocument doc;
    const GmProfile profile(doc.Record().GetDoc());
    GpetLineArtLineWeight weight;
    weight.SetDefaults();
    weight.SetSetting(GpetLineArtLineWeight::kRestrictedKey, MakeSettingValue<bool>(true));
    weight.SetSetting(GpetLineArtLineWeight::kPlatesKey, MakeSettingValue<int32_t>(3));
    GOVisitorList check(true);
    weight.CreateCheckVisitors(profile, check);
    ASSERT_EQ(check.GetCount(), 2);
    const auto* plates = dynamic_cast<const GOVSelectNumOfColorPlates*>(check.At(0));
    ASSERT_NE(plates, nullptr);
    EXPECT_EQ(plates->GetOperator(), GComparatorBase::kGreaterThanOrEqual);
    EXPECT_EQ(plates->GetReference(), 3);
    EXPECT_TRUE(plates->GetFill());
    EXPECT_TRUE(plates->GetStroke());

    GpetNumberOfImages images;
    images.SetDefaults();
    images.SetSetting(GpetNumberOfImages::kMaximumKey, MakeSettingValue<int32_t>(4));
    GOVisitorList imageCheck(true);
    images.CreateCheckVisitors(profile, imageCheck);
    ASSERT_EQ(imageCheck.GetCount(), 1);
    const auto* count = dynamic_cast<const GOVCheckNumberOfElementsOnPage*>(imageCheck.At(0));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetID(), 4908);
    EXPECT_EQ(count->GetCompareOperator(), GComparatorBase::kLessThanOrEqual);
    EXPECT_EQ(count->GetCompareValue(), 4);

    const GpetOutputElementCountCheckMaker maker;
    EXPECT_EQ(maker.CreateCheckNumberOfElementsOnPage(2, 1, 1), nullptr);
    const auto paths = maker.CreateCheckNumberOfElementsOnPage(0, 6, 10);
    ASSERT_NE(paths, nullptr);
    EXPECT_EQ(paths->GetID(), 4743);
}

class PageColorTypeRunTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        static std::unique_ptr<scratch::ScratchFolder> sFolder;
        QZV_NEED_TOOLS("gs", pikepdffixtures::kPython);
        if (!sFolder)
            pikepdffixtures::WriteFixtures("tests/visitors/document/make_empty_page_fixtures.py",
                                           sFolder);
        ASSERT_TRUE(sFolder);
        mFolder = sFolder->Path();
        RunListTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(mRendering.Start());
        // The visitor library of this binary runs without the colour family: its three
        // colour-management actions are registered for the test, as the program's start does.
        if (GetRegisteredVisitorKind(GOVPushCMMLevel::kVisitorID) < 0)
            mColourLevels = std::make_unique<GOVisitorRegistration>(
                [](GOVisitorRegistration& registration) {
                    CreatePushCMMLevel(registration);
                    CreatePopCMMLevel(registration);
                    CreateChangeColorManagement(registration);
                },
                [](GOVisitorRegistration&) {});
    }
    void TearDown() override {
        mColourLevels.reset();
        RunListTest::TearDown();
    }
    std::string mFolder;
    renderingstart::RenderingStart mRendering;
    std::unique_ptr<GOVisitorRegistration> mColourLevels;
};

TEST_F(PageColorTypeRunTest, TheReportDetailRunsInAColorManagementLevelOfItsOwn) {
    recordfile::RecordDocument doc;
    const GmProfile profile(doc.Record().GetDoc());
    GpetGeneral item;
    item.SetDefaults();
    for (int32_t key : {2002, 2003, 2004, 2005, 2008, 2009, 2017, 2018})
        item.SetSetting(key, MakeSettingValue<bool>(false));
    item.SetSetting(GpetGeneral::kPageColorTypeKey, MakeSettingValue<bool>(true));
    GOVisitorList list(true);
    item.CreateCheckVisitors(profile, list);
    ASSERT_EQ(list.GetCount(), 1);
    runlistfixture::Entries entries;
    runlistfixture::Expand({list.At(0)}, entries);
    // Select-all, the push, the settings with colour management off for both roles, the
    // inventory and the pop.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_NE(dynamic_cast<GOVPushCMMLevel*>(entries[1].get()), nullptr);
    const auto* settings = dynamic_cast<GOVChangeColorManagement*>(entries[2].get());
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetMode(GOVChangeColorManagement::kSetObjects), 2);
    EXPECT_EQ(settings->GetMode(GOVChangeColorManagement::kSetImages), 2);
    EXPECT_NE(dynamic_cast<GOVInformPageColorType*>(entries[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<GOVPopCMMLevel*>(entries[4].get()), nullptr);

    const auto coverages = ghostscriptinkcoverage::PageCoverages(mFolder + "/media.pdf");
    ASSERT_EQ(coverages.size(), 10u);
    GODocument document(pikepdffixtures::PathOf(mFolder + "/pages.pdf"));
    Run(entries, document);
    auto* run = runlistfixture::EntryOf<GOVInformPageColorType>(entries);
    const auto types = PageValues(document, run->GetRecordConfiguration(), "ColorType");
    ASSERT_EQ(types.size(), coverages.size());
    for (size_t i = 0; i < types.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(types[i].size(), 1u);
        EXPECT_TRUE(
            types[i][0]->Equals(GrValueNumber(ghostscriptinkcoverage::ColorType(coverages[i]))));
    }
}

// With the colour-management level around its rendering selection, the visual empty-page check,
// its removal and the page colour type still make a run list that keeps the selection stack
// balanced, as a profile run validates it strictly.
TEST_F(PageColorTypeRunTest, ColorManagementLevelsKeepRunListsValid) {
    GOVTable table;
    table.AppendVisitor(new GOVCheckEmptyPages(false, 2, true));
    table.AppendVisitor(new GOVRemoveEmptyPages(true, 4, true));
    table.AppendVisitor(new GOVInformPageColorType());
    table.EnsureLeadingSelect();
    table.Expand();
    int32_t pushes = 0;
    for (int32_t i = 0; i < table.Visitors().GetCount(); ++i)
        if (dynamic_cast<GOVPushCMMLevel*>(table.Visitors()[i]))
            ++pushes;
    EXPECT_EQ(pushes, 3);
    GString message;
    int32_t line = 0;
    EXPECT_EQ(table.Validate(message, line, true), GOVTable::kValid)
        << "line " << line << ": " << GString::ToStdString(message, GUtf8EncodingGet());
}

} // namespace gpetoutputitemmakerstest
