/*
 * Sets, replaces or removes the default CMYK, RGB and Gray spaces of each page and form it is
 * given, and rewrites the content so that its colours stay bound to the right space. ChangePage
 * and ChangeForm both go through ChangeContainer, which gathers the spaces in use, picks one
 * action code per kind and then runs up to two passes over the content before it touches the
 * container's own entries. The array mSpaces, indexed by kind, is what the settings methods fill
 * and ChangeContainer reads. PrepareRun must come before the first container, because it lets the
 * wanted spaces be copied into the document again.
 */
#include "visitors/colour/GOVChangeDefaultColors.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/localization/GProgressSection.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOUniformColorSpace.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOContainer.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOReplaceWithDefaultCS.h"
#include "model/resources/GOReplaceWithDeviceCS.h"
#include "model/resources/GOResourceManager.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/colour/GOUniformColorSpaceValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOColorInfoReport.h"
#include "visitors/services/GOColorInfoReportIterator.h"
#include "visitors/services/GOVGatherColorInfo.h"

namespace {

const int32_t kChangeDefaultColorsName = 492850;
const int32_t kChangeDefaultColorsChanged = 4308509;
const int32_t kChangeDefaultColorsRemoved = 4310010;
const uint32_t kChangeDefaultColorsFlags = 4096;
const int32_t kChangeDefaultColorsModifies = 4;
const int32_t kChangeDefaultColorsContainerKind = 4;
const int32_t kChangeDefaultColorsOnlyIfAbsentTag = 1;
// Both this table and the one of device types below are indexed by kind, so their order has to
// match kCMYK = 0, kRGB = 1, kGray = 2.
const char* const kChangeDefaultColorsKeys[3] = {"CMYKTag", "RGBTag", "GrayTag"};
const GOColorSpaceResource::ColorSpaceType kChangeDefaultColorsDevices[3] = {
    GOColorSpaceResource::kDeviceCMYK, GOColorSpaceResource::kDeviceRGB,
    GOColorSpaceResource::kDeviceGray};

// Ends the report's iteration however the loop over it ends.
struct ChangeDefaultColorsIteration {
    GOColorInfoReport& report;
    ~ChangeDefaultColorsIteration() { report.EndIteration(); }
};

// The profile of an ICCBased space; null for others and when it cannot be read.
GSharedObject<GCICCProfile> ChangeDefaultColorsProfile(const GOColorSpaceResource& space) {
    GSharedObject<GCICCProfile> profile;
    const GAObject& array = space.GetPDFObject();
    if (space.GetType() != GOColorSpaceResource::kICCBased || !array.IsValid() ||
        array.GetType() != GAObjectImp::kArray)
        return profile;
    // A profile that throws while being read counts as no profile, so the two spaces compare as
    // different and the run goes on.
    try {
        GetProfileForSpace(profile, GAArray(array));
    } catch (const GException&) {
        profile = GSharedObject<GCICCProfile>();
    }
    return profile;
}

// The same space, an equivalent one, or for ICCBased spaces one of the same profile data.
bool ChangeDefaultColorsSame(GOColorSpaceResource* a, GOColorSpaceResource* b) {
    // A missing space equals nothing, not even another missing one. Without this a kind that has
    // no default could be marked as used by the comparison in ChangeContainer.
    if (a == nullptr || b == nullptr)
        return false;
    if (a == b || a->IsEquivalent(*b))
        return true;
    // The profiles are read only after the cheaper tests have failed. Two separate ICCBased spaces
    // with the same profile data still count as one.
    const GSharedObject<GCICCProfile> first = ChangeDefaultColorsProfile(*a);
    const GSharedObject<GCICCProfile> second = ChangeDefaultColorsProfile(*b);
    return !first.IsNull() && !second.IsNull() && first->IsValid() && second->IsValid() &&
           first->IsSameProfile(*second);
}

// The space a gathered space counts as: an Indexed space's base, then a Separation's or
// DeviceN's alternate; null when it cannot be read.
GSharedObject<GOColorSpaceResource> ChangeDefaultColorsCountedSpace(GOColorSpaceResource& space) {
    GSharedObject<GOColorSpaceResource> counted(&space);
    try {
        // Indexed is unwrapped first because its base may itself be a Separation or DeviceN. An
        // Indexed space over a Separation with a DeviceCMYK alternate therefore counts as
        // DeviceCMYK.
        if (counted->GetType() == GOColorSpaceResource::kIndexed) {
            GOColorSpaceResource* base = counted->GetBaseSpace();
            if (base == nullptr)
                return GSharedObject<GOColorSpaceResource>();
            counted = GSharedObject<GOColorSpaceResource>(base);
        }
        const int32_t type = counted->GetType();
        if (type == GOColorSpaceResource::kSeparation || type == GOColorSpaceResource::kDeviceN) {
            const auto* special = dynamic_cast<const GOSpecialColorSpace*>(counted.Get());
            if (special == nullptr)
                return GSharedObject<GOColorSpaceResource>();
            counted = special->GetAlternateSpace();
        }
    } catch (const GException&) {
        return GSharedObject<GOColorSpaceResource>();
    }
    return counted;
}

// The numbers are those of the kinds in the class, whose enumerators are private and out of reach
// here; every value but 0 and 1 means Gray.
GOColorSpaceResource* ChangeDefaultColorsCurrent(GOContainer& container, int32_t kind) {
    switch (kind) {
    case 0:
        return container.GetDefaultCMYK();
    case 1:
        return container.GetDefaultRGB();
    default:
        return container.GetDefaultGray();
    }
}

// ChangeContainer passes a null space for a default that is to go.
void ChangeDefaultColorsSet(GOContainer& container, int32_t kind, GOColorSpaceResource* space) {
    switch (kind) {
    case 0:
        container.SetDefaultCMYK(space);
        break;
    case 1:
        container.SetDefaultRGB(space);
        break;
    default:
        container.SetDefaultGray(space);
        break;
    }
}

GSharedObject<GValueImp> ChangeDefaultColorsSpaceValue(const GOVChangeDefaultColors::Space& space) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOVChangeDefaultColors::Space>(space));
}

} // namespace

