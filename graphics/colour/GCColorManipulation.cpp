/*
 * Keeps the colour settings in two parallel stacks of layers and answers most queries by walking
 * one stack from the top until a layer decides. Setters write to the top layer, PushLayer and
 * PopLayer change both stacks together, and the engine type and black-point flag are used on the
 * general stack alone. Changes also move a process-wide generation count, by which callers notice
 * that resolved answers are stale. Profiles come from GCICCProfileCache, which an idle-time client
 * fills file by file until a full listing of the ICC folder takes over. GCColorSettingsScope uses
 * the same stacks to switch colour management off for its lifetime.
 */
#include "graphics/colour/GCColorManipulation.h"

#include "core/files/GFileSystemIterator.h"
#include "core/localization/GIdleTimeClient.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfileCache.h"

namespace {

GCColorManipulation* sInstance = nullptr;
uint64_t sGCColorSettingsGeneration = 0;

void NoteGCColorSettingsChanged() {
    ++sGCColorSettingsGeneration;
}

using Layer = GCColorSettingsLayer;
using ProfileHandle = GCColorManipulation::ProfileHandle;

// GFileSystemIterator masks: files only, walking into sub-folders; hidden entries stay out.
constexpr int32_t kGCColorManipulationReportFiles = 1;
constexpr int32_t kWalkSubfolders = 2;

constexpr int32_t kDefaultEngineType = 1;

bool UsesXYZProfile(int32_t kind) {
    // CalGray and CalRGB convert through XYZ.
    return kind == 6 || kind == 7;
}

bool IsOrdinaryColorProfile(GCICCProfile& profile) {
    const uint32_t deviceClass = profile.GetDeviceClass();
    return deviceClass != GCICCProfile::kClassDeviceLink &&
           deviceClass != GCICCProfile::kClassNamedColor;
}

// The entry exists as a file under an absolute path (relative ones are refused, not guessed).
bool IsReadableProfileFile(const GPathName& path) {
    // Empty and relative paths are turned down before the file system is asked.
    return !path.IsEmpty() && !path.IsRelative() && path.IsFileNoThrow();
}

// Without a cache this hands out a newly made profile, not a null handle, because callers such as
// CollectProfiles and GetDefaultProfileName dereference the result without a null test.
ProfileHandle CachedProfile(const GPathName& path) {
    if (GCICCProfileCache* cache = GCICCProfileCache::Instance())
        return cache->GetProfile(path);
    return ProfileHandle(new GCICCProfile);
}

} // namespace

// Reads the ICC resource folder into the profile cache one file per idle call, so that the
// first profile list does not have to parse the whole folder at once.
class GCColorManipulation::ResourceFolderChecker : public GIdleTimeClient {
public:
    explicit ResourceFolderChecker(const GPathName& folder)
        : mIterator(folder, kGCColorManipulationReportFiles, kWalkSubfolders) {}
    ~ResourceFolderChecker() override = default;

    // Handles one directory entry per call and answers whether entries remain. An entry that is
    // not a readable file still uses up a call, and an empty folder answers false at the first
    // one.
    bool OnIdle() override {
        if (AtEnd())
            return false;
        const GPathName& path = mIterator.GetCurrent();
        // The cache keeps the profile; the handle goes at once.
        if (IsReadableProfileFile(path) && GCICCProfileCache::Instance())
            GCICCProfileCache::Instance()->GetProfile(path);
        mIterator.Next();
        return !AtEnd();
    }

private:
    bool AtEnd() const { return !mIterator.IsNotEqual(mEnd); }

    // The walk's position is kept between idle calls; mEnd is a default-made iterator that serves
    // as the end mark.
    GFileSystemIterator mIterator;
    const GFileSystemIterator mEnd;
};

GCColorManipulation* GCColorManipulation::Instance() {
    return sInstance;
}

void GCColorManipulation::SetInstance(GCColorManipulation* manipulation) {
    // Installing the current object again must do nothing: going on would delete it and keep a
    // pointer to the deleted object.
    if (manipulation == sInstance)
        return;
    delete sInstance;
    sInstance = manipulation;
    // The destructor of the former object has moved the count already, but with no former object
    // this is the step that reports the change.
    NoteGCColorSettingsChanged();
}

uint64_t GCColorManipulation::GetSettingsGeneration() {
    return sGCColorSettingsGeneration;
}

