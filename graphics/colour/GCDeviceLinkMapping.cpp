/*
 * Builds keys for pairs of device colour spaces and keeps a dictionary from each key to its
 * device-link profile. Source and target pass through one helper, so both follow the same rule.
 * Hash and operator== read the same four fields, so equal keys hash alike.
 */
#include "graphics/colour/GCDeviceLinkMapping.h"

namespace {

// Only device spaces are tied to a link; any other kind keys as 0 and without a description.
bool IsDeviceKind(int32_t kind) {
    return kind == GCICCProfile::kKindGray || kind == GCICCProfile::kKindRGB ||
           kind == GCICCProfile::kKindCMYK;
}

void SetSide(int32_t kind, GCICCProfile* profile, int32_t& outKind, GString& outDescription) {
    // Cleared first, so that a key set a second time does not keep the earlier description.
    outDescription.Clear();
    if (!IsDeviceKind(kind)) {
        outKind = 0;
        return;
    }
    outKind = kind;
    if (profile && profile->HasColorKind())
        profile->GetDescription(outDescription);
}

} // namespace

void GCDeviceLinkKey::SetSource(int32_t kind, GCICCProfile* profile) {
    SetSide(kind, profile, mSourceKind, mSourceDescription);
}

void GCDeviceLinkKey::SetTarget(int32_t kind, GCICCProfile* profile) {
    SetSide(kind, profile, mTargetKind, mTargetDescription);
}

bool GCDeviceLinkKey::operator==(const GCDeviceLinkKey& other) const {
    return mSourceKind == other.mSourceKind && mTargetKind == other.mTargetKind &&
           mSourceDescription == other.mSourceDescription &&
           mTargetDescription == other.mTargetDescription;
}

uint32_t GCDeviceLinkKey::Hash() const {
    // Equal descriptions cancel out in the XOR: RGB (3) to CMYK (4) with both empty gives 16 x 3 +
    // 4 = 52.
    return 16u * static_cast<uint32_t>(mSourceKind) + static_cast<uint32_t>(mTargetKind) +
           (mTargetDescription.Hash() ^ mSourceDescription.Hash());
}

void GCDeviceLinkMapping::SetLink(int32_t sourceKind, int32_t targetKind,
                                  const ProfileHandle& profile) {
    GCDeviceLinkKey key;
    // Null profiles leave both descriptions empty, so a key that carries a description does not
    // match this entry.
    key.SetSource(sourceKind, nullptr);
    key.SetTarget(targetKind, nullptr);
    Set(key, profile);
}

void GCDeviceLinkMapping::Set(const GCDeviceLinkKey& key, const ProfileHandle& profile) {
    mLinks.Set(key, profile);
}

int32_t GCDeviceLinkMapping::Find(const GCDeviceLinkKey& key) const {
    return mLinks.FindIndex(key);
}

void GCDeviceLinkMapping::Clear() {
    mLinks.RemoveAll();
}
