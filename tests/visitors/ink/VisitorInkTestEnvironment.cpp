#include "graphics/colour/GCColorLibrary.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"
#include "visitors/framework/GOVFrameworkMessages.h"
#include "visitors/library/GOVLibraryMessageTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The report library's start (the document model and the layers beneath), the visitors' texts,
// the colour library's counted start (profile cache, engines, the colour settings with their base
// layer over the repository's profiles) and the ICC space map, once for the whole binary, with
// the user's folders in a scratch folder.
class VisitorInkTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ::setenv("QZV_FOLDER_23", QZV_SOURCE_DIR "/Resources/ICC", 1);
        ASSERT_TRUE(GrLibraryInit());
        RegisterVisitorFrameworkMessages();
        GOVLibraryMessageTables();
        ASSERT_TRUE(GCColorLibraryStartup());
        GOICC2GCICCSpaceMap::Startup();
    }
    void TearDown() override {
        GOICC2GCICCSpaceMap::Terminate();
        GCColorLibraryShutdown();
        GrLibraryExit();
        ::unsetenv("QZV_FOLDER_23");
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVisitorInkEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorInkTestEnvironment);

} // namespace
