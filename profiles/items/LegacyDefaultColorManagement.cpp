/*
 * Keeps one lazily built object with two identically filled sets, created by Get and destroyed by
 * Release. A reference obtained from Get must not be used after Release, because the object behind
 * it is gone.
 */
#include "profiles/items/LegacyDefaultColorManagement.h"

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"

#include <memory>

namespace {

// The colour kind of each slot: gray, RGB, CMYK and Lab, two slots each.
constexpr int32_t kLegacyDefaultColorManagementSlotKinds[LegacyColorManagementSet::kSlotCount] = {
    2, 2, 3, 3, 4, 4, 8, 8};
constexpr int32_t kPairValue = 2;

std::unique_ptr<LegacyDefaultColorManagement>& Slot() {
    // A function-local static is constructed on first use, so callers do not depend on
    // initialisation order between source files.
    static std::unique_ptr<LegacyDefaultColorManagement> instance;
    return instance;
}

} // namespace

LegacyDefaultColorManagement& LegacyDefaultColorManagement::Get() {
    std::unique_ptr<LegacyDefaultColorManagement>& instance = Slot();
    if (!instance)
        instance = std::make_unique<LegacyDefaultColorManagement>();
    return *instance;
}

void LegacyDefaultColorManagement::Release() {
    Slot().reset();
}

LegacyDefaultColorManagement::LegacyDefaultColorManagement() : mUseFirst(true) {
    const GCColorManipulation* manipulation = GCColorManipulation::Instance();
    for (LegacyColorManagementSet& set : mSets) {
        set.SetPairsAlike(true);
        // Every slot is filled, because the SetPairsAlike call above copied slots that were still
        // empty. Slots 4 and 5, for example, both ask for kind 4.
        for (int32_t slot = 0; slot < LegacyColorManagementSet::kSlotCount; ++slot)
            set.SetProfile(slot, manipulation ? manipulation->GetDefaultProfile(
                                                    kLegacyDefaultColorManagementSlotKinds[slot])
                                              : LegacyColorManagementSet::ProfileHandle());
        set.SetValue(1, kPairValue);
        set.SetValue(2, kPairValue);
    }
}
