// The editor's default colour management: two sets filled alike from the colour engine's
// default profiles, with the selector on the first set; and a set's pairs kept alike.

#include "profiles/items/LegacyDefaultColorManagement.h"

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "tests/TestTools.h"
#include "tests/visitors/framework/RecordFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LegacyDefaultColorManagementHandle = LegacyColorManagementSet::ProfileHandle;

const std::string kLegacyDefaultColorManagementSRGB = "/usr/share/color/icc/sRGB.icc";
const std::string kLegacyDefaultColorManagementGray = "/usr/share/color/icc/Gray.icc";

// Each pass compares one set with what the colour engine hands out at that moment, so the engine's
// instance has to exist before anything else runs. Release comes before the first Get so that the
// object under test is made here, and again at the end so that later tests don't start with it.
TEST(LegacyDefaultColorManagementTest, BuiltFromTheEngineDefaults) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    ASSERT_NE(manipulation, nullptr);
    LegacyDefaultColorManagement::Release();
    LegacyDefaultColorManagement& defaults = LegacyDefaultColorManagement::Get();
    EXPECT_EQ(&defaults, &LegacyDefaultColorManagement::Get());
    EXPECT_TRUE(defaults.UsesFirstSet());
    // The slots go in pairs, and both of a pair hold the default of one kind: slots 4 and 5 are
    // each compared with GetDefaultProfile(4), slots 6 and 7 with GetDefaultProfile(8).
    const int32_t kinds[] = {2, 2, 3, 3, 4, 4, 8, 8};
    for (int32_t index : {0, 1}) {
        SCOPED_TRACE(index);
        const LegacyColorManagementSet& set = defaults.GetSet(index);
        EXPECT_TRUE(set.ArePairsAlike());
        EXPECT_EQ(set.GetValue(0), 0);
        EXPECT_EQ(set.GetValue(1), 2);
        EXPECT_EQ(set.GetValue(2), 2);
        for (int32_t slot = 0; slot < 8; ++slot) {
            SCOPED_TRACE(slot);
            const LegacyDefaultColorManagementHandle expected =
                manipulation->GetDefaultProfile(kinds[slot]);
            // Pointers are compared, so an equal copy of the engine's profile would fail.
            EXPECT_EQ(set.GetProfile(slot).Get(), expected.Get());
        }
        // Slots run from 0 to 7; an index on either side of that range gives a null handle.
        EXPECT_TRUE(set.GetProfile(8).IsNull());
        EXPECT_TRUE(set.GetProfile(-1).IsNull());
    }
    LegacyDefaultColorManagement::Release();
}

TEST(LegacyDefaultColorManagementTest, PairsAlikeCopyTheFirstOfEachPair) {
    QZV_NEED(GCICCProfileCache::Instance() != nullptr, "the profile cache");
    const LegacyDefaultColorManagementHandle rgb = GCICCProfileCache::Instance()->GetProfile(
        recordfile::PathOf(kLegacyDefaultColorManagementSRGB));
    const LegacyDefaultColorManagementHandle gray = GCICCProfileCache::Instance()->GetProfile(
        recordfile::PathOf(kLegacyDefaultColorManagementGray));
    LegacyColorManagementSet set;
    // With pairing off the two slots of a pair may differ: slot 3 takes gray beside rgb in slot 2,
    // and slot 1 stays null although slot 0 is set.
    set.SetPairsAlike(false);
    set.SetProfile(0, gray);
    set.SetProfile(2, rgb);
    set.SetProfile(3, gray);
    set.SetValue(1, 5);
    // Slot 9 lies past the last slot, so this write must leave no trace.
    set.SetProfile(9, rgb);
    EXPECT_TRUE(set.GetProfile(1).IsNull());
    EXPECT_EQ(set.GetProfile(3).Get(), gray.Get());
    EXPECT_EQ(set.GetValue(2), 2);
    // Turning pairing on copies at once, with no further SetProfile: slot 3 loses gray to slot 2's
    // rgb, and value 2 goes from 2 to the 5 held by value 1.
    set.SetPairsAlike(true);
    struct Case {
        int32_t slot;
        const GCICCProfile* expected;
    };
    const Case cases[] = {{0, gray.Get()}, {1, gray.Get()}, {2, rgb.Get()}, {3, rgb.Get()},
                          {4, nullptr},    {5, nullptr},    {6, nullptr},   {7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(set.GetProfile(c.slot).Get(), c.expected);
    }
    EXPECT_EQ(set.GetValue(2), 5);
}

} // namespace
