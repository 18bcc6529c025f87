#include "visitors/colour/GOVChangeColorManagement.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/GOObjectRepository.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <memory>
#include <vector>

namespace {

const int32_t kChangeColorManagementName = 410600;
const int32_t kChangeColorManagementVersion = 8;
// The kinds the strategy never walks into: page contents and soft-mask contents.
const int32_t kChangeColorManagementPageContentKind = 6;
const int32_t kChangeColorManagementSoftMaskContentKind = 10;

// Stored tags.
enum : int32_t {
    kCMAllObjectsSameTag = 1,
    kCMSameAsSourceTag = 2,
    kCMImagesSameAsSourceTag = 3,
    kCMModeTag = 4,
    kCMImagesModeTag = 5,
    kCMIntentTag = 6,
    kCMImagesIntentTag = 7,
    kCMEngineTag = 8,
    kCMEngineAgainTag = 9,
    kCMOverrideFlagsTag = 10,
    kCMOverrideValuesTag = 14,
    kCMBlackPointTag = 18,
    kCMHasProfileTag = 1000,
    kCMChoiceNameTag = 2000,
};

// Per choice: the objects' key (the images' key adds "_Images"), role and colour kind.
struct ChangeColorManagementChoiceRow {
    const char* key;
    int32_t role;
    int32_t kind;
};

const ChangeColorManagementChoiceRow kChangeColorManagementChoices[] = {
    {"SourceDeviceGray", NamedColorSpace::kRoleSource, GCICCProfile::kKindGray},
    {"TargetDeviceGray", NamedColorSpace::kRoleTarget, GCICCProfile::kKindGray},
    {"SourceDeviceRGB", NamedColorSpace::kRoleSource, GCICCProfile::kKindRGB},
    {"TargetDeviceRGB", NamedColorSpace::kRoleTarget, GCICCProfile::kKindRGB},
    {"SourceDeviceCMYK", NamedColorSpace::kRoleSource, GCICCProfile::kKindCMYK},
    {"TargetDeviceCMYK", NamedColorSpace::kRoleTarget, GCICCProfile::kKindCMYK},
    {"SourceLab", NamedColorSpace::kRoleSource, GCICCProfile::kKindLab},
    {"TargetLab", NamedColorSpace::kRoleTarget, GCICCProfile::kKindLab},
};

// The component counts of the carriers' spaces come from the profiles; the square is the
// repository's usual colour carrier.
const GRectBase<double> kChangeColorManagementSquare(0, 0, 100, 100);

GBuffer ChangeColorManagementKey(const char* key, bool images) {
    GBuffer out(key);
    if (images)
        out += GBuffer("_Images");
    return out;
}

GSharedObject<GValueImp> ChangeColorManagementBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> ChangeColorManagementLong(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> ChangeColorManagementChoice(const NamedColorSpace& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<NamedColorSpace>(value));
}

// The carrier of a profile: the square filled with the default colour of an ICCBased space of
// the profile; null when no space can be made for it.
std::unique_ptr<GOPath> ChangeColorManagementCarrier(const NamedColorSpace::ProfileHandle& profile) {
    GAArray space;
    MakeICCSpaceFromProfile(space, profile, 0);
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!space.IsValid() || space.IsNull() || factory == nullptr)
        return nullptr;
    GOColorSpaceResource* resource = factory->GetColorSpaceResource(space, false);
    if (resource == nullptr)
        return nullptr;
    auto path = std::make_unique<GOPath>();
    auto square = std::make_unique<GOSubPath>();
    square->SetRect(kChangeColorManagementSquare);
    path->AddSubPath(square.release());
    path->SetPaintStroke(false);
    path->SetPaintFill(1);
    path->SetFillColor(GOColorSpec(resource));
    return path;
}

// The profile of a carrier's fill space; null for anything else.
NamedColorSpace::ProfileHandle ChangeColorManagementCarriedProfile(const GOContentObject* object) {
    NamedColorSpace::ProfileHandle profile;
    const auto* path = dynamic_cast<const GOPath*>(object);
    if (path == nullptr || !path->IsFilled())
        return profile;
    const GOColorSpaceResource* space = path->GetFillColor().GetColorSpace();
    if (space == nullptr || space->GetType() != GOColorSpaceResource::kICCBased)
        return profile;
    const GAObject& array = space->GetPDFObject();
    if (!array.IsValid() || array.GetType() != GAObjectImp::kArray)
        return profile;
    try {
        GetProfileForSpace(profile, GAArray(array));
    } catch (const GException&) {
        profile = NamedColorSpace::ProfileHandle();
    }
    if (!profile.IsNull() && !profile->IsValid())
        profile = NamedColorSpace::ProfileHandle();
    return profile;
}

} // namespace

