#include "app/ModuleInitialization.h"

#include <gtest/gtest.h>

namespace {

// The server libraries start as the program's main starts them, before any test talks to a
// server.
class ServerModulesEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_VarluneProfileEditor__()); }
};

::testing::Environment* const gServerModulesEnvironment =
    ::testing::AddGlobalTestEnvironment(new ServerModulesEnvironment);

} // namespace
