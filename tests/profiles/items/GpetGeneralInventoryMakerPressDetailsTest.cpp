#include "profiles/items/GpetGeneralInventoryMaker.h"

#include "core/streams/GException.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/database/GrDefaultLogging.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVInformInks.h"
#include "visitors/document/GOVInformLayers.h"
#include "visitors/document/GOVInformOutputIntent.h"
#include "visitors/document/GOVInformPageBoxes.h"
#include "visitors/document/GOVInformPageColorType.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gpetgeneralinventorymakerpressdetailstest {

const int32_t kAllDetails[] = {
    GpetGeneral::kFontsKey, GpetGeneral::kImagesKey,    GpetGeneral::kColorKey,
    GpetGeneral::kOPIKey,   GpetGeneral::kPageBoxesKey, GpetGeneral::kOutputIntentKey,
    GpetGeneral::kInksKey,  GpetGeneral::kLayersKey,    GpetGeneral::kPageColorTypeKey};

class GpetGeneralInventoryMakerPressDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GpetGeneral::SetVisitorMaker(std::make_unique<GpetGeneralInventoryMaker>());
        mItem.SetDefaults();
    }
    // As the items' start leaves it.
    void TearDown() override {
        GpetGeneral::SetVisitorMaker(std::make_unique<GpetGeneralInventoryMaker>());
    }

    // Only the details given are on.
    void TurnOn(const std::vector<int32_t>& details) {
        for (int32_t key : kAllDetails)
            mItem.SetSetting(key, MakeSettingValue<bool>(false));
        for (int32_t key : details)
            mItem.SetSetting(key, MakeSettingValue<bool>(true));
    }

    recordfile::RecordDocument mDoc;
    const GmProfile mProfile{mDoc.Record().GetDoc()};
    GpetGeneral mItem;
};

// Page boxes, output intents, inks and layers, in the item's order, each a fresh inventory that
// reports at warning level although inventories start silent.
TEST_F(GpetGeneralInventoryMakerPressDetailsTest, ReportDetailsBecomeTheirInventories) {
    TurnOn({GpetGeneral::kLayersKey, GpetGeneral::kInksKey, GpetGeneral::kOutputIntentKey,
            GpetGeneral::kPageBoxesKey});
    GOVisitorList list(true);
    mItem.CreateCheckVisitors(mProfile, list);
    ASSERT_EQ(list.GetCount(), 4);
    const int32_t kIds[] = {GOVInformPageBoxes::kVisitorID, GOVInformOutputIntent::kVisitorID,
                            GOVInformInks::kVisitorID, GOVInformLayers::kVisitorID};
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(list.At(i), nullptr);
        EXPECT_EQ(list.At(i)->GetID(), kIds[i]);
        EXPECT_EQ(list.At(i)->GetKind(), GOVisitorBase::kInform);
        EXPECT_EQ(list.At(i)->GetSeverity(), GrDefaultLogging::kWarning);
    }
    EXPECT_NE(dynamic_cast<GOVInformPageBoxes*>(list.At(0)), nullptr);
    EXPECT_NE(dynamic_cast<GOVInformOutputIntent*>(list.At(1)), nullptr);
    EXPECT_NE(dynamic_cast<GOVInformInks*>(list.At(2)), nullptr);
    EXPECT_NE(dynamic_cast<GOVInformLayers*>(list.At(3)), nullptr);
}

// The page colour type comes after the other details as an inventory of its own, reporting too.
TEST_F(GpetGeneralInventoryMakerPressDetailsTest, PageColorTypeBecomesItsInventory) {
    TurnOn({GpetGeneral::kPageColorTypeKey, GpetGeneral::kPageBoxesKey});
    GOVisitorList list(true);
    mItem.CreateCheckVisitors(mProfile, list);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_NE(dynamic_cast<GOVInformPageBoxes*>(list.At(0)), nullptr);
    const auto* colorType = dynamic_cast<GOVInformPageColorType*>(list.At(1));
    ASSERT_NE(colorType, nullptr);
    EXPECT_EQ(colorType->GetSeverity(), GrDefaultLogging::kWarning);
}

} // namespace gpetgeneralinventorymakerpressdetailstest
