#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"
#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"
#include "variables/GvVariablesModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below are process-wide, as in the program: started once for the whole test
// binary, with the user's folders redirected into a scratch folder first. The PDF layer is
// started on its own too, so that a test may end the variables module to nothing and start it
// again without taking the foundation down with it. The user's preferences live in memory; the
// foundation's end deletes the module.
class VariablesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GAInitializePDFLayer());
        RegisterPreferenceModule(kPrefLevelUser, new GPrefMemoryModule(), true);
        ASSERT_TRUE(StartVariablesModule());
    }
    void TearDown() override {
        EndVariablesModule();
        GATerminatePDFLayer();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVariablesEnvironment =
    ::testing::AddGlobalTestEnvironment(new VariablesTestEnvironment);

} // namespace
