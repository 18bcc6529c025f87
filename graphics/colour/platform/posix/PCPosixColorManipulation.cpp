/*
 * Finds the system's ICC profiles and chooses the factory that makes colour converters. The first
 * Collect call triggers one scan of the folders; files that pass the checks are loaded through the
 * profile cache and kept in mSystemProfiles, which later calls only filter. SetEngineType swaps
 * the global converter factory and records the object that did so, which the destructor consults.
 * The two module functions at the end count starts and ends, and create or remove the process-wide
 * instance at the outermost pair.
 */
#include "graphics/colour/platform/posix/PCPosixColorManipulation.h"

#include "core/files/GFileSystemIterator.h"
#include "core/platform/posix/PPosixSystemFolders.h"
#include "core/streams/GContentSniffing.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCConverterFactory.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "graphics/colour/cmm/GCCallbackConverterFactory.h"
#include "graphics/colour/cmm/GZCMConverterFactory.h"

#include <exception>

namespace {

// Starts not yet matched by an end; the instance is created on the step from 0 to 1 and removed on
// the step from 1 to 0.
int32_t PCPosixColorManipulationSModuleCount = 0;

// The colour manipulation whose engine type the installed converter factory is. A manipulation
// replacing another is built (and installs its factory) before the one it replaces is deleted, so
// only the installer removes the factory on its way out.
const PCPosixColorManipulation* sFactoryInstaller = nullptr;

// The data colour spaces whose profiles the engine converts with.
bool IsListedColorSpace(uint32_t signature) {
    return signature == GCICCSignature('G', 'R', 'A', 'Y') ||
           signature == GCICCSignature('R', 'G', 'B', ' ') ||
           signature == GCICCSignature('C', 'M', 'Y', 'K') ||
           signature == GCICCSignature('L', 'a', 'b', ' ');
}

// At least a header long and exactly as long as the header says: anything else in a colour
// folder is no profile (or a damaged one) and is passed over.
bool LooksLikeProfile(const GPathName& path) {
    // An exception while the type is being tested counts as a "no", so one bad file does not stop
    // the scan of a whole folder.
    try {
        return IsFileOfType(path, kContentICCProfile);
    } catch (const std::exception&) {
        return false;
    }
}

// The caller owns the returned factory. Types 1, 2 and 3 share one factory class, which is told
// the type it serves. SetEngineType checks the type against the available list first, so a type
// added to that list needs a case here too.
GCConverterFactory* MakeFactory(int32_t type) {
    switch (type) {
    case 0:
        return new GCDefaultConverterFactory;
    case 1:
    case 2:
    case 3:
        return new GZCMConverterFactory(type);
    case 4:
        return new GCCallbackConverterFactory;
    default:
        throw GCSimpleException(GCException::kInvalidEngine);
    }
}

} // namespace

PCPosixColorManipulation::PCPosixColorManipulation()
    : PCPosixColorManipulation(GetDefaultSystemFolders()) {}

PCPosixColorManipulation::PCPosixColorManipulation(const GTable<GPathName>& systemFolders)
    : mSystemFolders(systemFolders), mSystemFoldersScanned(false) {
    InitBaseLayer();
}

PCPosixColorManipulation::~PCPosixColorManipulation() {
    if (sFactoryInstaller != this)
        return;
    // Forgotten before the object goes, so that no later manipulation is compared with the address
    // of a deleted one.
    sFactoryInstaller = nullptr;
    GCDefaultConverterFactory::SetConverterFactory(nullptr);
}

void PCPosixColorManipulation::GetAvailableEngineTypes(GTable<int32_t>& out) {
    out.RemoveAll();
    for (const int32_t type : {0, 1, 3, 4, 2})
        out.Append(type);
}

void PCPosixColorManipulation::CollectSystemColorProfiles(int32_t kind,
                                                          GTable<ProfileHandle>& out) {
    Collect(kind, false, out);
}

void PCPosixColorManipulation::CollectSystemDeviceLinks(int32_t kind, GTable<ProfileHandle>& out) {
    Collect(kind, true, out);
}

