#pragma once

#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>

class GCColorManipulation;

// One profile choice of the colour-management settings: a profile, or one of the two names
// that stand for no profile ("(Default)" asks the level below, "(None)" forbids a profile), or
// the name of a profile that is not available. The role and colour kind say which entry of a
// settings level the choice writes.
class NamedColorSpace {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    static constexpr const char* kDefaultName = "(Default)";
    static constexpr const char* kNoneName = "(None)";
    enum : int32_t { kRoleUnset = -1, kRoleTarget = 0, kRoleSource = 1 };

    // No profile, "(Default)", role -1, kind 0.
    NamedColorSpace();
    // The profile with its description as name, role -1, kind 0.
    explicit NamedColorSpace(const ProfileHandle& profile);

    // The name becomes the profile's description (empty without a profile).
    void SetProfile(const ProfileHandle& profile);
    // Drops the profile.
    void SetName(const GString& name);
    ProfileHandle GetProfile() const { return mProfile; }
    bool HasProfile() const { return !mProfile.IsNull(); }
    const GString& GetName() const { return mName; }
    void SetRole(int32_t role) { mRole = role; }
    int32_t GetRole() const { return mRole; }
    void SetKind(int32_t kind) { mKind = kind; }
    int32_t GetKind() const { return mKind; }

    // Role, name and kind equal, and both without a profile or the same profile.
    bool operator==(const NamedColorSpace& other) const;
    bool operator!=(const NamedColorSpace& other) const { return !(*this == other); }

    // Writes the choice into the entry of its kind and role on the top level of the stack
    // (general: the objects' stack): a profile gives state 1, "(Default)" state 0, "(None)"
    // state 2, any other name leaves the entry as it is. A kind without an entry writes
    // nothing.
    void WriteToLevel(GCColorManipulation& manipulation, bool general) const;
    // The same with the target role forced.
    void WriteAsTarget(GCColorManipulation& manipulation, bool general) const;

private:
    void WriteEntry(GCColorManipulation& manipulation, bool isSource, bool general) const;

    ProfileHandle mProfile;
    GString mName;
    int32_t mRole;
    int32_t mKind;
};

QZV_VALUE_TYPE_CODE(1028, NamedColorSpace);
