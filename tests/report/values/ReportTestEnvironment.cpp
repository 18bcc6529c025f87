#include "model/GOLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The report library stands on the document model, whose counted start brings up the layers
// below it; started once for the whole test binary, with the user's folders redirected into a
// scratch folder first.
class ReportTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GOLibraryStartup());
    }
    void TearDown() override {
        GOLibraryShutdown();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gReportEnvironment =
    ::testing::AddGlobalTestEnvironment(new ReportTestEnvironment);

} // namespace
