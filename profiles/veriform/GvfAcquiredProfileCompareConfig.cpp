/*
 * Opens a profile-compare configuration on the working path supplied by the base class. That path
 * can be used in the initialiser lists because the base is constructed before mFile; the flag is
 * true for a new configuration and false for a copied source.
 */
#include "profiles/veriform/GvfAcquiredProfileCompareConfig.h"

#include "profiles/veriform/GvfProfileCompareConfigFile.h"

GvfAcquiredProfileCompareConfig::GvfAcquiredProfileCompareConfig()
    : mFile(std::make_unique<GvfProfileCompareConfigFile>(GetWorkingPath(), true)) {}

GvfAcquiredProfileCompareConfig::GvfAcquiredProfileCompareConfig(const GPathName& source)
    : GfmAcquiredFile(source),
      mFile(std::make_unique<GvfProfileCompareConfigFile>(GetWorkingPath(), false)) {}

// The file goes before the working copy it is open on.
GvfAcquiredProfileCompareConfig::~GvfAcquiredProfileCompareConfig() {
    mFile.reset();
}

bool GvfAcquiredProfileCompareConfig::IsValid() const {
    return mFile && mFile->IsValid();
}

const GfmFile* GvfAcquiredProfileCompareConfig::GetFile() const {
    return mFile.get();
}

GfmFile* GvfAcquiredProfileCompareConfig::GetFile() {
    return mFile.get();
}
