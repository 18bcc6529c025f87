/*
 * Keeps the two profile pointers and the engine type in step: at most one pointer is set, and a
 * null argument gives the same state as Release, with type -1.
 */
#include "graphics/colour/cmm/ZCMProfileRef.h"

#include "graphics/colour/cmm/ZCMException.h"

namespace {

[[noreturn]] void RaiseInvalid() {
    throw ZCMException("profile invalid");
}

} // namespace

ZCMProfileRef::ZCMProfileRef(ZCMEngineProfile* profile, int32_t engineType)
    : mProfile(profile), mEngineType(profile ? engineType : -1) {}

ZCMProfileRef::ZCMProfileRef(ZCMEngineDLProfile* deviceLink, int32_t engineType)
    : mDeviceLink(deviceLink), mEngineType(deviceLink ? engineType : -1) {}

void ZCMProfileRef::Release() {
    mProfile = nullptr;
    mDeviceLink = nullptr;
    mEngineType = -1;
}

void ZCMProfileRef::Check() const {
    if (IsEmpty())
        RaiseInvalid();
}

ZCMEngineProfile& ZCMProfileRef::GetProfile() const {
    if (mProfile.IsNull())
        RaiseInvalid();
    return *mProfile;
}

ZCMEngineDLProfile& ZCMProfileRef::GetDeviceLink() const {
    if (mDeviceLink.IsNull())
        RaiseInvalid();
    return *mDeviceLink;
}

int32_t ZCMProfileRef::GetRenderingIntent() const {
    // Must come first: once the reference is known not to be empty, a null mProfile means that
    // mDeviceLink is set and can be dereferenced.
    Check();
    return mProfile.IsNull() ? mDeviceLink->GetRenderingIntent() : mProfile->GetRenderingIntent();
}
