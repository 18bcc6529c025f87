#include "graphics/objectcolour/GOKeptConverters.h"

#include "graphics/colour/GCColorSpace.h"
#include "graphics/colour/GCConverterFactory.h"

namespace {

bool IsKeptFamily(int32_t kind) {
    switch (kind) {
    case kGCDeviceGray:
    case kGCDeviceRGB:
    case kGCDeviceCMYK:
    case kGCICCBasedGray:
    case kGCICCBasedRGB:
    case kGCICCBasedCMYK:
        return true;
    default:
        return false;
    }
}

bool SameKey(const GOKeptConverters::Key& a, const GOKeptConverters::Key& b) {
    return a.mSourceKind == b.mSourceKind && a.mTargetKind == b.mTargetKind &&
           a.mSource.Get() == b.mSource.Get() && a.mTarget.Get() == b.mTarget.Get() &&
           a.mDeviceLink.Get() == b.mDeviceLink.Get() && a.mIntent == b.mIntent &&
           a.mBlackPointCompensation == b.mBlackPointCompensation;
}

} // namespace

bool GOKeptConverters::KeepsKinds(int32_t sourceKind, int32_t targetKind) {
    // An ICC-based Lab target is reached by the same link as the device targets; a Lab source
    // into gray takes extra steps through the XYZ profile, so sources stay with the families.
    return IsKeptFamily(sourceKind) && (IsKeptFamily(targetKind) || targetKind == kGCICCBasedLab);
}

GOKeptConverters& GOKeptConverters::Instance() {
    static GOKeptConverters* const kept = new GOKeptConverters;
    return *kept;
}

void GOKeptConverters::DropIfStale() {
    const uint64_t generation = GCConverterFactory::GetCacheGeneration();
    if (generation == mGeneration)
        return;
    for (Slot& slot : mSlots)
        slot = Slot();
    mNext = 0;
    mGeneration = generation;
}

GCConverter* GOKeptConverters::Find(const Key& key) {
    DropIfStale();
    for (Slot& slot : mSlots) {
        if (!slot.mConverter.IsNull() && SameKey(slot.mKey, key))
            return slot.mConverter.Get();
    }
    return nullptr;
}

void GOKeptConverters::Keep(const Key& key, const GSmartPtr<GCConverter>& converter) {
    DropIfStale();
    if (converter.IsNull())
        return;
    Slot& slot = mSlots[mNext];
    slot.mKey = key;
    slot.mConverter = converter;
    mNext = (mNext + 1) % kSlots;
}
