/*
 * Finds spot colours with an unwanted alternate space by working with two complementary lists.
 * Users set the required types, while the select visitor holds the types that are not allowed, and
 * that table is the one place where the choice is stored. AttachSelector turns the first list into
 * the second and RequiredTypes turns it back, so publishing, writing and describing the settings
 * all start from the attached visitor. The object callbacks report whatever they are handed, since
 * the selection has been made before.
 */
#include "visitors/output/GOVCheckSpotAltSpace.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVColorSpaceTypeSettings.h"
#include "visitors/output/GOVSelectSpotAltSpace.h"

namespace checkspotaltspace {

const int32_t kGOVCheckSpotAltSpaceNameMessage = 492530;
const int32_t kOneNameMessage = 4308452;
const int32_t kSeveralNamesMessage = 4310890;
const int32_t kNoTypesMessage = 492962;
const uint32_t kGOVCheckSpotAltSpaceWorkflowFlags = 4096;
const GName kGOVCheckSpotAltSpaceRequiredKey("RequiredColorSpace");
const GName kLastRequiredKey("LastRequiredColorSpace");

// Compares by position, so the same two types in reverse order do not count as the default.
// RequiredTypes supplies a fixed order, whatever order the list had when it was set.
bool IsDefaultRequired(const GTable<int32_t>& required) {
    return required.GetCount() == 2 && required[0] == GOVColorSpaceTypeSettings::kDeviceCMYK &&
           required[1] == GOVColorSpaceTypeSettings::kDeviceGray;
}

} // namespace checkspotaltspace

GOVCheckSpotAltSpace::GOVCheckSpotAltSpace() : GOVCheckSpotAltSpace(DefaultRequired()) {}

GOVCheckSpotAltSpace::GOVCheckSpotAltSpace(const GTable<int32_t>& required) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Done after the addition, so that soft-mask content stays out even if kAllContents covers it.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    AttachSelector(required);
    SetID(kVisitorID);
    SetFlags(checkspotaltspace::kGOVCheckSpotAltSpaceWorkflowFlags);
    SetSubID(0);
    // Needs the selector attached above: the published defaults are computed from its table.
    PublishDefaults();
}

GOVCheckSpotAltSpace::GOVCheckSpotAltSpace(const GOVCheckSpotAltSpace& other) = default;

GOVCheckSpotAltSpace::~GOVCheckSpotAltSpace() = default;

GTable<int32_t> GOVCheckSpotAltSpace::DefaultRequired() {
    return GTable<int32_t>{GOVColorSpaceTypeSettings::kDeviceCMYK,
                           GOVColorSpaceTypeSettings::kDeviceGray};
}

const GOVSelectSpotAltSpace* GOVCheckSpotAltSpace::GetSpotSelector() const {
    // The cast is unchecked, so no select visitor of another type may be attached to this check.
    // The result can be null, which the callers here test for.
    return static_cast<const GOVSelectSpotAltSpace*>(GetSelectVisitor());
}

GTable<int32_t> GOVCheckSpotAltSpace::RequiredTypes() const {
    GTable<int32_t> required;
    const GOVSelectSpotAltSpace* selector = GetSpotSelector();
    // Without a selector nothing counts as disallowed, so the result lists every type as required.
    GOVColorSpaceTypeSettings::Complement(
        selector ? selector->ColorSpaceTypes() : GTable<int32_t>(), true, required);
    return required;
}

void GOVCheckSpotAltSpace::AttachSelector(const GTable<int32_t>& required) {
    GTable<int32_t> notAllowed;
    // With DeviceCMYK and DeviceGray required, the selector gets all the other types and picks the
    // spot colours that have one of those as alternate space.
    GOVColorSpaceTypeSettings::Complement(required, true, notAllowed);
    SetSelectVisitor(new GOVSelectSpotAltSpace(notAllowed));
}

GOVisitorBase* GOVCheckSpotAltSpace::Clone() const {
    return new GOVCheckSpotAltSpace(*this);
}

int32_t GOVCheckSpotAltSpace::GetVersion() const {
    return 2;
}

void GOVCheckSpotAltSpace::GetName(GString& out) const {
    LookupLocalizedString(checkspotaltspace::kGOVCheckSpotAltSpaceNameMessage, out);
}

void GOVCheckSpotAltSpace::GetDescription(GString& out) const {
    GetName(out);
}

