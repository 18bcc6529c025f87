#pragma once

#include "core/memory/GSharedObject.h"

#include <cstdint>

class GCICCProfile;

// One set of the editor's default colour management: three integers the editor copies into its
// colour-management settings, and eight profiles in four pairs (gray, gray, RGB, RGB, CMYK,
// CMYK, Lab, Lab). With pairs alike, the second profile of each pair and the third integer
// follow the first.
class LegacyColorManagementSet {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kValueCount = 3;

    LegacyColorManagementSet();

    // Null for a slot outside 0 to 7.
    ProfileHandle GetProfile(int32_t slot) const;
    // A slot outside 0 to 7 changes nothing.
    void SetProfile(int32_t slot, const ProfileHandle& profile);
    void SetPairsAlike(bool alike);
    bool ArePairsAlike() const { return mPairsAlike; }
    // 0 for an index outside 0 to 2.
    int32_t GetValue(int32_t index) const;
    void SetValue(int32_t index, int32_t value);

private:
    bool mPairsAlike;
    int32_t mValues[kValueCount];
    ProfileHandle mProfiles[kSlotCount];
};
