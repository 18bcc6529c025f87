/*
 * Reports pages, forms and luminosity soft masks whose blending color space is not among the
 * allowed ones. There are two allowed sets, one for page and form groups and one for soft masks,
 * and the check stores neither itself: its select visitor holds their inverses, and the getters
 * invert them back. Changing a set therefore means attaching a new selector. ConfigurationCreated
 * prepares two records for each of the three places, and the hooks pass the space they find to
 * TestSpace, which picks the record by the same rules that chose its message.
 */
#include "visitors/output/GOVCheckBlendingColorSpace.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOSoftMaskDict.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVBlendingSpaceSettings.h"
#include "visitors/output/GOVSelectByBlendingColorSpace.h"

namespace checkblendingcolorspace {

using Types = GOVColorSpaceTypeSettings;

const int32_t kGOVCheckBlendingColorSpaceNameMessage = 492390;
const int32_t kNoTypesMessage = 492962;
const int32_t kNotDefinedNameMessage = 4310888;
const uint32_t kGOVCheckBlendingColorSpaceWorkflowFlags = 0x1F000;
const GName kBlendKey("BlendCS");
const GName kLastBlendKey("LastBlendCS");

// The default set: any of the eight blending kinds is allowed, and a missing color space is not.
// AnyDefined returns true for it.
Types AnyDefinedSet() {
    return Types(GOVCheckBlendingColorSpace::BlendingKinds(), false);
}

// The soft mask whose group form the form draws, when the form lies in a soft-mask content.
GOSoftMaskDict* SoftMaskOfGroupForm(GOForm& form) {
    // The result is null when the form belongs to other content or when the container is not a
    // soft mask dictionary; callers take null to mean an ordinary form.
    auto* content = dynamic_cast<GOSoftMaskContent*>(form.GetOwnerContent());
    if (!content)
        return nullptr;
    return dynamic_cast<GOSoftMaskDict*>(content->GetContainer());
}

} // namespace checkblendingcolorspace

GOVCheckBlendingColorSpace::GOVCheckBlendingColorSpace()
    : GOVCheckBlendingColorSpace(checkblendingcolorspace::AnyDefinedSet(),
                                 checkblendingcolorspace::AnyDefinedSet()) {}

GOVCheckBlendingColorSpace::GOVCheckBlendingColorSpace(
    const GOVColorSpaceTypeSettings& allowedGroups,
    const GOVColorSpaceTypeSettings& allowedLuminosity)
    : mRecords{} {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // The selector has to be attached before PublishDefaults, which reads the allowed sets back
    // from it.
    AttachSelector(allowedGroups, allowedLuminosity);
    SetID(kVisitorID);
    SetFlags(checkblendingcolorspace::kGOVCheckBlendingColorSpaceWorkflowFlags);
    PublishDefaults();
}

// The record pointers start out null in the copy, and its own ConfigurationCreated fills them, so
// that two visitors do not add findings to the same records.
GOVCheckBlendingColorSpace::GOVCheckBlendingColorSpace(const GOVCheckBlendingColorSpace& other)
    : GOVDefaultCheck(other), mRecords{} {}

GOVCheckBlendingColorSpace::~GOVCheckBlendingColorSpace() = default;

GTable<int32_t> GOVCheckBlendingColorSpace::BlendingKinds() {
    using Types = GOVColorSpaceTypeSettings;
    return GTable<int32_t>{Types::kDeviceCMYK,     Types::kDeviceGray,   Types::kDeviceRGB,
                           Types::kICCTaggedGray,  Types::kICCTaggedRGB, Types::kICCTaggedCMYK,
                           Types::kCalibratedGray, Types::kCalibratedRGB};
}

bool GOVCheckBlendingColorSpace::OnlyNotDefined(const GOVColorSpaceTypeSettings& allowed) {
    return GOVSelectByBlendingColorSpace::OnlyNotDefined(allowed);
}

// True only when a missing space is not allowed and all eight kinds are. Leaving out a single one,
// such as CalibratedRGB, turns the set into a list of kinds, which gets other messages and another
// record.
bool GOVCheckBlendingColorSpace::AnyDefined(const GOVColorSpaceTypeSettings& allowed) {
    if (allowed.NotDefined())
        return false;
    const GTable<int32_t> kinds = BlendingKinds();
    for (int32_t i = 0; i < kinds.GetCount(); ++i)
        if (!GOVColorSpaceTypeSettings::Holds(allowed.Types(), kinds[i]))
            return false;
    return true;
}

// Turns allowed into reported and back. If only DeviceCMYK is allowed, the result holds the
// remaining types and also counts a missing space. The getters depend on a second inversion giving
// back the first set.
GOVColorSpaceTypeSettings
GOVCheckBlendingColorSpace::Invert(const GOVColorSpaceTypeSettings& settings) {
    GTable<int32_t> others;
    GOVColorSpaceTypeSettings::Complement(settings.Types(), false, others);
    return GOVColorSpaceTypeSettings(others, !settings.NotDefined());
}

