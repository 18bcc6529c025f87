/*
 * Registers the shared message environment with gtest during static initialization, before tests
 * run.
 */
#include "tests/visitors/VisitorMessagesTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// gtest owns and deletes the environment; never delete it here.
[[maybe_unused]] ::testing::Environment* const gVisitorMarksEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorMessagesTestEnvironment);

} // namespace
