/*
 * Keeps a profile and its shown name in step: setting a profile takes over its description, and
 * setting a name drops the profile.
 */
#include "visitors/services/GOCMMProfileChoice.h"

#include "graphics/colour/GCICCProfile.h"

namespace {

// A null handle gives an empty name, not the "(Default)" of the default constructor.
GString DescriptionOf(const GOCMMProfileChoice::ProfileHandle& profile) {
    GString name;
    if (!profile.IsNull())
        profile->GetDescription(name);
    return name;
}

} // namespace

GOCMMProfileChoice::GOCMMProfileChoice() : mName("(Default)"), mIndex(-1), mFlag(0) {}

GOCMMProfileChoice::GOCMMProfileChoice(const ProfileHandle& profile)
    : mProfile(profile), mName(DescriptionOf(profile)), mIndex(-1), mFlag(0) {}

void GOCMMProfileChoice::SetProfile(const ProfileHandle& profile) {
    mProfile = profile;
    mName = DescriptionOf(profile);
}

void GOCMMProfileChoice::SetName(const GString& name) {
    mProfile = ProfileHandle();
    mName = name;
}

bool GOCMMProfileChoice::operator==(const GOCMMProfileChoice& other) const {
    if (mIndex != other.mIndex || mFlag != other.mFlag || mName != other.mName)
        return false;
    // Two choices without a profile match, one with and one without do not; past this test both
    // handles can be dereferenced.
    if (mProfile.IsNull() || other.mProfile.IsNull())
        return mProfile.IsNull() && other.mProfile.IsNull();
    return mProfile->IsSameProfile(*other.mProfile);
}
