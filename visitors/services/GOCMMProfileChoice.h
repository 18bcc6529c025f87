#pragma once

#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"

#include <cstdint>

class GCICCProfile;

// One profile choice of the colour-management settings: a profile (or none) with the name the
// choice shows, and an index and a flag its owner keeps with it. A fresh choice shows
// "(Default)".
class GOCMMProfileChoice {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    GOCMMProfileChoice();
    // Named after the profile's description.
    explicit GOCMMProfileChoice(const ProfileHandle& profile);

    // Replaces profile and name (no profile: the empty name); index and flag stay.
    void SetProfile(const ProfileHandle& profile);
    // A name without a profile.
    void SetName(const GString& name);
    void SetIndex(int32_t index) { mIndex = index; }
    void SetFlag(int32_t flag) { mFlag = flag; }

    const ProfileHandle& GetProfile() const { return mProfile; }
    const GString& GetName() const { return mName; }
    int32_t GetIndex() const { return mIndex; }
    int32_t GetFlag() const { return mFlag; }

    // Index, name and flag equal, and both without a profile or with the same profile.
    bool operator==(const GOCMMProfileChoice& other) const;
    bool operator!=(const GOCMMProfileChoice& other) const { return !(*this == other); }

private:
    ProfileHandle mProfile;
    GString mName;
    int32_t mIndex;
    int32_t mFlag;
};