// The parameters run gray, RGB, CMYK but the array runs CMYK, RGB, gray. All three have the same
// type, so the compiler will not notice a mix-up.
GOVChangeDefaultColors::GOVChangeDefaultColors(const Space& gray, const Space& rgb,
                                               const Space& cmyk)
    : mSpaces{cmyk, rgb, gray}, mOnlyIfAbsent(false), mSpacesToBring(true) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(kChangeDefaultColorsContainerKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kChangeDefaultColorsFlags);
}

GOVChangeDefaultColors::GOVChangeDefaultColors(const GOVChangeDefaultColors& other)
    : GOVDefaultChange(other),
      mSpaces{other.mSpaces[0], other.mSpaces[1], other.mSpaces[2]},
      mOnlyIfAbsent(other.mOnlyIfAbsent),
      mSpacesToBring(other.mSpacesToBring) {}

GOVChangeDefaultColors::~GOVChangeDefaultColors() = default;

GOVisitorBase* GOVChangeDefaultColors::Clone() const {
    return new GOVChangeDefaultColors(*this);
}

int32_t GOVChangeDefaultColors::ModificationFlags() const {
    return kChangeDefaultColorsModifies;
}

void GOVChangeDefaultColors::GetName(GString& out) const {
    LookupLocalizedString(kChangeDefaultColorsName, out);
}

void GOVChangeDefaultColors::GetDescription(GString& out) const {
    GetName(out);
}

// The reader starts from the same tag and takes the kinds in the same order, so neither may change
// here without the other, or a stored gray would come back as another kind.
void GOVChangeDefaultColors::WriteSettings(const GOTaggedRecord& record) const {
    int32_t tag = GOVisitorIdentity::kMaxID;
    const GBuffer baseKey{int(GetID())};
    // Gray, CMYK, RGB, as the record has always kept them.
    for (int32_t kind : {kGray, kCMYK, kRGB}) {
        // A kind without a space is written as an empty colour, so a record holds three entries
        // whatever is set.
        GOColorSpec color;
        if (!mSpaces[kind].IsNull())
            color = GOColorSpec(mSpaces[kind].Get());
        record.WriteColorSetting(record.GetRepository(), tag, baseKey, color);
    }
    record.WriteBool(kChangeDefaultColorsOnlyIfAbsentTag, mOnlyIfAbsent);
}

bool GOVChangeDefaultColors::ReadSettings(const GOTaggedRecord& record) {
    int32_t tag = GOVisitorIdentity::kMaxID;
    for (int32_t kind : {kGray, kCMYK, kRGB}) {
        GOColorSpec color;
        bool found = false;
        // Without a repository no colour can be looked up, and the three spaces keep the values
        // they had.
        if (record.GetRepository() == nullptr)
            continue;
        record.ReadColorSetting(record.GetRepository(), tag, color, found);
        auto* space = dynamic_cast<GOUniformColorSpace*>(color.GetColorSpace());
        // An entry that is missing, or whose space is not a GOUniformColorSpace, clears the kind
        // instead of leaving an older space in place.
        mSpaces[kind] = found && space != nullptr ? Space(space) : Space();
    }
    bool flag = false;
    // A record without the flag reads as false.
    mOnlyIfAbsent = record.ReadBool(kChangeDefaultColorsOnlyIfAbsentTag, flag) && flag;
    // The published settings have to follow the members, or a later LoadSettings would bring the
    // old values back.
    PublishValues();
    return true;
}