const GOVSelectByBlendingColorSpace* GOVCheckBlendingColorSpace::GetBlendingSelector() const {
    // The cast is unchecked, so no select visitor of another class may be installed on this check;
    // AttachSelector is the place that sets it.
    return static_cast<const GOVSelectByBlendingColorSpace*>(GetSelectVisitor());
}

GOVColorSpaceTypeSettings GOVCheckBlendingColorSpace::AllowedGroups() const {
    const GOVSelectByBlendingColorSpace* selector = GetBlendingSelector();
    return selector ? Invert(selector->GroupSettings()) : checkblendingcolorspace::AnyDefinedSet();
}

GOVColorSpaceTypeSettings GOVCheckBlendingColorSpace::AllowedLuminosity() const {
    const GOVSelectByBlendingColorSpace* selector = GetBlendingSelector();
    return selector ? Invert(selector->LuminositySettings())
                    : checkblendingcolorspace::AnyDefinedSet();
}

void GOVCheckBlendingColorSpace::AttachSelector(
    const GOVColorSpaceTypeSettings& allowedGroups,
    const GOVColorSpaceTypeSettings& allowedLuminosity) {
    SetSelectVisitor(
        new GOVSelectByBlendingColorSpace(Invert(allowedGroups), Invert(allowedLuminosity)));
}

GOVisitorBase* GOVCheckBlendingColorSpace::Clone() const {
    return new GOVCheckBlendingColorSpace(*this);
}

int32_t GOVCheckBlendingColorSpace::GetVersion() const {
    return 3;
}

void GOVCheckBlendingColorSpace::GetName(GString& out) const {
    LookupLocalizedString(checkblendingcolorspace::kGOVCheckBlendingColorSpaceNameMessage, out);
}

void GOVCheckBlendingColorSpace::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVCheckBlendingColorSpace::Validate(GString& why) const {
    const GOVColorSpaceTypeSettings sets[] = {AllowedGroups(), AllowedLuminosity()};
    // A set with no types that does not accept a missing space either would allow nothing, so it
    // is rejected with a message. An empty type list is valid as long as a missing space is
    // allowed.
    for (const GOVColorSpaceTypeSettings& allowed : sets)
        if (allowed.Types().GetCount() == 0 && !allowed.NotDefined()) {
            LookupLocalizedString(checkblendingcolorspace::kNoTypesMessage, why);
            return false;
        }
    return true;
}

void GOVCheckBlendingColorSpace::Publish(bool declare) {
    GOVBlendingSpaceSettings::Publish(*this, AllowedGroups(), AllowedLuminosity(), declare);
}

void GOVCheckBlendingColorSpace::PublishDefaults() {
    Publish(true);
}

void GOVCheckBlendingColorSpace::PublishValues() {
    Publish(false);
}

void GOVCheckBlendingColorSpace::LoadSettings() {
    // The current sets serve as starting values for Load, and the selector is then replaced even
    // when they come back unchanged.
    GOVColorSpaceTypeSettings groups = AllowedGroups();
    GOVColorSpaceTypeSettings luminosity = AllowedLuminosity();
    GOVBlendingSpaceSettings::Load(*this, groups, luminosity);
    AttachSelector(groups, luminosity);
}

void GOVCheckBlendingColorSpace::WriteSettings(const GOTaggedRecord& record) const {
    const GOVColorSpaceTypeSettings groups = AllowedGroups();
    const GOVColorSpaceTypeSettings luminosity = AllowedLuminosity();
    // The last argument is true only when both sets are of the plain any-defined form; one
    // narrower set is enough to make it false.
    GOVBlendingSpaceSettings::Write(record, groups, luminosity,
                                    AnyDefined(groups) && AnyDefined(luminosity));
}

bool GOVCheckBlendingColorSpace::ReadSettings(const GOTaggedRecord& record) {
    // Reading starts from the defaults rather than from the current sets, so earlier choices of
    // this visitor do not leak into the result.
    GOVColorSpaceTypeSettings groups = checkblendingcolorspace::AnyDefinedSet();
    GOVColorSpaceTypeSettings luminosity = groups;
    GOVBlendingSpaceSettings::Read(record, ReadVersions(record), groups, luminosity);
    AttachSelector(groups, luminosity);
    // This follows AttachSelector because the values to publish are taken from the selector.
    PublishValues();
    return true;
}

