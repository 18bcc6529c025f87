#include "graphics/colour/GCColorLibrary.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "tests/visitors/VisitorMessagesTestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The colour library's counted start (over the repository's profiles) and the ICC space map,
// once for the binary after the messages: the image fixes convert copies of images to RGB.
class VisitorFontsImagesColourEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        ASSERT_TRUE(GCColorLibraryStartup());
        GOICC2GCICCSpaceMap::Startup();
    }
    void TearDown() override {
        GOICC2GCICCSpaceMap::Terminate();
        GCColorLibraryShutdown();
        ::unsetenv("QZV_FOLDER_23");
    }
};

[[maybe_unused]] ::testing::Environment* const gVisitorFontsImagesEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorMessagesTestEnvironment);
[[maybe_unused]] ::testing::Environment* const gVisitorFontsImagesColourEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorFontsImagesColourEnvironment);

} // namespace