void GOVChangeDefaultColors::PublishDefaults() {
    for (int32_t kind = 0; kind < 3; ++kind)
        DeclareSetting(GBuffer(kChangeDefaultColorsKeys[kind]),
                       ChangeDefaultColorsSpaceValue(mSpaces[kind]));
    DeclareSetting(GBuffer("OnlyIfAbsent"),
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOnlyIfAbsent)));
}

void GOVChangeDefaultColors::PublishValues() {
    for (int32_t kind = 0; kind < 3; ++kind)
        SetSetting(GBuffer(kChangeDefaultColorsKeys[kind]),
                   ChangeDefaultColorsSpaceValue(mSpaces[kind]));
    SetSetting(GBuffer("OnlyIfAbsent"),
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOnlyIfAbsent)));
}

void GOVChangeDefaultColors::LoadSettings() {
    // A setting that is absent or holds another type gives null here and leaves its member alone.
    for (int32_t kind = 0; kind < 3; ++kind)
        if (const Space* space =
                GetValueAs<Space>(GetSetting(GBuffer(kChangeDefaultColorsKeys[kind])).Get()))
            mSpaces[kind] = *space;
    if (const bool* flag = GetValueAs<bool>(GetSetting(GBuffer("OnlyIfAbsent")).Get()))
        mOnlyIfAbsent = *flag;
}

void GOVChangeDefaultColors::ConfigurationCreated() {
    // One wanted space is enough for the "changed" message; the "removed" one is chosen only when
    // all three are empty and the change can do nothing but take defaults away.
    const bool anySet = !mSpaces[0].IsNull() || !mSpaces[1].IsNull() || !mSpaces[2].IsNull();
    SetMessage(anySet ? kChangeDefaultColorsChanged : kChangeDefaultColorsRemoved);
}

void GOVChangeDefaultColors::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // The next run may work on another document, so the copying has to be allowed again.
    mSpacesToBring = true;
}

void GOVChangeDefaultColors::BringSpacesInto(const GADoc& doc) {
    if (!mSpacesToBring)
        return;
    // Cleared before the work, so the spaces are looked at once per run however many pages and
    // forms follow.
    mSpacesToBring = false;
    GOCloneStrategyMergeRes strategy(doc);
    for (Space& space : mSpaces) {
        // A space that already belongs to this document is used as it is; only those of another
        // document are cloned.
        if (space.IsNull() || space->GetPDFObject().GetDoc().GetDocImp() == doc.GetDocImp())
            continue;
        const GSharedObject<GOResource> copy(strategy.CloneResource(space.Get()));
        auto* uniform = dynamic_cast<GOUniformColorSpace*>(copy.Get());
        if (uniform != nullptr)
            space = Space(uniform);
    }
}

