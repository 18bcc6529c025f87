#pragma once

#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

// The converters of the last few colour-managed conversions between the device and ICC-based
// families, for the colours that follow: such a converter depends on nothing but the two engine
// kinds, the two profiles, the device link, the intent and black-point compensation, so colours
// converted one by one need not make it again. The profiles are held, so that a key's profile
// cannot be freed and its address taken by another. Everything kept is dropped once the converter
// factories report an install or emptied caches.
class GOKeptConverters {
public:
    struct Key {
        int32_t mSourceKind = 0;
        int32_t mTargetKind = 0;
        GSharedObject<GCICCProfile> mSource;
        GSharedObject<GCICCProfile> mTarget;
        GSharedObject<GCICCProfile> mDeviceLink;
        int32_t mIntent = 0;
        bool mBlackPointCompensation = false;
    };

    // Whether conversions from and to these engine kinds are kept.
    static bool KeepsKinds(int32_t sourceKind, int32_t targetKind);
    // The process-wide set (never deleted: conversions may run until the very end).
    static GOKeptConverters& Instance();

    // The converter kept for the key, or null.
    GCConverter* Find(const Key& key);
    // Keeps the converter for the key, in place of the one kept longest.
    void Keep(const Key& key, const GSmartPtr<GCConverter>& converter);

private:
    static constexpr int32_t kSlots = 4;
    struct Slot {
        Key mKey;
        GSmartPtr<GCConverter> mConverter;
    };
    void DropIfStale();

    Slot mSlots[kSlots];
    int32_t mNext = 0;
    uint64_t mGeneration = 0;
};
