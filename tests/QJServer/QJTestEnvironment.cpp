#include "RIZAror/zqm_module.h"

#include <gtest/gtest.h>

namespace {

// The middleware starts once per test process, as a program's start-up starts it.
class QJModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_RIZAror__()); }
};

const ::testing::Environment* const qjModuleEnvironment =
    ::testing::AddGlobalTestEnvironment(new QJModuleEnvironment);

} // namespace
