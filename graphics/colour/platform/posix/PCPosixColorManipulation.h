#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCColorManipulation.h"

#include <cstdint>

class GCICCProfile;

// The colour manipulation of this platform. Little CMS is the only colour-management engine
// here, so it serves the engine types 1 and 2 as well as its own type 3, and all three are
// reported available. The system's profiles are those of the freedesktop ICC folders.
class PCPosixColorManipulation : public GCColorManipulation {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    // Scans the default system folders (GetDefaultSystemFolders) when profiles are first asked
    // for. Builds the base layer, which installs the factory of engine type 1.
    PCPosixColorManipulation();
    // The same over the given folders instead, for a caller that knows better where they are.
    explicit PCPosixColorManipulation(const GTable<GPathName>& systemFolders);
    // Removes the converter factory when this one installed the factory in place: a
    // manipulation that replaced it keeps its own.
    ~PCPosixColorManipulation() override;

    // 0, 1, 3, 4, 2.
    void GetAvailableEngineTypes(GTable<int32_t>& out) override;
    // Empties out, then appends the system profiles of the colour kind that are neither device
    // links nor named-colour profiles, in scan order.
    void CollectSystemColorProfiles(int32_t kind, GTable<ProfileHandle>& out) override;
    // Empties out, then appends the system device links of the colour kind.
    void CollectSystemDeviceLinks(int32_t kind, GTable<ProfileHandle>& out) override;
    // Installs the converter factory of the type, or the unavailable factory for a type that
    // is not available.
    void SetEngineType(int32_t type) override;

    // /usr/share/color/icc, /usr/local/share/color/icc and the user's data folder's icc
    // ($XDG_DATA_HOME/icc, else ~/.local/share/icc), in this order.
    static GTable<GPathName> GetDefaultSystemFolders();

private:
    void ScanSystemFolders();
    void ScanFolder(const GPathName& folder);
    void Collect(int32_t kind, bool deviceLinks, GTable<ProfileHandle>& out);

    GTable<GPathName> mSystemFolders;
    GTable<ProfileHandle> mSystemProfiles;
    bool mSystemFoldersScanned;
};

// The counted start and end of the platform's colour manipulation: the first start installs a
// PCPosixColorManipulation as the process-wide colour manipulation, the last end removes it.
bool ColorManipulationModuleInit();
void ColorManipulationModuleTerm();
