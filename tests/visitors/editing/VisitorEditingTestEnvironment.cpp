#include "graphics/colour/GCColorLibrary.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "tests/visitors/VisitorMessagesTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The visitors' start with their texts, and the colour library's counted start (the colour
// settings with their base layer, which the colour fixes push their layers on) and the ICC space
// map, once for the whole binary.
class VisitorEditingTestEnvironment : public VisitorMessagesTestEnvironment {
public:
    void SetUp() override {
        // The base layer's default profiles come from the repository's ICC folder.
        ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        VisitorMessagesTestEnvironment::SetUp();
        ASSERT_TRUE(GCColorLibraryStartup());
        GOICC2GCICCSpaceMap::Startup();
    }
    void TearDown() override {
        GOICC2GCICCSpaceMap::Terminate();
        GCColorLibraryShutdown();
        VisitorMessagesTestEnvironment::TearDown();
        ::unsetenv("QZV_FOLDER_23");
    }
};

[[maybe_unused]] ::testing::Environment* const gVisitorEditingEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorEditingTestEnvironment);

} // namespace
