/*
 * Checks by table that setting user flags adds a mask to the bits already held and that clearing
 * takes away only its own mask.
 */
#include "model/GOUserFlags.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(GOUserFlagsTest, SetAndClear) {
    struct Case {
        const char* name;
        uint32_t start;
        uint32_t set;
        uint32_t clear;
        uint32_t after;
    };
    const Case cases[] = {
        {"set adds bits", 0x1, 0x6, 0, 0x7},
        {"clear of nothing", 0x5, 0, 0, 0x5},
        {"clear removes only its bits", 0xF, 0, 0x5, 0xA},
        {"set then clear of the same mask", 0x10, 0x0F000001, 0x0F000001, 0x10},
        {"top bit", 0, 0x80000000u, 0, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GOUserFlags flags;
        EXPECT_EQ(flags.GetUserFlags(), 0u);
        // The start value is itself added to zeroed flags: 0xF less 0x5 then leaves 0xA.
        flags.SetUserFlags(c.start);
        flags.SetUserFlags(c.set);
        flags.ClearUserFlags(c.clear);
        EXPECT_EQ(flags.GetUserFlags(), c.after);
    }
}

} // namespace
