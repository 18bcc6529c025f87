/*
 * Builds a settings layer in which nothing is decided yet and finds its working-profile entries by
 * colour kind and direction.
 */
#include "graphics/colour/GCColorSettingsLayer.h"

GCColorSettingsLayer::GCColorSettingsLayer()
    : mEngineType(kEngineNotSet), mDeviceLinks(5), mRenderingIntent(kIntentNotSet),
      mCMMMode(kModeNotSet), mOverrideSource(kOverrideNotSet), mOverrideTarget(kOverrideNotSet),
      mBlackPointCompensation(false) {
    for (const int32_t kind : {GCICCProfile::kKindGray, GCICCProfile::kKindRGB,
                               GCICCProfile::kKindCMYK, GCICCProfile::kKindLab}) {
        mWorkingProfiles.Append(WorkingProfile{true, kind, kNotSet, ProfileHandle()});
        mWorkingProfiles.Append(WorkingProfile{false, kind, kNotSet, ProfileHandle()});
    }
}

GCColorSettingsLayer::WorkingProfile* GCColorSettingsLayer::FindWorkingProfile(int32_t kind,
                                                                               bool isSource) {
    // The search runs from the end, so of two entries with the same kind and direction the one
    // appended last answers. The result points into the table, so a write through it changes the
    // layer.
    for (int32_t i = mWorkingProfiles.GetCount() - 1; i >= 0; --i) {
        WorkingProfile& entry = mWorkingProfiles[i];
        if (entry.mIsSource == isSource && entry.mKind == kind)
            return &entry;
    }
    return nullptr;
}
