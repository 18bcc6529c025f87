/*
 * Registers the colour model's environment with googletest during static initialisation.
 */
#include "tests/graphics/ColourModelTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] ::testing::Environment* const gRenderEnvironment =
    ::testing::AddGlobalTestEnvironment(new ColourModelTestEnvironment);

} // namespace