GOVChangeColorManagement::GOVChangeColorManagement()
    : mAllObjectsSame(true),
      mEngineType(GCColorSettingsLayer::kEngineNotSet),
      mUseBlackPointCompensation(false),
      mLevelsBeforePage(-1) {
    for (ChoiceSet& set : mSets) {
        set.mCMMMode = GCColorSettingsLayer::kModeNotSet;
        set.mRenderingIntent = GCColorSettingsLayer::kIntentNotSet;
        set.mSameAsSource = false;
        set.mOverrideSource = GCColorSettingsLayer::kOverrideNotSet;
        set.mOverrideTarget = GCColorSettingsLayer::kOverrideNotSet;
    }
    SetID(kVisitorID);
    static_cast<GOProcessingStrategyDefault&>(GetProcessingStrategy())
        .RemoveKinds(GOObjectKindSet(kChangeColorManagementPageContentKind) |
                     GOObjectKindSet(kChangeColorManagementSoftMaskContentKind));
    PublishDefaults();
    SetFlags(0);
    GiveRolesAndKinds();
}

GOVChangeColorManagement::GOVChangeColorManagement(const GOVChangeColorManagement& other)
    : GOVSettings(other),
      mAllObjectsSame(other.mAllObjectsSame),
      mEngineType(other.mEngineType),
      mUseBlackPointCompensation(other.mUseBlackPointCompensation),
      mSets{other.mSets[0], other.mSets[1]},
      mLevelsBeforePage(-1) {}

GOVChangeColorManagement::~GOVChangeColorManagement() = default;

void GOVChangeColorManagement::GiveRolesAndKinds() {
    for (ChoiceSet& set : mSets)
        for (int32_t i = 0; i < kChoiceCount; ++i) {
            set.mChoices[i].SetRole(kChangeColorManagementChoices[i].role);
            set.mChoices[i].SetKind(kChangeColorManagementChoices[i].kind);
        }
}

GOVChangeColorManagement::ChoiceSet* GOVChangeColorManagement::ModeSet(int32_t set) {
    if (set == kSetObjects)
        return &mSets[0];
    if (set == kSetImages)
        return &mSets[1];
    return nullptr;
}

void GOVChangeColorManagement::SetModeForRole(int32_t mode, int32_t set) {
    if (ChoiceSet* target = ModeSet(set))
        target->mCMMMode = mode;
}

void GOVChangeColorManagement::SetRenderingIntent(int32_t intent, int32_t set) {
    if (ChoiceSet* target = ModeSet(set))
        target->mRenderingIntent = intent;
}

void GOVChangeColorManagement::SetOverrideSourceProfiles(int32_t value, int32_t set) {
    if (ChoiceSet* target = ModeSet(set))
        target->mOverrideSource = value;
}

void GOVChangeColorManagement::SetOverrideTargetProfiles(int32_t value, int32_t set) {
    if (ChoiceSet* target = ModeSet(set))
        target->mOverrideTarget = value;
}

void GOVChangeColorManagement::SetDeviceLinks(const GCDeviceLinkMapping& links, int32_t set) {
    if (ChoiceSet* target = ModeSet(set))
        target->mLinks = links;
}

void GOVChangeColorManagement::SetSameAsSource(bool flag, int32_t set) {
    if (ChoiceSet* target = ModeSet(set))
        target->mSameAsSource = flag;
}

void GOVChangeColorManagement::SetChoiceProfile(int32_t choice,
                                                const NamedColorSpace::ProfileHandle& profile,
                                                int32_t set) {
    if (set != kProfileSetObjects && set != kProfileSetImages)
        return;
    NamedColorSpace& target = mSets[set == kProfileSetObjects ? 0 : 1].mChoices[choice];
    target.SetRole(kChangeColorManagementChoices[choice].role);
    target.SetKind(kChangeColorManagementChoices[choice].kind);
    target.SetProfile(profile);
}

void GOVChangeColorManagement::SetSourceDeviceGray(const NamedColorSpace::ProfileHandle& profile,
                                                   int32_t set) {
    SetChoiceProfile(kSourceGray, profile, set);
}

