#include "profiles/items/GpetLibraryStartup.h"

#include <gtest/gtest.h>

namespace {

// The flag byte answers false whether the module is started once, twice or stopped again.
TEST(GpetModuleFlagTest, AlwaysFalse) {
    EXPECT_FALSE(GpetModuleFlag());
    ASSERT_TRUE(GpetLibraryStartup());
    EXPECT_FALSE(GpetModuleFlag());
    GpetLibraryShutdown();
    EXPECT_FALSE(GpetModuleFlag());
}

} // namespace