GCColorManipulation::GCColorManipulation() {
    const GPathName folder(kICCFolder);
    if (!folder.IsEmpty() && !folder.IsRelative() && folder.IsFolderNoThrow()) {
        mFolderChecker.reset(new ResourceFolderChecker(folder));
        // The idle list gets a plain pointer; mFolderChecker stays the owner and decides when the
        // reading ends.
        RegisterIdleTimeClient(mFolderChecker.get());
    }
}

// The tables hold plain pointers and own what they point to: PushLayer creates a layer, and
// PopLayer or this destructor deletes it.
GCColorManipulation::~GCColorManipulation() {
    NoteGCColorSettingsChanged();
    for (int32_t i = mGeneralLayers.GetCount() - 1; i >= 0; --i)
        delete mGeneralLayers[i];
    for (int32_t i = mImageLayers.GetCount() - 1; i >= 0; --i)
        delete mImageLayers[i];
    mFolderChecker.reset();
}

// Both stacks grow by one layer, so they stay equally deep and GetLayerCount can ask the general
// one alone. Setters called from now on write to the new layers and leave those below untouched.
void GCColorManipulation::PushLayer() {
    NoteGCColorSettingsChanged();
    mGeneralLayers.Append(new Layer);
    mImageLayers.Append(new Layer);
}

void GCColorManipulation::PopLayer() {
    NoteGCColorSettingsChanged();
    if (mGeneralLayers.GetCount() > 0) {
        delete mGeneralLayers[mGeneralLayers.GetCount() - 1];
        mGeneralLayers.RemoveLast();
    }
    if (mImageLayers.GetCount() > 0) {
        delete mImageLayers[mImageLayers.GetCount() - 1];
        mImageLayers.RemoveLast();
    }
    // The removed layer may have switched the converter factory. With engine 1 in the base layer
    // and engine 3 in the popped one, the walk now finds 1 and installs it again. With no layer
    // left there is nothing to resolve, so the factory stays as it is.
    if (mImageLayers.GetCount() > 0)
        SetEngineType(ResolveEngineType());
}

int32_t GCColorManipulation::GetLayerCount() const {
    return mGeneralLayers.GetCount();
}

const GTable<GCColorSettingsLayer*>& GCColorManipulation::StackFor(bool general) const {
    return general ? mGeneralLayers : mImageLayers;
}

// Null on an empty stack, which the setters test for. InitBaseLayer does not need the test, as it
// has just pushed a layer.
GCColorSettingsLayer* GCColorManipulation::TopLayer(bool general) {
    GTable<GCColorSettingsLayer*>& stack = general ? mGeneralLayers : mImageLayers;
    return stack.GetCount() > 0 ? stack[stack.GetCount() - 1] : nullptr;
}

void GCColorManipulation::SetCMMMode(int32_t mode, bool general) {
    // As in the other setters, the count moves even if no layer takes the value; the cost is that
    // callers resolve their answers once more than needed.
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general))
        layer->mCMMMode = mode;
}

void GCColorManipulation::SetRenderingIntent(int32_t intent, bool general) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general))
        layer->mRenderingIntent = intent;
}

void GCColorManipulation::SetOverrideSource(int32_t value, bool general) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general))
        layer->mOverrideSource = value;
}

void GCColorManipulation::SetOverrideTarget(int32_t value, bool general) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general))
        layer->mOverrideTarget = value;
}

// The profile alone has no effect: GetWorkingProfile returns it only when the entry's state is
// kProfile, which SetWorkingProfileState sets separately. A kind for which the layer has no entry
// is ignored.
void GCColorManipulation::SetWorkingProfile(int32_t kind, const ProfileHandle& profile,
                                            bool isSource, bool general) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general)) {
        if (Layer::WorkingProfile* entry = layer->FindWorkingProfile(kind, isSource))
            entry->mProfile = profile;
    }
}

void GCColorManipulation::SetWorkingProfileState(int32_t kind, bool isSource, int32_t state,
                                                 bool general) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general)) {
        if (Layer::WorkingProfile* entry = layer->FindWorkingProfile(kind, isSource))
            entry->mState = state;
    }
}

// Replacing the profile of an existing record keeps its state. A new record starts as kNotSet, so
// GetDeviceLinkProfile passes over it until SetDeviceLinkState gives it a state; that call creates
// no record, so the profile has to be set first.
void GCColorManipulation::SetDeviceLinkProfile(const GCDeviceLinkKey& key,
                                               const ProfileHandle& profile, bool general) {
    NoteGCColorSettingsChanged();
    Layer* layer = TopLayer(general);
    if (!layer)
        return;
    if (Layer::DeviceLink* record = layer->mDeviceLinks.Find(key))
        record->mProfile = profile;
    else
        layer->mDeviceLinks.Set(key, Layer::DeviceLink{Layer::kNotSet, profile});
}

