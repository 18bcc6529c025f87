// The inventory visitors the general item's report details make through the maker the profile
// items' start installs.
#include "profiles/items/GpetGeneralInventoryMaker.h"

#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetException.h"
#include "profiles/items/GpetGeneral.h"
#include "profiles/items/GpetSettingValues.h"
#include "report/database/GrDefaultLogging.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gpetgeneralinventorymakertest {

TEST(GpetGeneralInventoryMakerTest, EachDetailMakesItsInventoryRaisedToReport) {
    struct Case {
        int32_t detail;
        int32_t visitorId;
    };
    const Case kCases[] = {{2002, 1209}, {2003, 1210}, {2004, 1207}, {2005, 1212}, {2019, 4874}};
    const GpetGeneralInventoryMaker maker;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.detail);
        GOVisitorList list(true);
        maker.CreateInventoryVisitor(c.detail, list);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.At(0)->GetID(), c.visitorId);
        EXPECT_EQ(list.At(0)->GetKind(), GOVisitorBase::kInform);
        // An inventory starts silent; the profile's report details make it report.
        EXPECT_EQ(list.At(0)->GetSeverity(), GrDefaultLogging::kWarning);
    }
}

TEST(GpetGeneralInventoryMakerTest, ADetailWithoutItsInventoryIsRefused) {
    const GpetGeneralInventoryMaker maker;
    for (int32_t detail : {2000, 0}) {
        SCOPED_TRACE(detail);
        GOVisitorList list(true);
        try {
            maker.CreateInventoryVisitor(detail, list);
            ADD_FAILURE() << "no refusal";
        } catch (const GpetException& exception) {
            EXPECT_EQ(exception.GetErrorId(), GpetException::kVisitorsNotAvailable);
        }
        EXPECT_EQ(list.GetCount(), 0);
    }
}

TEST(GpetGeneralInventoryMakerTest, TheItemAppendsTheInventoriesInItsOrder) {
    recordfile::RecordDocument doc;
    const GmProfile profile(doc.Record().GetDoc());
    GpetGeneral item;
    item.SetDefaults();
    for (int32_t key : {2008, 2009, 2017, 2018, 2019})
        item.SetSetting(key, MakeSettingValue<bool>(false));
    GpetGeneral::SetVisitorMaker(std::make_unique<GpetGeneralInventoryMaker>());
    GOVisitorList list(true);
    item.CreateCheckVisitors(profile, list);
    GpetGeneral::SetVisitorMaker(nullptr);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.At(i)->GetID());
    // Fonts, colour, images, OPI.
    EXPECT_EQ(ids, (std::vector<int32_t>{1209, 1207, 1210, 1212}));
}

} // namespace gpetgeneralinventorymakertest
