#include "RIZAror/zqm_module.h"

#include "RIZAror/zqm_exceptions.h"
#include "RIZAror/zqm_tclient.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ZQM_ModuleTest, StartsOnceAndAnswersTrueAgain) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_RIZAror__());
    ZQ_TClassInfo* before = ZQ_ClassRegistry::FindClass("ZQM_ETryAgain");
    EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_RIZAror__());
    EXPECT_EQ(ZQ_ClassRegistry::FindClass("ZQM_ETryAgain"), before);
    for (const char* name :
         {"ZQM_EException", "ZQM_EServiceDoesNotExist", "ZQM_TClient", "ZQM_TServer"}) {
        SCOPED_TRACE(name);
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(name);
        ASSERT_NE(record, nullptr);
        EXPECT_TRUE(record->isInitialized);
        EXPECT_TRUE(record->isFilled);
    }
}

TEST(ZQM_ModuleTest, FactoriesMakeObjectsOfTheirClass) {
    std::unique_ptr<ZQ_TObject> tryAgain(
        ZQ_ClassRegistry::FindClass("ZQM_ETryAgain")->CreateInstance());
    ASSERT_NE(tryAgain, nullptr);
    EXPECT_NE(tryAgain->CastTo("ZQM_EException"), nullptr);
    EXPECT_NE(tryAgain->CastTo("ZQ_EException"), nullptr);
    EXPECT_STREQ(tryAgain->GetClassName(), "ZQM_ETryAgain");
    std::unique_ptr<ZQ_TObject> client(
        ZQ_ClassRegistry::FindClass("ZQM_TClient")->CreateInstance());
    ASSERT_NE(client, nullptr);
    EXPECT_STREQ(client->GetClassName(), "ZQM_TClient");
    EXPECT_TRUE(client->IsKindOf("ZQ_TObject"));
    EXPECT_TRUE(static_cast<ZQM_TClient*>(client->CastTo("ZQM_TClient"))->GetHost().IsEmpty());
}

TEST(ZQM_ModuleTest, RecordsChainToTheirBases) {
    const ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass("ZQM_EWrongConfiguration");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->baseClass, nullptr);
    EXPECT_STREQ(record->baseClass->name, "ZQM_EServerCouldNotStart");
    ASSERT_NE(record->baseClass->baseClass, nullptr);
    EXPECT_STREQ(record->baseClass->baseClass->name, "ZQM_EException");
    EXPECT_STREQ(record->baseClass->baseClass->baseClass->name, "ZQ_EException");
    EXPECT_STREQ(ZQ_ClassRegistry::FindClass("ZQM_TClient")->baseClass->name, "ZQ_TObject");
}

} // namespace
