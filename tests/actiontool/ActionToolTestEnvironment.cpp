#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below are process-wide, as in the program: the report library's counted start brings
// up the document model and the layers beneath it, once for the whole test binary, with the
// user's folders redirected into a scratch folder first. The user's preferences live in memory,
// so that what the tools store is read back without touching a preference file; the
// foundation's end deletes the module.
class ActionToolTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GrLibraryInit());
        RegisterPreferenceModule(kPrefLevelUser, new GPrefMemoryModule(), true);
    }
    void TearDown() override {
        GrLibraryExit();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gActionToolEnvironment =
    ::testing::AddGlobalTestEnvironment(new ActionToolTestEnvironment);

} // namespace
