#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

// What makes two ICC conversions share one engine link: either a device link, or a source and a
// destination profile, with the request's intent, black-point compensation and precision. Profiles
// compare by handle, not by content: two handles to equal bytes make two links, which is cheaper
// than comparing profiles on every lookup.
class GZCMColorWorldKey {
public:
    // With a device link the two profiles are not kept. Without one both are needed: a missing
    // one throws GCSimpleException kProfileUnreadable, as no link can be made without it.
    GZCMColorWorldKey(const GSharedObject<GCICCProfile>& source,
                      const GSharedObject<GCICCProfile>& destination,
                      const GSharedObject<GCICCProfile>& deviceLink, int32_t intent,
                      bool blackPointCompensation, bool fullPrecision = false);

    const GSharedObject<GCICCProfile>& GetSource() const { return mSource; }
    const GSharedObject<GCICCProfile>& GetDestination() const { return mDestination; }
    const GSharedObject<GCICCProfile>& GetDeviceLink() const { return mDeviceLink; }
    // The request's intent code (1 perceptual, 2 saturation, 3 relative, 4 absolute, other: the
    // profile's own).
    int32_t GetIntent() const { return mIntent; }
    bool GetBlackPointCompensation() const { return mBlackPointCompensation; }
    // Whether the engine link evaluates every colour (see ZCMBaseEngine).
    bool GetFullPrecision() const { return mFullPrecision; }

    uint32_t Hash() const;
    bool operator==(const GZCMColorWorldKey& other) const;

private:
    GSharedObject<GCICCProfile> mSource;
    GSharedObject<GCICCProfile> mDestination;
    GSharedObject<GCICCProfile> mDeviceLink;
    int32_t mIntent;
    bool mBlackPointCompensation;
    bool mFullPrecision;
};
