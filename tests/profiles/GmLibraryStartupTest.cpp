// The model's counted start: texts of the variable-binding reader, the format version of new
// profiles, and the document model kept up until the last end.

#include "profiles/GmLibraryStartup.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"

#include <gtest/gtest.h>

namespace {

TEST(GmLibraryStartupTest, NestedStartsKeepTheFirstVersionAndTheModel) {
    // The test environment's start is the first.
    const int32_t modelStarts = GOGetLibraryStartCount();
    ASSERT_TRUE(GmLibraryStartup(2, 5));
    int32_t major = 0;
    int32_t minor = 0;
    GmGetDefaultProfileVersion(major, minor);
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 0);
    EXPECT_EQ(GOGetLibraryStartCount(), modelStarts);
    GmLibraryShutdown();
    EXPECT_EQ(GOGetLibraryStartCount(), modelStarts);
    EXPECT_GT(modelStarts, 0);

    EXPECT_EQ(GetLocalizedString(17000), GString("Bad variable data file format"));
    EXPECT_EQ(GetLocalizedString(17001), GString("Bad variable data file format: %1"));
}

} // namespace
