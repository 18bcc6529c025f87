/*
 * Registers an in-memory module at each of two preference levels, but leaves a level alone when it
 * already has one.
 */
#include "tests/ui/MemoryPreferences.h"

#include "core/settings/GPrefMemoryModule.h"
#include "core/settings/GPreferences.h"

namespace uitest {

void UseMemoryPreferencesWhereMissing() {
    for (const int32_t level : {kPrefLevelUser, kPrefLevelShared}) {
        if (!GetPreferenceModule(level))
            RegisterPreferenceModule(level, new GPrefMemoryModule, true);
    }
}

} // namespace uitest
