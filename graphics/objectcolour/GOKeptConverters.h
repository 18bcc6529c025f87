#pragma once

#include "core/memory/GSharedObject.h"
#include "core/memory/GSmartPtr.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/objectcolour/GOEngineConversion.h"

#include <cstdint>

class GCColorSpace;
class GFunction;
template <typename T>
class GTable;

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
        bool mFullPrecision = false;
    };

    // A colour-managed conversion as a request would carry it: the profiles of a side in the
    // engine's XYZ space are the settings' XYZ profile, not given here.
    struct Conversion {
        int32_t mObjectType = 1;
        const GCColorSpace* mSource = nullptr;
        const GCColorSpace* mTarget = nullptr;
        GSharedObject<GCICCProfile> mSourceProfile;
        GSharedObject<GCICCProfile> mTargetProfile;
        GSharedObject<GCICCProfile> mDeviceLink;
        int32_t mIntent = 0;
        bool mBlackPointCompensation = false;
        // For colours written into documents (see GCConversionRequest::SetFullPrecision).
        bool mFullPrecision = false;
        const GTable<GFunction*>* mTransfer = nullptr;
        GFunction* mUndercolorRemoval = nullptr;
        GFunction* mBlackGeneration = nullptr;
    };

    // Whether conversions from and to these engine kinds are kept.
    static bool KeepsKinds(int32_t sourceKind, int32_t targetKind);
    // Runs the components through the converter kept for the conversion, made from a request
    // the first time, as ConvertRequestICC runs a request: a converter without effect passes
    // components of the target's count unchanged; without a converter out is empty. The
    // engine's exceptions pass to the caller. The kinds must be ones KeepsKinds accepts.
    static GOEngineConversionResult Run(GTable<double>& out, const GTable<double>& components,
                                        const Conversion& conversion);
    // The converter Run takes for the conversion, made and kept the first time from a request
    // of the components; null when the engine makes none. For callers that convert many colours
    // of one conversion themselves.
    static GSmartPtr<GCConverter> Obtain(const Conversion& conversion,
                                         const GTable<double>& components);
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
    const GSmartPtr<GCConverter>* FindHeld(const Key& key);

    Slot mSlots[kSlots];
    int32_t mNext = 0;
    uint64_t mGeneration = 0;
};