void GCColorManipulation::SetDeviceLinkState(const GCDeviceLinkKey& key, int32_t state,
                                             bool general) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(general)) {
        if (Layer::DeviceLink* record = layer->mDeviceLinks.Find(key))
            record->mState = state;
    }
}

void GCColorManipulation::SetBlackPointCompensation(bool compensate) {
    NoteGCColorSettingsChanged();
    if (Layer* layer = TopLayer(true))
        layer->mBlackPointCompensation = compensate;
}

// The type is stored on the general stack alone, the one ResolveEngineType reads. Passing
// kEngineNotSet clears the layer's own choice but leaves the installed factory unchanged.
void GCColorManipulation::SetLayerEngineType(int32_t engineType) {
    NoteGCColorSettingsChanged();
    if (engineType != Layer::kEngineNotSet)
        SetEngineType(engineType);
    if (Layer* layer = TopLayer(true))
        layer->mEngineType = engineType;
}

bool GCColorManipulation::ResolveSettingFlag(int32_t objectClass) const {
    return ResolveSettingFlagFor(objectClass != kObjectClassImage);
}

// The nearest layer with an explicit mode decides; layers without one are passed over. With base
// on, middle off and top unset the answer is false at the middle layer. If the top is on, the walk
// stops there and the engine decides.
bool GCColorManipulation::ResolveSettingFlagFor(bool general) const {
    const GTable<Layer*>& stack = StackFor(general);
    for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
        const int32_t mode = stack[i]->mCMMMode;
        if (mode == Layer::kModeOff)
            return false;
        if (mode == Layer::kModeOn)
            break;
    }
    // Reached after an on switch and also when no layer has a mode, so an unset mode counts as on.
    // The engine comes from the general stack even for an image query.
    const int32_t engineType = ResolveEngineType();
    return engineType != Layer::kEngineNotSet && engineType != 0;
}

int32_t GCColorManipulation::ResolveEngineType() const {
    for (int32_t i = mGeneralLayers.GetCount() - 1; i >= 0; --i) {
        if (mGeneralLayers[i]->mEngineType != Layer::kEngineNotSet)
            return mGeneralLayers[i]->mEngineType;
    }
    return Layer::kEngineNotSet;
}

ProfileHandle GCColorManipulation::GetWorkingProfile(int32_t kind, bool isSource,
                                                     bool general) const {
    // These kinds are answered before any layer is looked at, so a layer with colour management
    // off does not turn the XYZ profile into a null handle.
    if (UsesXYZProfile(kind))
        return GetXYZProfile();
    const GTable<Layer*>& stack = StackFor(general);
    // In each layer the off switch is tested before the entry, so it hides profiles set in that
    // layer and below. A kNoProfile entry also ends the walk with a null handle, while an
    // undecided entry lets the next layer down answer. An on switch does not end this walk, unlike
    // the one in ResolveSettingFlagFor.
    for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
        Layer& layer = *stack[i];
        if (layer.mCMMMode == Layer::kModeOff)
            return ProfileHandle();
        const Layer::WorkingProfile* entry = layer.FindWorkingProfile(kind, isSource);
        if (!entry)
            return ProfileHandle();
        if (entry->mState == Layer::kProfile)
            return entry->mProfile;
        if (entry->mState == Layer::kNoProfile)
            return ProfileHandle();
    }
    return ProfileHandle();
}

ProfileHandle GCColorManipulation::GetWorkingProfileFor(int32_t kind, bool isSource,
                                                        int32_t objectClass) const {
    return GetWorkingProfile(kind, isSource, objectClass != kObjectClassImage);
}

ProfileHandle GCColorManipulation::GetDeviceLinkProfile(const GCDeviceLinkKey& key,
                                                        int32_t objectClass) const {
    // A pair whose source runs through XYZ has no device link, whatever the layers hold.
    if (UsesXYZProfile(key.GetSourceKind()))
        return ProfileHandle();
    const GTable<Layer*>& stack = StackFor(objectClass != kObjectClassImage);
    for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
        const Layer& layer = *stack[i];
        if (layer.mCMMMode == Layer::kModeOff)
            return ProfileHandle();
        // Most layers name no device link: the key's hash is not worth making for them.
        if (layer.mDeviceLinks.Count() == 0)
            continue;
        const Layer::DeviceLink* record = layer.mDeviceLinks.Find(key);
        // A layer without a record for this key has no opinion, so the search goes on below. A
        // missing entry in GetWorkingProfile, by contrast, ends that search.
        if (!record)
            continue;
        if (record->mState == Layer::kProfile)
            return record->mProfile;
        if (record->mState == Layer::kNoProfile)
            return ProfileHandle();
    }
    return ProfileHandle();
}

