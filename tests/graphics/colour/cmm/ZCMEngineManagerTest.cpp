#include "graphics/colour/cmm/ZCMEngineManager.h"

#include "graphics/colour/cmm/ZCMBaseEngine.h"
#include "graphics/colour/cmm/ZCMCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(ZCMEngineManagerTest, OnlyTheLastModuleEndDeletesTheManager) {
    ASSERT_FALSE(ZCMEngineManager::HasInstance());
    ASSERT_TRUE(ZCMModuleInit());
    ASSERT_TRUE(ZCMModuleInit());
    // The start only counts; the manager comes with its first use.
    EXPECT_FALSE(ZCMEngineManager::HasInstance());
    ZCMEngineManager::Instance().SelectEngine(ZCMEngineManager::kCodeSystemDefault);
    EXPECT_EQ(ZCMEngineManager::Instance().GetCurrentEngine().GetEngineType(), kZCMEngineLittleCMS);
    ZCMModuleTerm();
    EXPECT_TRUE(ZCMEngineManager::HasInstance());
    ZCMModuleTerm();
    EXPECT_FALSE(ZCMEngineManager::HasInstance());
    // An end without a start changes nothing.
    ZCMModuleTerm();
    ASSERT_TRUE(ZCMModuleInit());
    ZCMEngineManager::Instance();
    ZCMModuleTerm();
    EXPECT_FALSE(ZCMEngineManager::HasInstance());
}

} // namespace
