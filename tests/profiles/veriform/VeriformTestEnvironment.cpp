#include "tests/profiles/items/ProfileModelStartup.h"

#include <gtest/gtest.h>

namespace {

// The Veriform module stands on the profile editor's model; that one is started once for the
// whole binary (with the user's folders redirected first), so that the suites can start and end
// the Veriform module itself and count its starts from zero.
[[maybe_unused]] ::testing::Environment* const gVeriformEnvironment =
    ::testing::AddGlobalTestEnvironment(new profilemodeltest::ProfileModelEnvironment);

} // namespace
