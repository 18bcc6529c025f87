/*
 * Holds eight profiles and three integers behind index checks, with a switch that copies the first
 * half of each pair onto the second.
 */
#include "profiles/items/LegacyColorManagementSet.h"

#include "graphics/colour/GCICCProfile.h"

LegacyColorManagementSet::LegacyColorManagementSet() : mPairsAlike(true), mValues{0, 2, 2} {}

LegacyColorManagementSet::ProfileHandle LegacyColorManagementSet::GetProfile(int32_t slot) const {
    if (slot < 0 || slot >= kSlotCount)
        return ProfileHandle();
    return mProfiles[slot];
}

void LegacyColorManagementSet::SetProfile(int32_t slot, const ProfileHandle& profile) {
    if (slot < 0 || slot >= kSlotCount)
        return;
    mProfiles[slot] = profile;
}

// The copying happens only during this call: a later SetProfile or SetValue changes just its own
// entry, even while the flag is true. Passing false leaves the current values alone.
void LegacyColorManagementSet::SetPairsAlike(bool alike) {
    mPairsAlike = alike;
    if (!alike)
        return;
    for (int32_t slot = 0; slot < kSlotCount; slot += 2)
        mProfiles[slot + 1] = mProfiles[slot];
    mValues[2] = mValues[1];
}

int32_t LegacyColorManagementSet::GetValue(int32_t index) const {
    return index >= 0 && index < kValueCount ? mValues[index] : 0;
}

void LegacyColorManagementSet::SetValue(int32_t index, int32_t value) {
    if (index >= 0 && index < kValueCount)
        mValues[index] = value;
}
