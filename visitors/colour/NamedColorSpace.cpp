/*
 * Holds one profile choice and writes it into a colour settings level. SetProfile and SetName keep
 * the profile and the name in step, and WriteEntry consults them in that order: a profile wins,
 * and without one the name selects the state. Role and kind are set separately and address the
 * entry to write.
 */
#include "visitors/colour/NamedColorSpace.h"

#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"

namespace {

// The colour kinds a settings level holds entries for.
bool NamedColorSpaceHasEntry(int32_t kind) {
    return kind == GCICCProfile::kKindGray || kind == GCICCProfile::kKindRGB ||
           kind == GCICCProfile::kKindCMYK || kind == GCICCProfile::kKindLab;
}

} // namespace

NamedColorSpace::NamedColorSpace() : mName(kDefaultName), mRole(kRoleUnset), mKind(0) {}

NamedColorSpace::NamedColorSpace(const ProfileHandle& profile) : mRole(kRoleUnset), mKind(0) {
    SetProfile(profile);
}

// A null profile leaves an empty name, not "(Default)", so a later write leaves the entry
// unchanged.
void NamedColorSpace::SetProfile(const ProfileHandle& profile) {
    mProfile = profile;
    mName = GString();
    if (!mProfile.IsNull())
        mProfile->GetDescription(mName);
}

void NamedColorSpace::SetName(const GString& name) {
    mName = name;
    mProfile = ProfileHandle();
}

bool NamedColorSpace::operator==(const NamedColorSpace& other) const {
    if (mRole != other.mRole || mKind != other.mKind || !(mName == other.mName))
        return false;
    // Settles the null cases first, so that both handles can be dereferenced below.
    if (mProfile.IsNull() || other.mProfile.IsNull())
        return mProfile.IsNull() && other.mProfile.IsNull();
    return mProfile->IsSameProfile(*other.mProfile);
}

void NamedColorSpace::WriteToLevel(GCColorManipulation& manipulation, bool general) const {
    // An unset role (-1) is not kRoleSource and therefore writes the target entry.
    WriteEntry(manipulation, mRole == kRoleSource, general);
}

void NamedColorSpace::WriteAsTarget(GCColorManipulation& manipulation, bool general) const {
    WriteEntry(manipulation, false, general);
}

void NamedColorSpace::WriteEntry(GCColorManipulation& manipulation, bool isSource,
                                 bool general) const {
    if (!NamedColorSpaceHasEntry(mKind))
        return;
    // Tested before the names, so a profile whose description happens to read "(None)" is still
    // written as a profile.
    if (!mProfile.IsNull()) {
        manipulation.SetWorkingProfile(mKind, mProfile, isSource, general);
        manipulation.SetWorkingProfileState(mKind, isSource, GCColorSettingsLayer::kProfile,
                                            general);
    } else if (mName == GString(kDefaultName)) {
        manipulation.SetWorkingProfileState(mKind, isSource, GCColorSettingsLayer::kNotSet,
                                            general);
    } else if (mName == GString(kNoneName)) {
        manipulation.SetWorkingProfileState(mKind, isSource, GCColorSettingsLayer::kNoProfile,
                                            general);
    }
}
