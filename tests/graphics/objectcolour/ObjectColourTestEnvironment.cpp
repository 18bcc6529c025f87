/*
 * Registers the shared environment during static initialisation, before tests run; googletest owns
 * and deletes it.
 */
#include "tests/graphics/ColourModelTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] ::testing::Environment* const gObjectColourEnvironment =
    ::testing::AddGlobalTestEnvironment(new ColourModelTestEnvironment);

} // namespace
