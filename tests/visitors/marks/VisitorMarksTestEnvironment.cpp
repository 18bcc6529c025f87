#include "tests/visitors/VisitorMessagesTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The marks tests read the visitors' names and report texts.
[[maybe_unused]] ::testing::Environment* const gVisitorMarksEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorMessagesTestEnvironment);

} // namespace
