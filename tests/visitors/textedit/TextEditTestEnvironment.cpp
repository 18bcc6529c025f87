#include "fonts/management/GFFontLayer.h"
#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The PDF and font layers are process-wide, as in the program: started once for the whole test
// binary, with the user's folders redirected into a scratch folder first.
class TextEditTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GAInitializePDFLayer());
        ASSERT_TRUE(InitializeFontLayer());
    }
    void TearDown() override {
        TerminateFontLayer();
        GATerminatePDFLayer();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gTextEditEnvironment =
    ::testing::AddGlobalTestEnvironment(new TextEditTestEnvironment);

} // namespace