void GOVChangeColorManagement::SetTargetDeviceGray(const NamedColorSpace::ProfileHandle& profile,
                                                   int32_t set) {
    SetChoiceProfile(kTargetGray, profile, set);
}

void GOVChangeColorManagement::SetSourceDeviceRGB(const NamedColorSpace::ProfileHandle& profile,
                                                  int32_t set) {
    SetChoiceProfile(kSourceRGB, profile, set);
}

void GOVChangeColorManagement::SetTargetDeviceRGB(const NamedColorSpace::ProfileHandle& profile,
                                                  int32_t set) {
    SetChoiceProfile(kTargetRGB, profile, set);
}

void GOVChangeColorManagement::SetSourceDeviceCMYK(const NamedColorSpace::ProfileHandle& profile,
                                                   int32_t set) {
    SetChoiceProfile(kSourceCMYK, profile, set);
}

void GOVChangeColorManagement::SetTargetDeviceCMYK(const NamedColorSpace::ProfileHandle& profile,
                                                   int32_t set) {
    SetChoiceProfile(kTargetCMYK, profile, set);
}

void GOVChangeColorManagement::SetSourceLab(const NamedColorSpace::ProfileHandle& profile,
                                            int32_t set) {
    SetChoiceProfile(kSourceLab, profile, set);
}

void GOVChangeColorManagement::SetTargetLab(const NamedColorSpace::ProfileHandle& profile,
                                            int32_t set) {
    SetChoiceProfile(kTargetLab, profile, set);
}

const NamedColorSpace& GOVChangeColorManagement::GetChoice(int32_t set, int32_t choice) const {
    const int32_t index = choice >= 0 && choice < kChoiceCount ? choice : 0;
    return SetOf(set).mChoices[index];
}

int32_t GOVChangeColorManagement::StoredVersion() const {
    if (mUseBlackPointCompensation)
        return 8;
    const bool overridesSet = mSets[0].mOverrideSource != 0 && mSets[0].mOverrideTarget != 0 &&
                              mSets[1].mOverrideSource != 0 && mSets[1].mOverrideTarget != 0;
    const bool noLinks =
        mSets[0].mLinks.GetCount() == 0 && (mAllObjectsSame || mSets[1].mLinks.GetCount() == 0);
    return overridesSet && noLinks ? 5 : 7;
}

GOVisitorBase* GOVChangeColorManagement::Clone() const {
    return new GOVChangeColorManagement(*this);
}

int32_t GOVChangeColorManagement::GetVersion() const {
    return kChangeColorManagementVersion;
}

void GOVChangeColorManagement::GetName(GString& out) const {
    LookupLocalizedString(kChangeColorManagementName, out);
}

