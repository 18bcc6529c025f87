/*
 * Follows the start count of the colour-library tables while the kit is started and shut down, and
 * checks that the kit's first start loads a registered folder. The counts and the list of loaded
 * libraries belong to the whole process, so the fixture demands zero counts before a test and
 * shuts the kit down to zero after it. The folder has to be registered before GOVKitStartup,
 * because the loading happens during that call.
 */
#include "visitors/library/GOVColorLibraryTables.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "graphics/colour/GCColorLibraries.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/graphics/colour/ColorLibraryFiles.h"
#include "visitors/library/GOVKitStartup.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GOVColorLibraryTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GOVGetKitStartCount(), 0);
        ASSERT_EQ(GOVGetColorLibraryTablesStartCount(), 0);
    }
    void TearDown() override {
        // The folder test ends with one start still open, and a failed ASSERT can leave a test
        // early, so this shuts down as often as the count says.
        while (GOVGetKitStartCount() > 0)
            GOVKitShutdown();
        // Later tests see the colour-library folder unregistered again, as the program has it.
        RegisterSpecialFolder(kGCColorLibraryFolderId, GPathName());
    }
};

TEST_F(GOVColorLibraryTablesTest, TheKitsFirstStartBuildsTheTablesAndItsLastEndEndsThem) {
    ASSERT_TRUE(GOVKitStartup());
    EXPECT_EQ(GOVGetColorLibraryTablesStartCount(), 1);
    ASSERT_TRUE(GOVKitStartup());
    EXPECT_EQ(GOVGetColorLibraryTablesStartCount(), 1);
    GOVKitShutdown();
    EXPECT_EQ(GOVGetColorLibraryTablesStartCount(), 1);
    GOVKitShutdown();
    // Two starts need two shutdowns: the first left the tables at 1, the second takes them to 0.
    EXPECT_EQ(GOVGetColorLibraryTablesStartCount(), 0);
    // An end without a start does nothing.
    GOVColorLibraryTablesShutdown();
    EXPECT_EQ(GOVGetColorLibraryTablesStartCount(), 0);
}

// The program registers no colour-library folder; a host that does gets its libraries loaded by
// the kit's first start.
TEST_F(GOVColorLibraryTablesTest, TheFirstStartLoadsTheRegisteredColourLibraryFolder) {
    QZV_NEED_TOOLS(colourlibtest::kPython);
    scratch::ScratchFolder folder;
    ASSERT_TRUE(colourlibtest::WriteWithPython(folder.Path("guide.oclbin"),
                                               "library('Guide Coated', [('Guide 185 C', "
                                               "(0, 91, 76, 0), (50, 70, 40))])"));
    RegisterSpecialFolder(kGCColorLibraryFolderId, GPathName(folder.Path().c_str()));

    ASSERT_TRUE(GOVKitStartup());
    const GCColorLibraries& loaded = GCColorLibraries::GetProcessList();
    // An ASSERT, since GetAt(0) below needs an entry.
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(GString::ToStdString(loaded.GetAt(0)->GetName(), GUtf8EncodingGet()), "Guide Coated");
    EXPECT_EQ(loaded.GetAt(0)->GetColorCount(), 1);
}

} // namespace