// Creates both records for one place but gives a message to just one of them. A set that allows
// only a missing space, or any defined space, is a question of presence and uses the presence
// record; any other set is a list of kinds and uses the kind record. TestSpace makes the same
// choice, and the two must stay in step or findings would land in a record without a message.
void GOVCheckBlendingColorSpace::MakeRecords(const GOVColorSpaceTypeSettings& allowed,
                                             Record presence, Record kind, int32_t hasMessage,
                                             int32_t hasNoMessage, int32_t oneKindMessage,
                                             int32_t kindsMessage) {
    using namespace checkblendingcolorspace;
    mRecords[presence] = CreateRecordConfiguration(GetSeverity(), GetCategory());
    mRecords[kind] = CreateRecordConfiguration(GetSeverity(), GetCategory());
    if (OnlyNotDefined(allowed)) {
        SetRecordMessage(mRecords[presence], hasMessage);
        return;
    }
    if (AnyDefined(allowed)) {
        SetRecordMessage(mRecords[presence], hasNoMessage);
        return;
    }
    GTable<int32_t> names;
    GOVColorSpaceTypeSettings::DescribeTypes(allowed.Types(), names);
    if (allowed.NotDefined())
        names.Append(kNotDefinedNameMessage);
    GrRecordConfiguration* configuration = mRecords[kind];
    if (names.GetCount() < 2) {
        SetRecordMessage(configuration, oneKindMessage);
        AttachStringIDTable(configuration, kBlendKey, names);
        return;
    }
    SetRecordMessage(configuration, kindsMessage);
    // The last name is logged under its own key and taken off the list, so the message can set it
    // apart from the others. With the names for DeviceCMYK and for a missing space, the second
    // goes under LastBlendCS and the first stays in the BlendCS table.
    const int32_t last = names[names.GetCount() - 1];
    names.RemoveLast();
    if (IsRecordEnabled(configuration))
        LogStringIDInRecord(configuration, kLastBlendKey, last);
    AttachStringIDTable(configuration, kBlendKey, names);
}

void GOVCheckBlendingColorSpace::ConfigurationCreated() {
    const GOVColorSpaceTypeSettings groups = AllowedGroups();
    const GOVColorSpaceTypeSettings luminosity = AllowedLuminosity();
    MakeRecords(groups, kPagePresence, kPageKind, 4310880, 4308439, 4310882, 4310881);
    MakeRecords(groups, kFormPresence, kFormKind, 4310885, 4310884, 4310887, 4310886);
    MakeRecords(luminosity, kSoftMaskPresence, kSoftMaskKind, 4310902, 4310889, 4310904, 4310903);
}

// Judges one space, where null means that none is defined. If only a missing space is allowed, a
// space is the finding; if any defined one will do, its absence is the finding.
void GOVCheckBlendingColorSpace::TestSpace(GOColorSpaceResource* space,
                                           const GOVColorSpaceTypeSettings& allowed,
                                           Record presence, Record kind) {
    bool report = false;
    Record record = kind;
    if (OnlyNotDefined(allowed)) {
        report = space != nullptr;
        record = presence;
    } else if (AnyDefined(allowed)) {
        report = space == nullptr;
        record = presence;
    } else {
        // For a list of kinds, a space must match the list, and a missing one is reported unless
        // the set allows it. With only DeviceCMYK allowed, both an RGB space and no space at all
        // are reported under the kind record.
        report = space ? !allowed.Matches(space) : !allowed.NotDefined();
    }
    if (report && IsRecordEnabled(mRecords[record]))
        AddInstance(mRecords[record]);
}

void GOVCheckBlendingColorSpace::CheckPage(GOPage* page) {
    // A page without a transparency group counts as having no blending space, so it can be
    // reported for the absence.
    GOColorSpaceResource* space =
        page->IsTransparencyGroup() ? page->GetGroupColorSpace() : nullptr;
    TestSpace(space, AllowedGroups(), kPagePresence, kPageKind);
}

void GOVCheckBlendingColorSpace::CheckSoftMaskOf(GOElement& element) {
    GOSoftMaskDict* mask = element.GetSoftMask();
    // Alpha masks are left out, as are elements without a mask; a luminosity mask without a group
    // color space is still tested and counts as not defined.
    if (!mask || mask->IsAlpha())
        return;
    TestSpace(mask->GetGroupColorSpace(), AllowedLuminosity(), kSoftMaskPresence, kSoftMaskKind);
}

void GOVCheckBlendingColorSpace::CheckForm(GOForm* form) {
    // The group form of a soft mask is judged by the luminosity set and the soft mask records, not
    // as an ordinary form group. Returning afterwards keeps it from being tested against the group
    // set as well.
    if (GOSoftMaskDict* mask = checkblendingcolorspace::SoftMaskOfGroupForm(*form)) {
        // The owner's own hook has judged the mask when the owner was selected.
        GOObject* owner = GOContextStack::CurrentOuterObject();
        if (!mask->IsAlpha() && !(owner && owner->IsSelected()))
            TestSpace(mask->GetGroupColorSpace(), AllowedLuminosity(), kSoftMaskPresence,
                      kSoftMaskKind);
        return;
    }
    // Unlike a page, a form that is not a transparency group is skipped here instead of being
    // treated as lacking a space. Its own soft mask is checked in either case.
    if (form->IsTransparencyGroup())
        TestSpace(form->GetGroupColorSpace(), AllowedGroups(), kFormPresence, kFormKind);
    CheckSoftMaskOf(*form);
}

void GOVCheckBlendingColorSpace::CheckElement(GOElement* element) {
    CheckSoftMaskOf(*element);
}

void CreateCheckBlendingColorSpace(GOVisitorRegistration&) {
    Register(new GOVCheckBlendingColorSpace);
}
