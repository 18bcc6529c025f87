#include "profiles/items/GpetDocumentPageCountFixMaker.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetNumberOfPages.h"
#include "profiles/items/GpetSettingValues.h"
#include "tests/visitors/framework/RecordFile.h"
#include "visitors/document/GOVAddPages.h"
#include "visitors/document/GOVSelectPages.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gpetdocumentpagecountfixmakertest {

int32_t LongSetting(const GOVisitorBase& visitor, const char* key) {
    const int32_t* value = GetValueAs<int32_t>(visitor.GetSetting(GBuffer(key)).Get());
    return value ? *value : -999;
}

class GpetDocumentPageCountFixMakerTest : public ::testing::Test {
protected:
    void TearDown() override {
        GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
    }
    recordfile::RecordDocument mDoc;
    const GmProfile mProfile{mDoc.Record().GetDoc()};
};

// The item's fix, as the items' start leaves it: a page selection by page count and the
// add-pages action padding to a count (mode 1) or a multiple of it (mode 2).
TEST_F(GpetDocumentPageCountFixMakerTest, TheFixIsMadeOfTheDocumentPageVisitors) {
    GpetNumberOfPages::SetFixMaker(std::make_unique<GpetDocumentPageCountFixMaker>());
    const struct {
        int32_t op;
        int32_t padMode;
        int32_t selectCode;
        int32_t stopCondition;
        int32_t pagesToAddOnFive;
    } cases[] = {
        {GpetNumberOfPages::kLess, 0, 1, 1, 7},
        {GpetNumberOfPages::kOdd, 1, 7, 2, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        GpetNumberOfPages item;
        item.SetDefaults();
        item.SetSetting(GpetNumberOfPages::kOperatorKey, MakeSettingValue<int32_t>(c.op));
        item.SetSetting(GpetNumberOfPages::kCountKey, MakeSettingValue<int32_t>(6));
        item.SetSetting(GpetNumberOfPages::kFixKey, MakeSettingValue<bool>(true));
        item.SetSetting(GpetNumberOfPages::kPadModeKey, MakeSettingValue<int32_t>(c.padMode));
        item.SetSetting(GpetNumberOfPages::kPadCountKey, MakeSettingValue<int32_t>(12));
        GOVisitorList list(true);
        item.CreateFixVisitors(mProfile, true, list);
        ASSERT_EQ(list.GetCount(), 4);
        const auto* select = dynamic_cast<const GOVSelectPages*>(list.At(1));
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->GetID(), GOVSelectPages::kByKindID);
        EXPECT_EQ(select->GetSpecialPageType(), GOVSelectPages::kByNumberOfPages);
        EXPECT_EQ(LongSetting(*select, "Compare"), c.selectCode);
        const auto* add = dynamic_cast<const GOVAddPages*>(list.At(3));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->GetID(), GOVAddPages::kVisitorID);
        EXPECT_EQ(LongSetting(*add, "CompareOperator"), c.stopCondition);
        EXPECT_EQ(LongSetting(*add, "NumOfPages"), 12);
        // 5 pages: 7 more to reach 12, or to reach the next multiple of 12.
        EXPECT_EQ(add->PagesToAdd(5, 1, 1), c.pagesToAddOnFive);
    }
}

} // namespace gpetdocumentpagecountfixmakertest