void GOVChangeColorManagement::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeColorManagement::WriteSettings(const GOTaggedRecord& record) const {
    GOObjectRepository* repository = record.GetRepository();
    GBuffer entry;
    if (!record.ReadString(GOVisitorIdentity::kMaxID, entry) || entry.Length() == 0) {
        entry = GBuffer(int(GetID()));
        if (repository != nullptr)
            repository->MakeUniqueName(entry);
        record.WriteString(GOVisitorIdentity::kMaxID, entry, true);
    }
    std::vector<std::unique_ptr<GOPath>> carriers;
    auto writeChoices = [&](int32_t setIndex) {
        for (int32_t i = 0; i < kChoiceCount; ++i) {
            const NamedColorSpace& choice = mSets[setIndex].mChoices[i];
            const int32_t index = setIndex * kChoiceCount + i;
            std::unique_ptr<GOPath> carrier;
            if (choice.HasProfile())
                carrier = ChangeColorManagementCarrier(choice.GetProfile());
            record.WriteBool(kCMHasProfileTag + index, carrier != nullptr);
            record.WriteText(kCMChoiceNameTag + index, choice.GetName());
            if (carrier)
                carriers.push_back(std::move(carrier));
        }
    };
    writeChoices(0);
    record.WriteBool(kCMAllObjectsSameTag, mAllObjectsSame);
    record.WriteBool(kCMSameAsSourceTag, mSets[0].mSameAsSource);
    record.WriteBool(kCMImagesSameAsSourceTag, mSets[1].mSameAsSource);
    writeChoices(1);
    record.WriteLong(kCMModeTag, mSets[0].mCMMMode);
    record.WriteLong(kCMImagesModeTag, mSets[1].mCMMMode);
    record.WriteLong(kCMIntentTag, mSets[0].mRenderingIntent);
    record.WriteLong(kCMImagesIntentTag, mSets[1].mRenderingIntent);
    record.WriteLong(kCMEngineTag, mEngineType);
    record.WriteLong(kCMEngineAgainTag, mEngineType);
    const int32_t overrides[4] = {mSets[0].mOverrideSource, mSets[0].mOverrideTarget,
                                  mSets[1].mOverrideSource, mSets[1].mOverrideTarget};
    for (int32_t i = 0; i < 4; ++i)
        record.WriteBool(kCMOverrideFlagsTag + i, overrides[i] == 1);
    const int32_t version = StoredVersion();
    if (version >= 7)
        for (int32_t i = 0; i < 4; ++i)
            record.WriteLong(kCMOverrideValuesTag + i, overrides[i]);
    if (version == 8)
        record.WriteBool(kCMBlackPointTag, mUseBlackPointCompensation);
    if (repository != nullptr) {
        GTable<GOContentObject*> list;
        for (const std::unique_ptr<GOPath>& carrier : carriers)
            list.Append(carrier.get());
        repository->StoreObjectsWithTag(entry, list, GBuffer(kCarrierTag));
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVChangeColorManagement::ReadSettings(const GOTaggedRecord& record) {
    GBuffer entry;
    if (!record.Has(GOVisitorIdentity::kMaxID) ||
        !record.ReadString(GOVisitorIdentity::kMaxID, entry))
        return true;
    std::vector<std::unique_ptr<GOContentObject>> carriers;
    if (GOObjectRepository* repository = record.GetRepository())
        repository->LoadObjectsWithTag(entry, carriers);
    size_t nextCarrier = 0;
    auto readChoices = [&](int32_t setIndex) {
        for (int32_t i = 0; i < kChoiceCount; ++i) {
            NamedColorSpace& choice = mSets[setIndex].mChoices[i];
            const int32_t index = setIndex * kChoiceCount + i;
            GString name;
            if (record.ReadText(kCMChoiceNameTag + index, name))
                choice.SetName(name);
            bool hasProfile = false;
            // A record that marks more profiles than the entry holds gets none for the rest.
            if (record.ReadBool(kCMHasProfileTag + index, hasProfile) && hasProfile &&
                nextCarrier < carriers.size()) {
                const NamedColorSpace::ProfileHandle profile =
                    ChangeColorManagementCarriedProfile(carriers[nextCarrier++].get());
                if (!profile.IsNull())
                    choice.SetProfile(profile);
            }
            choice.SetRole(kChangeColorManagementChoices[i].role);
            choice.SetKind(kChangeColorManagementChoices[i].kind);
        }
    };
    readChoices(0);
    for (ChoiceSet& set : mSets) {
        set.mCMMMode = GCColorSettingsLayer::kModeNotSet;
        set.mRenderingIntent = 0;
        set.mSameAsSource = false;
        set.mOverrideSource = GCColorSettingsLayer::kOverrideNotSet;
        set.mOverrideTarget = GCColorSettingsLayer::kOverrideNotSet;
    }
    mEngineType = 1;
    mAllObjectsSame = true;
    mUseBlackPointCompensation = false;

    // The largest listed version up to this class's; 1 without a list. A version without steps
    // of its own, and a list of newer versions only, read as the newest.
    int32_t version = 1;
    if (record.Has(GOTaggedRecord::kTagVersions)) {
        version = -1;
        GTable<int32_t> versions;
        if (ReadVersionList(record, versions))
            for (int32_t i = 0; i < versions.GetCount(); ++i)
                if (versions[i] <= kChangeColorManagementVersion && versions[i] > version)
                    version = versions[i];
    }
    // A list of newer versions only reads as the newest known.
    if (version < 0)
        version = kChangeColorManagementVersion;
    // The step the reading starts from: a version without steps of its own starts from the
    // newest.
    const bool ownSteps = version == 1 || version == 2 || version == 3 || version == 4 ||
                          version == 5 || version == 7 || version == 8;
    const int32_t step = ownSteps ? version : 8;
    // Reads take a tag only when the record holds it.
    auto readLong = [&record](int32_t tag, int32_t& member) {
        int32_t value = 0;
        if (record.ReadLong(tag, value))
            member = value;
        return record.Has(tag);
    };
    auto readBool = [&record](int32_t tag, bool& member) {
        bool value = false;
        if (record.ReadBool(tag, value))
            member = value;
    };
    int32_t* const overrides[4] = {&mSets[0].mOverrideSource, &mSets[0].mOverrideTarget,
                                   &mSets[1].mOverrideSource, &mSets[1].mOverrideTarget};
    if (step >= 8)
        readBool(kCMBlackPointTag, mUseBlackPointCompensation);
    if (step >= 7)
        for (int32_t i = 0; i < 4; ++i)
            readLong(kCMOverrideValuesTag + i, *overrides[i]);
    if (step >= 5) {
        readLong(kCMEngineTag, mEngineType);
        if (version <= 6)
            for (int32_t i = 0; i < 4; ++i) {
                bool flag = false;
                if (record.ReadBool(kCMOverrideFlagsTag + i, flag))
                    *overrides[i] = flag ? 1 : 2;
            }
    }
    if (step >= 4) {
        readLong(kCMImagesModeTag, mSets[1].mCMMMode);
        readLong(kCMIntentTag, mSets[0].mRenderingIntent);
        readLong(kCMImagesIntentTag, mSets[1].mRenderingIntent);
    }
    if (step >= 3 && !readLong(kCMModeTag, mSets[0].mCMMMode))
        mSets[0].mCMMMode = -1;
    if (step >= 2) {
        readBool(kCMAllObjectsSameTag, mAllObjectsSame);
        readBool(kCMSameAsSourceTag, mSets[0].mSameAsSource);
        readBool(kCMImagesSameAsSourceTag, mSets[1].mSameAsSource);
        readChoices(1);
    }
    PublishValues();
    return true;
}

void GOVChangeColorManagement::PublishDefaults() {
    DeclareSetting(GBuffer("AllObjectsSame"), ChangeColorManagementBool(mAllObjectsSame));
    DeclareSetting(GBuffer("EngineType"), ChangeColorManagementLong(mEngineType));
    DeclareSetting(GBuffer("UseBlackPointCompensation"),
                   ChangeColorManagementBool(mUseBlackPointCompensation));
    for (int32_t s = 0; s < 2; ++s) {
        const ChoiceSet& set = mSets[s];
        const bool images = s == 1;
        DeclareSetting(ChangeColorManagementKey("CMMMode", images),
                       ChangeColorManagementLong(set.mCMMMode));
        DeclareSetting(ChangeColorManagementKey("RenderingIntent", images),
                       ChangeColorManagementLong(set.mRenderingIntent));
        for (int32_t i = 0; i < kChoiceCount; ++i)
            DeclareSetting(ChangeColorManagementKey(kChangeColorManagementChoices[i].key, images),
                           ChangeColorManagementChoice(set.mChoices[i]));
        DeclareSetting(ChangeColorManagementKey("SameAsSource", images),
                       ChangeColorManagementBool(set.mSameAsSource));
        DeclareSetting(ChangeColorManagementKey("OverrideSourceProfiles", images),
                       ChangeColorManagementLong(set.mOverrideSource));
        DeclareSetting(ChangeColorManagementKey("OverrideTargetProfiles", images),
                       ChangeColorManagementLong(set.mOverrideTarget));
    }
}

void GOVChangeColorManagement::PublishValues() {
    SetSetting(GBuffer("AllObjectsSame"), ChangeColorManagementBool(mAllObjectsSame));
    SetSetting(GBuffer("EngineType"), ChangeColorManagementLong(mEngineType));
    SetSetting(GBuffer("UseBlackPointCompensation"),
               ChangeColorManagementBool(mUseBlackPointCompensation));
    for (int32_t s = 0; s < 2; ++s) {
        const ChoiceSet& set = mSets[s];
        const bool images = s == 1;
        SetSetting(ChangeColorManagementKey("CMMMode", images),
                   ChangeColorManagementLong(set.mCMMMode));
        SetSetting(ChangeColorManagementKey("RenderingIntent", images),
                   ChangeColorManagementLong(set.mRenderingIntent));
        for (int32_t i = 0; i < kChoiceCount; ++i)
            SetSetting(ChangeColorManagementKey(kChangeColorManagementChoices[i].key, images),
                       ChangeColorManagementChoice(set.mChoices[i]));
        SetSetting(ChangeColorManagementKey("SameAsSource", images),
                   ChangeColorManagementBool(set.mSameAsSource));
        SetSetting(ChangeColorManagementKey("OverrideSourceProfiles", images),
                   ChangeColorManagementLong(set.mOverrideSource));
        SetSetting(ChangeColorManagementKey("OverrideTargetProfiles", images),
                   ChangeColorManagementLong(set.mOverrideTarget));
    }
}

void GOVChangeColorManagement::LoadSettings() {
    auto loadBool = [this](const GBuffer& key, bool& member) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            member = *value;
    };
    auto loadLong = [this](const GBuffer& key, int32_t& member) {
        if (const int32_t* value = GetValueAs<int32_t>(GetSetting(key).Get()))
            member = *value;
    };
    loadBool(GBuffer("AllObjectsSame"), mAllObjectsSame);
    loadLong(GBuffer("EngineType"), mEngineType);
    loadBool(GBuffer("UseBlackPointCompensation"), mUseBlackPointCompensation);
    for (int32_t s = 0; s < 2; ++s) {
        ChoiceSet& set = mSets[s];
        const bool images = s == 1;
        loadLong(ChangeColorManagementKey("CMMMode", images), set.mCMMMode);
        loadLong(ChangeColorManagementKey("RenderingIntent", images), set.mRenderingIntent);
        for (int32_t i = 0; i < kChoiceCount; ++i) {
            const GBuffer key = ChangeColorManagementKey(kChangeColorManagementChoices[i].key, images);
            if (const NamedColorSpace* value = GetValueAs<NamedColorSpace>(GetSetting(key).Get()))
                set.mChoices[i] = *value;
        }
        loadBool(ChangeColorManagementKey("SameAsSource", images), set.mSameAsSource);
        loadLong(ChangeColorManagementKey("OverrideSourceProfiles", images), set.mOverrideSource);
        loadLong(ChangeColorManagementKey("OverrideTargetProfiles", images), set.mOverrideTarget);
    }
}

void GOVChangeColorManagement::WriteSet(GCColorManipulation& manipulation, const ChoiceSet& set,
                                        bool general) const {
    manipulation.SetCMMMode(set.mCMMMode, general);
    if (general) {
        manipulation.SetLayerEngineType(mEngineType);
        manipulation.SetBlackPointCompensation(mUseBlackPointCompensation);
    }
    manipulation.SetRenderingIntent(set.mRenderingIntent, general);
    for (int32_t slot = set.mLinks.Next(0); slot >= 0; slot = set.mLinks.Next(slot + 1)) {
        if (set.mLinks.ProfileAt(slot).IsNull())
            continue;
        manipulation.SetDeviceLinkProfile(set.mLinks.KeyAt(slot), set.mLinks.ProfileAt(slot),
                                          general);
        manipulation.SetDeviceLinkState(set.mLinks.KeyAt(slot), GCColorSettingsLayer::kProfile,
                                        general);
    }
    for (int32_t i = kSourceGray; i < kChoiceCount; i += 2)
        set.mChoices[i].WriteToLevel(manipulation, general);
    manipulation.SetOverrideSource(set.mOverrideSource, general);
    if (set.mSameAsSource) {
        for (int32_t i = kSourceGray; i < kChoiceCount; i += 2)
            set.mChoices[i].WriteAsTarget(manipulation, general);
        manipulation.SetOverrideTarget(set.mOverrideSource, general);
    } else {
        for (int32_t i = kTargetGray; i < kChoiceCount; i += 2)
            set.mChoices[i].WriteToLevel(manipulation, general);
        manipulation.SetOverrideTarget(set.mOverrideTarget, general);
    }
}

void GOVChangeColorManagement::BeginPage(GOPage*) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (manipulation == nullptr)
        return;
    if (mLevelsBeforePage < 0)
        mLevelsBeforePage = manipulation->GetLayerCount();
    manipulation->PushLayer();
}

void GOVChangeColorManagement::VisitPage(GOPage*) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    // Only into the level this visitor pushed for the page: the levels below belong to others.
    if (manipulation == nullptr || mLevelsBeforePage < 0 ||
        manipulation->GetLayerCount() <= mLevelsBeforePage)
        return;
    WriteSet(*manipulation, mSets[0], true);
    WriteSet(*manipulation, mAllObjectsSame ? mSets[0] : mSets[1], false);
}

void GOVChangeColorManagement::FinishPage(GOPage*) {
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (manipulation != nullptr && mLevelsBeforePage >= 0)
        while (manipulation->GetLayerCount() > mLevelsBeforePage)
            manipulation->PopLayer();
    mLevelsBeforePage = -1;
}

void GOVChangeColorManagement::FinishRun() {
    FinishPage(nullptr);
    GOVSettings::FinishRun();
}

void CreateChangeColorManagement(GOVisitorRegistration&) {
    Register(new GOVChangeColorManagement());
}