// Returns true only for changes that are to be reported. The order is fixed: find what is used,
// decide the codes, move content off the old defaults, move it onto the new ones, and set the
// container's entries last.
bool GOVChangeDefaultColors::ChangeContainer(GOContainer& container) {
    GOContent* content = container.GetContent();
    GOResourceManager* resources = container.GetResources();
    if (content == nullptr || resources == nullptr)
        return false;
    container.UpdateDefaultSpaces();
    // These references keep the old defaults alive for the comparisons below, even though the walk
    // may rebuild the content.
    GSharedObject<GOColorSpaceResource> current[3];
    for (int32_t kind = 0; kind < 3; ++kind)
        current[kind] = GSharedObject<GOColorSpaceResource>(
            ChangeDefaultColorsCurrent(container, kind));

    bool used[3] = {false, false, false};
    {
        GOColorInfoReport report(0);
        GOVGatherColorInfo gatherer(&report, false, false, false, true);
        {
            const GProgressSection section(0);
            container.Process(gatherer);
        }
        GOColorInfoReportIterator spaces = report.BeginColorSpaces();
        // Declared after the report and so destroyed before it, which means EndIteration still
        // finds a live report.
        const ChangeDefaultColorsIteration iteration{report};
        GSharedObject<GOColorSpaceResource> space;
        while (spaces.Next(space)) {
            const GSharedObject<GOColorSpaceResource> counted =
                ChangeDefaultColorsCountedSpace(*space);
            // One gathered space can mark a kind in two ways. Indexed over DeviceRGB marks RGB
            // through its base, and a space that matches the present DefaultCMYK, directly or
            // through its counted space, marks CMYK.
            for (int32_t kind = 0; kind < 3; ++kind) {
                if (!counted.IsNull() && counted->GetType() == kChangeDefaultColorsDevices[kind])
                    used[kind] = true;
                if (ChangeDefaultColorsSame(space.Get(), current[kind].Get()) ||
                    ChangeDefaultColorsSame(counted.Get(), current[kind].Get()))
                    used[kind] = true;
            }
        }
    }

    // The walk above may have built the content anew.
    content = container.GetContent();
    if (content == nullptr)
        return false;
    // Example: the content uses DeviceRGB and DeviceGray, the container has DefaultCMYK and
    // DefaultRGB, and only a different RGB space is wanted. CMYK becomes kDropUnused, RGB kReplace
    // (kKeep with mOnlyIfAbsent), and Gray kKeep, as there is neither an old nor a new default.
    int32_t codes[3];
    for (int32_t kind = 0; kind < 3; ++kind) {
        const bool present = !current[kind].IsNull();
        const bool wanted = !mSpaces[kind].IsNull();
        if (!used[kind])
            codes[kind] = present ? kDropUnused : kKeep;
        else if (!present)
            codes[kind] = wanted ? kAdd : kKeep;
        else if (!wanted)
            codes[kind] = kRemove;
        else if (mOnlyIfAbsent || ChangeDefaultColorsSame(current[kind].Get(), mSpaces[kind].Get()))
            codes[kind] = kKeep;
        else
            codes[kind] = kReplace;
    }
    auto any = [&codes](int32_t a, int32_t b, int32_t c) {
        for (int32_t code : codes)
            if (code == a || code == b || code == c)
                return true;
        return false;
    };
    // This pass must come first. For kReplace the objects in the old default go back to the device
    // space, which is where the second pass looks for objects to move to the new default.
    if (any(kDropUnused, kRemove, kReplace)) {
        auto back = [&codes](int32_t kind) {
            return codes[kind] == kDropUnused || codes[kind] == kRemove || codes[kind] == kReplace;
        };
        GOReplaceWithDeviceCS devices(*resources, back(kCMYK), back(kRGB), back(kGray));
        content->Process(devices);
    }
    // kDropUnused is left out, so a container that only loses unused defaults is altered but not
    // reported.
    const bool reported = any(kRemove, kAdd, kReplace);
    if (reported) {
        // Has to run before wantedFor is called, because it may exchange the entries of mSpaces
        // for copies in this document.
        BringSpacesInto(resources->GetDocument());
        // Null tells the kinds that get no new default, so a kept or removed kind is not moved to
        // one.
        auto wantedFor = [this, &codes](int32_t kind) -> GOColorSpaceResource* {
            return codes[kind] == kAdd || codes[kind] == kReplace ? mSpaces[kind].Get() : nullptr;
        };
        GOReplaceWithDefaultCS defaults(wantedFor(kCMYK), wantedFor(kRGB), wantedFor(kGray),
                                        resources->GetDocument());
        content->Process(defaults);
    }
    // The codes kDropUnused and kRemove both end in a null entry; kKeep leaves the entry
    // untouched.
    for (int32_t kind = 0; kind < 3; ++kind) {
        if (codes[kind] == kKeep)
            continue;
        const bool set = codes[kind] == kAdd || codes[kind] == kReplace;
        ChangeDefaultColorsSet(container, kind, set ? mSpaces[kind].Get() : nullptr);
    }
    return reported;
}

// Gives 3 and counts an instance for a reported change, and 0 otherwise, even if unused defaults
// were dropped.
int32_t GOVChangeDefaultColors::ChangePage(GOPage* page) {
    if (page == nullptr || !ChangeContainer(*page))
        return 0;
    AddOwnInstance();
    return 3;
}

int32_t GOVChangeDefaultColors::ChangeForm(GOForm* form) {
    if (form == nullptr || !ChangeContainer(*form))
        return 0;
    // Unlike a page, a form is told about its change here, before the instance is counted.
    form->NotifyChanged();
    AddOwnInstance();
    return 3;
}

void CreateChangeDefaultColors(GOVisitorRegistration&) {
    Register(new GOVChangeDefaultColors(GOVChangeDefaultColors::Space(),
                                        GOVChangeDefaultColors::Space(),
                                        GOVChangeDefaultColors::Space()));
}