// The mode plays no part here: a layer that is off still supplies its intent, and the walk does
// not stop at it. The two override queries below work the same way.
int32_t GCColorManipulation::ResolveSettingValue(bool general) const {
    const GTable<Layer*>& stack = StackFor(general);
    for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
        if (stack[i]->mRenderingIntent != Layer::kIntentNotSet)
            return stack[i]->mRenderingIntent;
    }
    return 0;
}

int32_t GCColorManipulation::ResolveOverrideSource(bool general) const {
    const GTable<Layer*>& stack = StackFor(general);
    for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
        if (stack[i]->mOverrideSource != Layer::kOverrideNotSet)
            return stack[i]->mOverrideSource;
    }
    return Layer::kOverrideUseWorking;
}

int32_t GCColorManipulation::ResolveOverrideTarget(bool general) const {
    const GTable<Layer*>& stack = StackFor(general);
    for (int32_t i = stack.GetCount() - 1; i >= 0; --i) {
        if (stack[i]->mOverrideTarget != Layer::kOverrideNotSet)
            return stack[i]->mOverrideTarget;
    }
    return Layer::kOverrideUseWorking;
}

bool GCColorManipulation::ResolveBlackPointCompensation() const {
    // Index 0 is the base layer and is left out, so a lone base layer answers false. With engine 3
    // and the flag set at index 1 and no engine set at index 2, the walk skips 2 and returns true
    // from 1. If layer 2 is off, the answer is false before 1 is reached.
    for (int32_t i = mGeneralLayers.GetCount() - 1; i >= 1; --i) {
        const Layer& layer = *mGeneralLayers[i];
        if (layer.mCMMMode == Layer::kModeOff)
            return false;
        if (layer.mEngineType == 2 || layer.mEngineType == 3)
            return layer.mBlackPointCompensation;
    }
    return false;
}

ProfileHandle GCColorManipulation::GetXYZProfile() const {
    if (mXYZProfile.IsNull())
        throw GCSimpleException(GCException::kNoXYZProfile);
    return mXYZProfile;
}

void GCColorManipulation::SetXYZProfile(const ProfileHandle& profile) {
    NoteGCColorSettingsChanged();
    mXYZProfile = profile;
}

// Matches are appended and the caller's existing entries stay. Each call walks the folder again,
// but the profiles themselves are requested from the cache.
void GCColorManipulation::CollectProfiles(int32_t kind, GTable<ProfileHandle>& out,
                                          bool deviceLinksOnly) {
    // The folder is read in full now: reading it at idle time has nothing left to win.
    mFolderChecker.reset();
    const GPathName folder(kICCFolder);
    if (folder.IsEmpty())
        return;
    const GFileSystemIterator end;
    for (GFileSystemIterator it(folder, kGCColorManipulationReportFiles, kWalkSubfolders); it.IsNotEqual(end);
         it.Next()) {
        if (!IsReadableProfileFile(it.GetCurrent()))
            continue;
        ProfileHandle profile = CachedProfile(it.GetCurrent());
        // The kind is asked for only once the profile is known to have one, which leaves out files
        // that gave no usable profile.
        if (!profile->HasColorKind() || profile->GetColorKind() != kind)
            continue;
        const bool isLink = profile->GetDeviceClass() == GCICCProfile::kClassDeviceLink;
        // Named-colour profiles fail both tests, so they appear in neither list.
        if (deviceLinksOnly ? isLink : IsOrdinaryColorProfile(*profile))
            out.Append(profile);
    }
}

void GCColorManipulation::CollectDeviceLinks(int32_t kind, GTable<ProfileHandle>& out) {
    CollectProfiles(kind, out, true);
}

void GCColorManipulation::CollectColorProfiles(int32_t kind, GTable<ProfileHandle>& out) {
    CollectProfiles(kind, out, false);
}

