#include "fonts/management/GFFontLayer.h"
#include "model/resources/GOMessages.h"
#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"

#include <gtest/gtest.h>

#include <memory>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace shadingtestenvironment {

// The shading tests read model resources: the layers below the model are started once for the
// whole binary, as the model's tests do.
class ShadingTestEnvironment : public ::testing::Environment {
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

[[maybe_unused]] ::testing::Environment* const gShadingEnvironment =
    ::testing::AddGlobalTestEnvironment(new ShadingTestEnvironment);

} // namespace shadingtestenvironment
