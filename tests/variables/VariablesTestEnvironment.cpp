#include "pdf/GAPDFLayer.h"
#include "tests/ScratchUserFolders.h"
#include "variables/GvEnvironmentDefault.h"
#include "variables/GvEnvironmentRegistry.h"
#include "variables/GvMessages.h"
#include "variables/GvOperatorConstant.h"
#include "variables/GvOperatorFail.h"
#include "variables/GvOperatorInRange.h"
#include "variables/GvOperatorRegistry.h"
#include "variables/GvOperatorSaveImpossible.h"
#include "variables/GvOperatorVariable.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The layers below are process-wide, as in the program: started once for the whole test
// binary, with the user's folders redirected into a scratch folder first. The layer's texts are
// registered, and the operator registry filled, here until the variables layer has a start of its
// own.
class VariablesTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GAInitializePDFLayer());
        RegisterVariableMessages();
        CreateOperatorRegistry();
        RegisterOperators();
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorConstant()));
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorFail()));
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorInRange()));
        RegisterPrototype(*GetOperatorRegistry(), GAutoPtr<GvOperator>(new GvOperatorVariable()));
        RegisterPrototype(*GetOperatorRegistry(),
                          GAutoPtr<GvOperator>(new GvOperatorSaveImpossible()));
        CreateEnvironmentRegistry();
        RegisterPrototype(*GetEnvironmentRegistry(),
                          GAutoPtr<GvEnvironment>(new GvEnvironmentDefault()));
    }
    void TearDown() override {
        DestroyEnvironmentRegistry();
        DestroyOperatorRegistry();
        GATerminatePDFLayer();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVariablesEnvironment =
    ::testing::AddGlobalTestEnvironment(new VariablesTestEnvironment);

} // namespace
