/*
 * Starts the colour services on the first counted start and ends them on the last counted end. The
 * order matters: the profile cache comes first because FindXYZProfile reads through it, and the
 * platform's colour manipulation must be installed before InstallXYZProfile asks for it.
 * EndFirstStart takes things down in reverse and serves both a failed start and the final
 * shutdown.
 */
#include "graphics/colour/GCColorLibrary.h"

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCEngineMessages.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/GCOutputConditions.h"
#include "graphics/colour/cmm/ZCMEngineManager.h"
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"

namespace {

// Not guarded by a lock, so starts and ends must not run concurrently.
int32_t gStartCount = 0;

// The colour-management engines, and the platform's colour manipulation installed as the
// process-wide one.
bool StartEngineAndPlatform() {
    if (!ZCMModuleInit())
        return false;
    // Whether the second module refuses or throws, the first is ended again, so the caller finds
    // both running or neither.
    try {
        if (ColorManipulationModuleInit())
            return true;
    } catch (...) {
        ZCMModuleTerm();
        throw;
    }
    ZCMModuleTerm();
    return false;
}

void EndEngineAndPlatform() {
    ColorManipulationModuleTerm();
    ZCMModuleTerm();
}

// The XYZ profile the colour manipulation converts calibrated colours through; a file that is
// missing, unreadable or of another colour kind gives none.
GCICCProfileCache::ProfileHandle FindXYZProfile() {
    const GPathName folder(GCColorManipulation::kICCFolder);
    if (folder.IsEmpty() || !folder.IsFolderNoThrow())
        return {};
    const GPathName path(folder, GString(GCColorManipulation::kXYZProfileFileName));
    if (!path.IsFileNoThrow())
        return {};
    GCICCProfileCache::ProfileHandle profile = GCICCProfileCache::Instance()->GetProfile(path);
    if (profile.IsNull() || profile->GetColorKind() != GCICCProfile::kKindXYZ)
        return {};
    return profile;
}

void InstallXYZProfile(const GCICCProfileCache::ProfileHandle& profile) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    // Without a manipulation or a profile nothing is installed, and the start still succeeds.
    if (manipulation && !profile.IsNull())
        manipulation->SetXYZProfile(profile);
}

void EndFirstStart(bool engineStarted) {
    // False means that StartEngineAndPlatform has already cleaned up after itself or never ran, so
    // only the cache is left to end.
    if (engineStarted)
        EndEngineAndPlatform();
    GCICCProfileCache::DestroyInstance();
}

} // namespace

void GCColorLibraryMessageTables() {
    RegisterOutputConditionTexts();
    GCRegisterEngineMessages();
}

bool GCColorLibraryStartup() {
    // Counted before the work is done, so both failure paths below must put the count back to 0;
    // otherwise the next start would report success with nothing running.
    if (gStartCount++ != 0)
        return true;
    bool engineStarted = false;
    try {
        GCICCProfileCache::CreateInstance();
        engineStarted = StartEngineAndPlatform();
        if (!engineStarted) {
            EndFirstStart(false);
            gStartCount = 0;
            return false;
        }
        GCColorLibraryMessageTables();
        InstallXYZProfile(FindXYZProfile());
    } catch (...) {
        EndFirstStart(engineStarted);
        gStartCount = 0;
        throw;
    }
    return true;
}

void GCColorLibraryShutdown() {
    if (gStartCount <= 0)
        return;
    if (--gStartCount != 0)
        return;
    // Failed starts are not counted, so the engine is known to have started here.
    EndFirstStart(true);
}

int32_t GCGetColorLibraryStartCount() {
    return gStartCount;
}
