#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below the visitor framework are process-wide, as in the program: started once for
// the whole test binary, with the user's folders redirected into a scratch folder first.
class VisitorsFrameworkTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GAInitializePDFLayer());
    }
    void TearDown() override {
        GATerminatePDFLayer();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVisitorsFrameworkEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorsFrameworkTestEnvironment);

} // namespace