bool GOVCheckSpotAltSpace::Validate(GString& why) const {
    // Bound settings are known only when the run is prepared.
    for (int32_t type = 0; type < GOVColorSpaceTypeSettings::kTypeCount; ++type) {
        GName key;
        key.Assign(GOVColorSpaceTypeSettings::KeyFor(type, GBuffer("")));
        if (GetVariableBindings().Find(key))
            return true;
    }
    const GOVSelectSpotAltSpace* selector = GetSpotSelector();
    const GTable<int32_t> notAllowed = selector ? selector->ColorSpaceTypes() : GTable<int32_t>();
    // Nothing disallowed means that every type is required, and the check could not find anything.
    if (notAllowed.GetCount() == 0) {
        why = GString("Line %1: All possible color spaces selected");
        return false;
    }
    // The opposite extreme: if every type is disallowed, the required list is empty.
    bool holdsEveryType = true;
    for (int32_t type = 0; type < GOVColorSpaceTypeSettings::kTypeCount; ++type)
        holdsEveryType = holdsEveryType && GOVColorSpaceTypeSettings::Holds(notAllowed, type);
    if (holdsEveryType) {
        LookupLocalizedString(checkspotaltspace::kNoTypesMessage, why);
        return false;
    }
    return true;
}

void GOVCheckSpotAltSpace::PublishDefaults() {
    GOVColorSpaceTypeSettings::PublishDefaults(*this, RequiredTypes(), GBuffer(""));
}

void GOVCheckSpotAltSpace::PublishValues() {
    GOVColorSpaceTypeSettings::PublishValues(*this, RequiredTypes(), GBuffer(""));
}

void GOVCheckSpotAltSpace::LoadSettings() {
    GTable<int32_t> required;
    // The list starts empty and is filled from the settings; the new selector then replaces the
    // old one completely.
    GOVColorSpaceTypeSettings::LoadSettings(*this, required, GBuffer(""));
    AttachSelector(required);
}

void GOVCheckSpotAltSpace::WriteSettings(const GOTaggedRecord& record) const {
    const GTable<int32_t> required = RequiredTypes();
    // The default list is written as format 1 without a table, any other as format 2 with the
    // table under kRequiredTag.
    if (checkspotaltspace::IsDefaultRequired(required)) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    GOVColorSpaceTypeSettings::WriteBinary(record, kRequiredTag, required);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVCheckSpotAltSpace::ReadSettings(const GOTaggedRecord& record) {
    GTable<int32_t> required = DefaultRequired();
    const int32_t version = ReadVersions(record);
    // Formats 0 and 1 mean the default list, even if a table is present; a later format without
    // the table gets it as well.
    if (version != 0 && version != 1 && record.Has(kRequiredTag))
        GOVColorSpaceTypeSettings::ReadBinary(record, kRequiredTag, required);
    AttachSelector(required);
    // Comes after AttachSelector, since the values are taken from the attached visitor.
    PublishValues();
    return true;
}

void GOVCheckSpotAltSpace::ConfigurationCreated() {
    using namespace checkspotaltspace;
    GTable<int32_t> names;
    GOVColorSpaceTypeSettings::DescribeTypes(RequiredTypes(), names);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // The message for a single name also serves an empty list, which has no last name to split
    // off.
    if (names.GetCount() < 2) {
        SetMessage(kOneNameMessage);
        AttachStringIDTable(configuration, kGOVCheckSpotAltSpaceRequiredKey, names);
        return;
    }
    SetMessage(kSeveralNamesMessage);
    // The last name goes under a key of its own so that the message can set it apart. Names A, B
    // and C give the table A, B and the last name C. It must be fetched before RemoveLast drops
    // it.
    const int32_t last = names[names.GetCount() - 1];
    names.RemoveLast();
    if (IsRecordEnabled(configuration))
        LogStringIDInRecord(configuration, kLastRequiredKey, last);
    AttachStringIDTable(configuration, kGOVCheckSpotAltSpaceRequiredKey, names);
}

void GOVCheckSpotAltSpace::ReportFinding() {
    // Adds the instance to the check's own record and marks the check violated; the four object
    // callbacks share this, so they report alike.
    AddOwnInstance();
    SetViolated();
}

void GOVCheckSpotAltSpace::CheckShading(GOShading*) {
    ReportFinding();
}

void GOVCheckSpotAltSpace::CheckImageInterface(GOImageInterface*) {
    ReportFinding();
}

void GOVCheckSpotAltSpace::CheckText(GOText*) {
    ReportFinding();
}

void GOVCheckSpotAltSpace::CheckPath(GOPath*) {
    ReportFinding();
}

void CreateCheckSpotAltSpace(GOVisitorRegistration&) {
    Register(new GOVCheckSpotAltSpace);
}
