#include "profiles/GmAcquiredProfile.h"

#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"

GmAcquiredProfile::GmAcquiredProfile()
    : mFile(std::make_unique<GmProfileFile>(GetWorkingPath(), true)) {}

GmAcquiredProfile::GmAcquiredProfile(const GPathName& source)
    : GfmAcquiredFile(source), mFile(std::make_unique<GmProfileFile>(GetWorkingPath(), false)) {}

// The file goes before the working copy it is open on.
GmAcquiredProfile::~GmAcquiredProfile() {
    mFile.reset();
}

bool GmAcquiredProfile::IsValid() const {
    return mFile && mFile->IsValid();
}

const GfmFile* GmAcquiredProfile::GetFile() const {
    return mFile.get();
}

GfmFile* GmAcquiredProfile::GetFile() {
    return mFile.get();
}

const GmProfile* GmAcquiredProfile::GetProfile() const {
    return mFile ? static_cast<const GmProfileFile&>(*mFile).GetProfile() : nullptr;
}

GmProfile* GmAcquiredProfile::GetProfile() {
    return mFile ? mFile->GetProfile() : nullptr;
}
