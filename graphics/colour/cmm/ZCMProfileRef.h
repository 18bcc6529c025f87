#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/colour/cmm/ZCMEngineDLProfile.h"
#include "graphics/colour/cmm/ZCMEngineProfile.h"

#include <cstdint>
#include <string>

// A counted reference to a profile or a device-link profile, with the type of the engine that
// opened it: links are made only from profiles of the engine's own type. Every query raises
// ZCMException "profile invalid" when the reference is empty, and also when it holds the other
// kind of profile than the query is for.
class ZCMProfileRef {
public:
    ZCMProfileRef() = default;
    ZCMProfileRef(ZCMEngineProfile* profile, int32_t engineType);
    ZCMProfileRef(ZCMEngineDLProfile* deviceLink, int32_t engineType);

    // Lets the profile go (deleting it with its last reference) and leaves the reference empty.
    void Release();

    bool IsEmpty() const { return mProfile.IsNull() && mDeviceLink.IsNull(); }
    bool IsDeviceLink() const { return !mDeviceLink.IsNull(); }
    void Check() const;
    int32_t GetEngineType() const { return mEngineType; }
    bool IsSameEngine(const ZCMProfileRef& other) const { return mEngineType == other.mEngineType; }

    ZCMEngineProfile& GetProfile() const;
    ZCMEngineDLProfile& GetDeviceLink() const;

    // Of either kind.
    int32_t GetRenderingIntent() const;

    int32_t GetColorSpace() const { return GetProfile().GetColorSpace(); }
    int32_t GetChannelCount() const { return GetProfile().GetChannelCount(); }
    std::string GetColorantName(int32_t index) const { return GetProfile().GetColorantName(index); }

    int32_t GetInputColorSpace() const { return GetDeviceLink().GetInputColorSpace(); }
    int32_t GetOutputColorSpace() const { return GetDeviceLink().GetOutputColorSpace(); }
    int32_t GetInputChannelCount() const { return GetDeviceLink().GetInputChannelCount(); }
    int32_t GetOutputChannelCount() const { return GetDeviceLink().GetOutputChannelCount(); }
    std::string GetInputColorantName(int32_t index) const {
        return GetDeviceLink().GetInputColorantName(index);
    }
    std::string GetOutputColorantName(int32_t index) const {
        return GetDeviceLink().GetOutputColorantName(index);
    }

private:
    GSharedObject<ZCMEngineProfile> mProfile;
    GSharedObject<ZCMEngineDLProfile> mDeviceLink;
    // No engine has a negative type, so an empty reference matches none.
    int32_t mEngineType = -1;
};
