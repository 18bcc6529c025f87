#pragma once

#include "core/containers/GDict.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

// Names the pair of colours a device link is meant for: the source and target colour kinds
// (gray, RGB or CMYK; 0 for anything else) and, when the pair is tied to particular profiles,
// their descriptions. Two keys are equal when both kinds and both descriptions are.
class GCDeviceLinkKey {
public:
    GCDeviceLinkKey() : mSourceKind(0), mTargetKind(0) {}

    // The kind is kept only for gray, RGB and CMYK (else 0 and no description); the
    // description is that of a usable profile, empty without one.
    void SetSource(int32_t kind, GCICCProfile* profile);
    void SetTarget(int32_t kind, GCICCProfile* profile);

    int32_t GetSourceKind() const { return mSourceKind; }
    int32_t GetTargetKind() const { return mTargetKind; }
    const GString& GetSourceDescription() const { return mSourceDescription; }
    const GString& GetTargetDescription() const { return mTargetDescription; }

    bool operator==(const GCDeviceLinkKey& other) const;
    bool operator!=(const GCDeviceLinkKey& other) const { return !(*this == other); }
    // Stored keys of saved settings hash the same on every platform: 16 x source kind + target
    // kind + (target description hash XOR source description hash), modulo 2^32.
    uint32_t Hash() const;

private:
    int32_t mSourceKind;
    int32_t mTargetKind;
    GString mSourceDescription;
    GString mTargetDescription;
};

// Which device link to use for which pair of colours; the value of the device-link settings.
class GCDeviceLinkMapping {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    GCDeviceLinkMapping() : mLinks(5) {}

    // A key of the two kinds alone, without descriptions.
    void SetLink(int32_t sourceKind, int32_t targetKind, const ProfileHandle& profile);
    // Replaces the link of a present key, else adds the pair.
    void Set(const GCDeviceLinkKey& key, const ProfileHandle& profile);
    // The slot of the key, or -1.
    int32_t Find(const GCDeviceLinkKey& key) const;
    void Clear();

    // Slots in use run from Next(0) while >= 0, then Next(slot + 1).
    int32_t Next(int32_t slot) const { return mLinks.Next(slot); }
    const GCDeviceLinkKey& KeyAt(int32_t slot) const { return mLinks.KeyAt(slot); }
    const ProfileHandle& ProfileAt(int32_t slot) const { return mLinks.ValueAt(slot); }
    int32_t GetCount() const { return mLinks.Count(); }

private:
    GDict<GCDeviceLinkKey, ProfileHandle> mLinks;
};

// Device-link settings are held as values of this type.
QZV_VALUE_TYPE_CODE(1033, GCDeviceLinkMapping);