// The default profile is inserted after the system profiles are collected, at index 0, so it also
// precedes anything the caller had in the table. It is not compared with the entries already
// there.
void GCColorManipulation::CollectAllColorProfiles(int32_t kind, GTable<ProfileHandle>& out) {
    CollectSystemColorProfiles(kind, out);
    ProfileHandle defaultProfile = GetDefaultProfile(kind);
    if (defaultProfile->HasColorKind() && IsOrdinaryColorProfile(*defaultProfile))
        out.InsertAt(0, defaultProfile);
}

GPathName GCColorManipulation::GetDefaultProfilePath(int32_t kind) {
    const char* file = nullptr;
    switch (kind) {
    case GCICCProfile::kKindGray:
        file = "Generic Ostrivo Gray.icm";
        break;
    case GCICCProfile::kKindRGB:
        file = "AdobeRGB1998.icc";
        break;
    case GCICCProfile::kKindCMYK:
        file = "WAN-IFRA/ISOcoated_v2_eci.icc";
        break;
    case GCICCProfile::kKindLab:
        file = "Generic Ostrivo Lab.icm";
        break;
    default:
        return GPathName();
    }
    const GPathName folder(kICCFolder);
    // Without a resource folder the answer is an empty path, not a bare file name, and
    // IsReadableProfileFile turns that down.
    if (folder.IsEmpty())
        return folder;
    return GPathName(folder, GPathName(file));
}

ProfileHandle GCColorManipulation::GetDefaultProfile(int32_t kind) const {
    return CachedProfile(GetDefaultProfilePath(kind));
}

void GCColorManipulation::GetDefaultProfileName(int32_t kind, GString& out) const {
    // Cleared first, so that a name from an earlier call does not survive when this kind has no
    // usable default.
    out.Clear();
    ProfileHandle profile = GetDefaultProfile(kind);
    if (profile->HasColorKind())
        out = profile->GetName();
}

// Calls the pure virtual SetEngineType, so it has to run from the derived class's constructor;
// during the base constructor no override is in place yet.
void GCColorManipulation::InitBaseLayer() {
    // The layer fields below are written directly and not through the setters, so the count is
    // moved here on their behalf.
    NoteGCColorSettingsChanged();
    PushLayer();
    for (const bool general : {true, false}) {
        Layer& layer = *TopLayer(general);
        layer.mCMMMode = Layer::kModeOn;
        layer.mRenderingIntent = 0;
        layer.mOverrideSource = Layer::kOverrideUseWorking;
        layer.mOverrideTarget = Layer::kOverrideUseWorking;
    }
    for (const int32_t kind : {GCICCProfile::kKindGray, GCICCProfile::kKindRGB,
                               GCICCProfile::kKindCMYK, GCICCProfile::kKindLab}) {
        const GPathName path = GetDefaultProfilePath(kind);
        // A kind whose default file is absent keeps the entries of the newly made layer, and the
        // other kinds are still set up.
        if (!IsReadableProfileFile(path))
            continue;
        const ProfileHandle profile = CachedProfile(path);
        // One profile handle serves four entries, source and target in both stacks, so four
        // available files fill 16 entries.
        for (const bool general : {true, false}) {
            for (const bool isSource : {true, false}) {
                Layer::WorkingProfile* entry =
                    TopLayer(general)->FindWorkingProfile(kind, isSource);
                entry->mProfile = profile;
                // Profile and state are set together, since the profile is ignored in any state
                // but kProfile.
                entry->mState = Layer::kProfile;
            }
        }
    }
    // The factory is installed and the type recorded in the layer as two steps; the record is what
    // PopLayer later resolves to when only the base layer remains.
    SetEngineType(kDefaultEngineType);
    TopLayer(true)->mEngineType = kDefaultEngineType;
}

// Switches both new top layers off, so ResolveSettingFlag answers false for general objects and
// images alike. The layers below keep their settings, which apply again after the pop. Without an
// installed object the scope does nothing.
GCColorSettingsScope::GCColorSettingsScope() : mManipulation(GCColorManipulation::Instance()) {
    if (!mManipulation)
        return;
    mManipulation->PushLayer();
    mManipulation->SetCMMMode(GCColorSettingsLayer::kModeOff, true);
    mManipulation->SetCMMMode(GCColorSettingsLayer::kModeOff, false);
}

// PopLayer removes whatever is on top, so scopes have to end in reverse order and layers pushed
// inside one must be popped before it ends. The pop also installs the engine type of the remaining
// layers again.
GCColorSettingsScope::~GCColorSettingsScope() {
    if (mManipulation)
        mManipulation->PopLayer();
}
