#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

// One layer of colour-management settings. Every field has a value meaning "not set here", so
// that a query walking the layers from the top goes on to the layer below.
struct GCColorSettingsLayer {
    using ProfileHandle = GSharedObject<GCICCProfile>;

    // How an entry answers: kNotSet defers to the layer below, kProfile gives the entry's
    // profile, kNoProfile gives none.
    enum EntryState : int32_t { kNotSet = 0, kProfile = 1, kNoProfile = 2 };
    enum CMMMode : int32_t { kModeNotSet = 0, kModeOn = 1, kModeOff = 2 };
    enum Override : int32_t {
        kOverrideNotSet = 0,
        kOverridePreferDocument = 1,
        kOverrideUseWorking = 2
    };
    static constexpr int32_t kEngineNotSet = -1;
    static constexpr int32_t kIntentNotSet = -2;

    struct WorkingProfile {
        bool mIsSource;
        int32_t mKind;
        int32_t mState;
        ProfileHandle mProfile;
    };
    struct DeviceLink {
        int32_t mState;
        ProfileHandle mProfile;
    };

    // The eight working-profile entries, source and target of gray, RGB, CMYK and Lab.
    GCColorSettingsLayer();

    // The entry of the pair, or null for a kind without one.
    WorkingProfile* FindWorkingProfile(int32_t kind, bool isSource);

    int32_t mEngineType;
    GTable<WorkingProfile> mWorkingProfiles;
    GDict<GCDeviceLinkKey, DeviceLink> mDeviceLinks;
    int32_t mRenderingIntent;
    int32_t mCMMMode;
    int32_t mOverrideSource;
    int32_t mOverrideTarget;
    bool mBlackPointCompensation;
};
