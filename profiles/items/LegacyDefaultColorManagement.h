#pragma once

#include "profiles/items/LegacyColorManagementSet.h"

#include <cstdint>

// The editor's default colour management, one per process: two sets filled alike with the
// colour engine's default profiles, and the selector that says the editor uses the first.
class LegacyDefaultColorManagement {
public:
    // Built on the first request from the colour engine's defaults of that moment.
    static LegacyDefaultColorManagement& Get();
    // Releases the profiles before the colour engine ends (the module end does); the next
    // request builds the object again.
    static void Release();

    LegacyColorManagementSet& GetSet(int32_t index) { return mSets[index == 0 ? 0 : 1]; }
    bool UsesFirstSet() const { return mUseFirst; }

    LegacyDefaultColorManagement();

private:
    LegacyColorManagementSet mSets[2];
    bool mUseFirst;
};