// A type that is not listed raises nothing here: it installs the unavailable factory, and this
// object still becomes the installer that has to remove it.
void PCPosixColorManipulation::SetEngineType(int32_t type) {
    GTable<int32_t> available;
    GetAvailableEngineTypes(available);
    bool found = false;
    for (int32_t i = 0; i < available.GetCount() && !found; ++i)
        found = available[i] == type;
    GCConverterFactory* factory = found ? MakeFactory(type) : new GCUnavailableConverterFactory;
    GCDefaultConverterFactory::SetConverterFactory(factory);
    sFactoryInstaller = this;
}

GTable<GPathName> PCPosixColorManipulation::GetDefaultSystemFolders() {
    GTable<GPathName> folders;
    folders.Append(GPathName("/usr/share/color/icc"));
    folders.Append(GPathName("/usr/local/share/color/icc"));
    const std::string userData = PPosixSystemFolders::UserDataFolder();
    // Without a user data folder the entry is left out; otherwise the path would be "/icc" at the
    // root.
    if (!userData.empty())
        folders.Append(GPathName(GString((userData + "/icc").c_str())));
    return folders;
}

void PCPosixColorManipulation::ScanSystemFolders() {
    if (mSystemFoldersScanned)
        return;
    // One scan serves the object's whole life, so profiles added to the folders afterwards do not
    // show up in later Collect calls.
    mSystemFoldersScanned = true;
    for (int32_t i = 0; i < mSystemFolders.GetCount(); ++i)
        ScanFolder(mSystemFolders[i]);
}

void PCPosixColorManipulation::ScanFolder(const GPathName& folder) {
    GCICCProfileCache* cache = GCICCProfileCache::Instance();
    if (!cache || folder.IsEmpty())
        return;
    // Files and links to files, walking into sub-folders but not into hidden ones.
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, 1 | 4, 2); it.IsNotEqual(end); it.Next()) {
        const GPathName& path = it.GetCurrent();
        // Tested before the cache is asked, so that files of other kinds in the folder never reach
        // it.
        if (!LooksLikeProfile(path))
            continue;
        ProfileHandle profile = cache->GetProfile(path);
        // HasColorKind is required because Collect selects by GetColorKind; a profile without a
        // kind could not be matched there.
        if (IsListedColorSpace(profile->GetColorSpaceSignature()) && profile->HasColorKind())
            mSystemProfiles.Append(profile);
    }
}

void PCPosixColorManipulation::Collect(int32_t kind, bool deviceLinks, GTable<ProfileHandle>& out) {
    ScanSystemFolders();
    out.RemoveAll();
    for (int32_t i = 0; i < mSystemProfiles.GetCount(); ++i) {
        const ProfileHandle& profile = mSystemProfiles[i];
        if (profile->GetColorKind() != kind)
            continue;
        const uint32_t deviceClass = profile->GetDeviceClassSignature();
        const bool isLink = deviceClass == GCICCProfile::kClassDeviceLink;
        // The condition of the conditional operator is deviceLinks alone: when it is true only
        // links pass, otherwise everything passes except links and named-colour profiles.
        if (deviceLinks ? isLink : !isLink && deviceClass != GCICCProfile::kClassNamedColor)
            out.Append(profile);
    }
}

// Each successful call has to be paired with one ColorManipulationModuleTerm; only the first
// builds anything.
bool ColorManipulationModuleInit() {
    if (PCPosixColorManipulationSModuleCount++ == 0) {
        try {
            GCColorManipulation::SetInstance(new PCPosixColorManipulation);
        } catch (...) {
            // The count was already raised to 1, so it is put back; the next start then tries
            // again instead of taking the instance as present.
            PCPosixColorManipulationSModuleCount = 0;
            throw;
        }
    }
    return true;
}

void ColorManipulationModuleTerm() {
    // A surplus end is ignored; counting below zero would keep the next start from seeing 0 and
    // installing the instance.
    if (PCPosixColorManipulationSModuleCount <= 0)
        return;
    if (--PCPosixColorManipulationSModuleCount == 0)
        GCColorManipulation::SetInstance(nullptr);
}
