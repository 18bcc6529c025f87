/*
 * Builds, hashes and compares the keys under which engine links are shared. A key holds either a
 * device link or a complete pair of profiles, and both Hash and operator== depend on which it is.
 */
#include "graphics/colour/cmm/GZCMColorWorldKey.h"

#include "graphics/colour/GCConverter.h"

GZCMColorWorldKey::GZCMColorWorldKey(const GSharedObject<GCICCProfile>& source,
                                     const GSharedObject<GCICCProfile>& destination,
                                     const GSharedObject<GCICCProfile>& deviceLink, int32_t intent,
                                     bool blackPointCompensation, bool fullPrecision)
    : mDeviceLink(deviceLink), mIntent(intent), mBlackPointCompensation(blackPointCompensation),
      mFullPrecision(fullPrecision) {
    // Leaves mSource and mDestination null even when profiles were given, so users of a key must
    // test the device link before touching them.
    if (!mDeviceLink.IsNull())
        return;
    if (source.IsNull() || destination.IsNull())
        throw GCSimpleException(GCException::kProfileUnreadable);
    mSource = source;
    mDestination = destination;
}

uint32_t GZCMColorWorldKey::Hash() const {
    // Exclusive or gives a pair and its reverse the same hash; operator== tells them apart.
    const uint32_t profiles = !mDeviceLink.IsNull()
                                  ? mDeviceLink->GetHeaderHash()
                                  : mSource->GetHeaderHash() ^ mDestination->GetHeaderHash();
    // Multiplying by 16 leaves the low bits to the flags: intent 3 with black-point compensation
    // alone adds 48 + 1 = 49.
    return uint32_t(mIntent) * 16u + (mBlackPointCompensation ? 1u : 0u) +
           (mFullPrecision ? 2u : 0u) + profiles;
}

bool GZCMColorWorldKey::operator==(const GZCMColorWorldKey& other) const {
    if (mIntent != other.mIntent || mBlackPointCompensation != other.mBlackPointCompensation ||
        mFullPrecision != other.mFullPrecision)
        return false;
    // If just one key has a device link, the handles differ and the keys are unequal.
    if (!mDeviceLink.IsNull() || !other.mDeviceLink.IsNull())
        return mDeviceLink == other.mDeviceLink;
    return mSource == other.mSource && mDestination == other.mDestination;
}
