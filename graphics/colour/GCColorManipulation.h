#pragma once

#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GAllocator.h"
#include "core/memory/GNonCopyable.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"

#include <cstdint>
#include <memory>

class GCDeviceLinkKey;
struct GCColorSettingsLayer;

// The process-wide colour-management state: whether colour management is on, which converter
// engine is in use, which ICC profile applies to a colour kind as source or target, which
// device link to a pair, and with which rendering intent and black-point compensation.
//
// The answers live in two stacks of settings layers, one for general objects and one for
// images, always pushed and popped together. Every query walks its stack from the top down, so
// the most recently pushed layer that says something wins. A stack is chosen either by a flag
// (true = general) or by an object class (3, images, chooses the image stack).
//
// The platform class supplies the installed engines, the system profiles and the converter
// factory of each engine type; its constructor builds the base layer with InitBaseLayer.
class GCColorManipulation : public GFastAllocatable, private GNonCopyable {
public:
    using ProfileHandle = GSharedObject<GCICCProfile>;

    static constexpr int32_t kObjectClassImage = 3;
    // The ICC resource folder's special-folder id.
    static constexpr int32_t kICCFolder = 23;
    static constexpr const char* kXYZProfileFileName = "Ostrivo XYZ Profile.icc";

    // Null outside the colour module's lifetime.
    static GCColorManipulation* Instance();
    // Deletes the object installed before and installs this one (or none).
    static void SetInstance(GCColorManipulation* manipulation);
    // Moves on whenever an answer of the queries below may change: a layer pushed or popped, a
    // field of a layer or the XYZ profile written, another object installed. A caller that keeps
    // what it resolved for later colours drops it once the count has moved on.
    static uint64_t GetSettingsGeneration();

    // --- What the platform supplies
    virtual void GetAvailableEngineTypes(GTable<int32_t>& out) = 0;
    virtual void CollectSystemColorProfiles(int32_t kind, GTable<ProfileHandle>& out) = 0;
    virtual void CollectSystemDeviceLinks(int32_t kind, GTable<ProfileHandle>& out) = 0;
    virtual ~GCColorManipulation();
    // Installs the converter factory of the engine type.
    virtual void SetEngineType(int32_t engineType) = 0;

    // --- The layer stacks
    void PushLayer();
    // Nothing on empty stacks. While layers remain, the engine type they resolve to is
    // installed again, so that the converter factory follows the remaining layers.
    void PopLayer();
    int32_t GetLayerCount() const;

    // Each writes one field of the top layer of the stack chosen by general; nothing when the
    // stacks are empty.
    void SetCMMMode(int32_t mode, bool general);
    void SetRenderingIntent(int32_t intent, bool general);
    void SetOverrideSource(int32_t value, bool general);
    void SetOverrideTarget(int32_t value, bool general);
    // The entry's state is left as it is.
    void SetWorkingProfile(int32_t kind, const ProfileHandle& profile, bool isSource, bool general);
    void SetWorkingProfileState(int32_t kind, bool isSource, int32_t state, bool general);
    // A record made here starts not set (state 0).
    void SetDeviceLinkProfile(const GCDeviceLinkKey& key, const ProfileHandle& profile,
                              bool general);
    // Nothing when the key has no record in the layer.
    void SetDeviceLinkState(const GCDeviceLinkKey& key, int32_t state, bool general);
    // On the general stack's top layer.
    void SetBlackPointCompensation(bool compensate);
    // Unless engineType is -1 the converter factory changes at once; then the general stack's
    // top layer keeps the type.
    void SetLayerEngineType(int32_t engineType);

    // --- Queries
    // Colour management is on: no off switch nearer the top than the nearest on switch, and
    // the effective engine is not engine 0, which converts without ICC profiles.
    bool ResolveSettingFlag(int32_t objectClass) const;
    bool ResolveSettingFlagFor(bool general) const;
    // The first engine type set on the general stack from the top; -1 when none is.
    int32_t ResolveEngineType() const;
    // CalGray and CalRGB (6, 7) run through XYZ and answer the XYZ profile, raising
    // GCSimpleException kNoXYZProfile without one. Other kinds walk the stack; a null handle
    // means no profile.
    ProfileHandle GetWorkingProfile(int32_t kind, bool isSource, bool general) const;
    ProfileHandle GetWorkingProfileFor(int32_t kind, bool isSource, int32_t objectClass) const;
    ProfileHandle GetDeviceLinkProfile(const GCDeviceLinkKey& key, int32_t objectClass) const;
    // The rendering intent; 0 when no layer sets one.
    int32_t ResolveSettingValue(bool general) const;
    // The first value set; 2 (use the working profile) when no layer sets one.
    int32_t ResolveOverrideSource(bool general) const;
    int32_t ResolveOverrideTarget(bool general) const;
    // Only the layers above the base count, and only one that selects engine 2 or 3 gives its
    // flag: compensation is set together with the engine that honours it.
    bool ResolveBlackPointCompensation() const;
    // Raises GCSimpleException kNoXYZProfile when none is set.
    ProfileHandle GetXYZProfile() const;
    void SetXYZProfile(const ProfileHandle& profile);

    // --- Profiles of the folders
    // Appends the usable profiles of the ICC resource folder (sub-folders too, hidden entries
    // left out) of the colour kind, in folder order: device links only, or else neither device
    // links nor named-colour profiles. The background reading of the folder ends here.
    void CollectProfiles(int32_t kind, GTable<ProfileHandle>& out, bool deviceLinksOnly);
    void CollectDeviceLinks(int32_t kind, GTable<ProfileHandle>& out);
    void CollectColorProfiles(int32_t kind, GTable<ProfileHandle>& out);
    // The system profiles of the kind, with the default profile of the kind first when it is
    // usable and an ordinary colour profile.
    void CollectAllColorProfiles(int32_t kind, GTable<ProfileHandle>& out);
    // The cache's profile of the kind's default file; for a kind without one, the profile of
    // the empty path (not valid).
    ProfileHandle GetDefaultProfile(int32_t kind) const;
    // The default profile's name when it is usable, else empty.
    void GetDefaultProfileName(int32_t kind, GString& out) const;
    // The default file of the kind in the ICC resource folder; empty for a kind without one.
    static GPathName GetDefaultProfilePath(int32_t kind);

    // Whether the ICC resource folder is still being read at idle time.
    bool IsFolderCheckerAlive() const { return mFolderChecker != nullptr; }

protected:
    // Both stacks empty, no XYZ profile; starts reading the ICC resource folder at idle time
    // when it exists.
    GCColorManipulation();
    // The built-in defaults: colour management on, intent 0, working profiles preferred, the
    // default profile files that exist, engine type 1. Run once by the platform constructor.
    void InitBaseLayer();

private:
    class ResourceFolderChecker;

    const GTable<GCColorSettingsLayer*>& StackFor(bool general) const;
    GCColorSettingsLayer* TopLayer(bool general);

    GTable<GCColorSettingsLayer*> mGeneralLayers;
    GTable<GCColorSettingsLayer*> mImageLayers;
    ProfileHandle mXYZProfile;
    std::unique_ptr<ResourceFolderChecker> mFolderChecker;
};

// Runs one operation without colour management, whatever the current layers say.
class GCColorSettingsScope : private GNonCopyable {
public:
    GCColorSettingsScope();
    ~GCColorSettingsScope();

private:
    // The object the layer was pushed on, popped from the same one.
    GCColorManipulation* mManipulation;
};
