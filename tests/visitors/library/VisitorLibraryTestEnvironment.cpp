#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below are process-wide, as in the program: the report library's counted start brings
// up the document model and the layers beneath it (the kit visitors read and write records in
// PDF documents), once for the whole test binary, with the user's folders redirected into a
// scratch folder first. The visitor library's own start is left to the tests: those of the start
// need its counts at 0, and the kit visitors' tests register their prototypes themselves.
class VisitorLibraryTestEnvironment : public ::testing::Environment {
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

[[maybe_unused]] ::testing::Environment* const gVisitorLibraryEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorLibraryTestEnvironment);

} // namespace
