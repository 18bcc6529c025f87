#include "report/values/GrValueHash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Expected hashes from a short Python model of the stated algorithm (struct.pack('<d'), each
// byte sign-extended into 64-bit FNV-1a, upper half xor lower half), run once. Most doubles
// have bytes of 0x80 and above, where sign extension changes the result.
TEST(HashDoubleTest, MatchesTheReferenceModel) {
    struct Case {
        double value;
        uint32_t hash;
    };
    const Case cases[] = {
        {0.0, 0x00000000u},
        {-0.0, 0x00000000u},
        {1.0, 0x8f58d675u},
        {-1.0, 0x8f5bfe0au},
        {0.5, 0x8fa1bf65u},
        {2.0, 0x80d29eb7u},
        {72.0, 0x81d920b5u},
        {3.141592653589793, 0x17ac2fd9u},
        {-1234.5678, 0x302c9215u},
        {1e300, 0x1dcc0fe1u},
        {5e-324, 0x94e7de8du},
        {std::numeric_limits<double>::infinity(), 0x8f5b8135u},
        {-std::numeric_limits<double>::infinity(), 0x8f58a34au},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HashDouble(c.value), c.hash);
    }
}

} // namespace
