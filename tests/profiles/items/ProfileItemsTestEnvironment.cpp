#include "tests/profiles/items/ProfileModelStartup.h"

#include <gtest/gtest.h>

namespace {

// Items stand on the profile model and share ICC profiles through the profile cache and the ICC
// space map, as the visitor kit's start makes them: started once for the whole test binary.
[[maybe_unused]] ::testing::Environment* const gProfileItemsEnvironment =
    ::testing::AddGlobalTestEnvironment(new profilemodeltest::ProfileModelEnvironment);

} // namespace
