/*
 * Registers the visitor messages environment with GoogleTest during static initialisation, before
 * tests run.
 */
#include "tests/visitors/VisitorMessagesTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] ::testing::Environment* const gVisitorStructureEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorMessagesTestEnvironment);

} // namespace
