#include "fonts/management/GFFontLayer.h"
#include "model/resources/GOMessages.h"
#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below the model are process-wide, as in the program: started once for the whole
// test binary, with the user's folders redirected into a scratch folder first. The model's own
// texts are registered here until the model has a start of its own.
class ModelTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GAInitializePDFLayer());
        ASSERT_TRUE(InitializeFontLayer());
        RegisterModelMessages();
    }
    void TearDown() override {
        TerminateFontLayer();
        GATerminatePDFLayer();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gModelEnvironment =
    ::testing::AddGlobalTestEnvironment(new ModelTestEnvironment);

} // namespace
