#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The report database stands on the report library, whose counted start brings up the document
// model and the layers below it and registers the report texts; started once for the whole test
// binary, with the user's folders redirected into a scratch folder first.
class ReportDatabaseTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GrLibraryInit());
    }
    void TearDown() override {
        GrLibraryExit();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gReportDatabaseEnvironment =
    ::testing::AddGlobalTestEnvironment(new ReportDatabaseTestEnvironment);

} // namespace
