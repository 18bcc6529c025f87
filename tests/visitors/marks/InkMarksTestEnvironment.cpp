#include "tests/visitors/VisitorMessagesTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The ink-mark tests read the visitors' names and report texts; the starts are counted, so
// another environment of this suite may do the same.
[[maybe_unused]] ::testing::Environment* const gInkMarksEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorMessagesTestEnvironment);

} // namespace
