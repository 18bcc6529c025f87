#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below are process-wide, as in the program: started once for the whole test binary,
// with the user's folders (the private temporary folder among them) redirected into a scratch
// folder first. The user's preferences live in memory, so that what is stored is read back
// without touching a preference file; the foundation's end deletes the module.
class FileManagerTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GAInitializePDFLayer());
        RegisterPreferenceModule(kPrefLevelUser, new GPrefMemoryModule(), true);
    }
    void TearDown() override {
        GATerminatePDFLayer();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gFileManagerEnvironment =
    ::testing::AddGlobalTestEnvironment(new FileManagerTestEnvironment);

} // namespace
