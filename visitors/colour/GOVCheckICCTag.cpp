/*
 * Reports objects that a wrapped GOVSelectICCTag hands on, so the tagging test lies in the select
 * and the Check methods just name the kind of object. Settings calls are forwarded to that select
 * as well. After settings are read or loaded, the select is replaced by a new one built from the
 * old one's members. The check type held by the select decides the description text, the record
 * message and whether a profile description is added to the record.
 */
#include "visitors/colour/GOVCheckICCTag.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOICCSpace.h"
#include "pdf/objects/GAArray.h"
#include "visitors/colour/GOVSelectICCTag.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kCheckICCTagName = 410620;
const int32_t kCheckICCTagNotTaggedDescription = 410621;
const int32_t kCheckICCTagTaggedDescription = 410622;
const int32_t kCheckICCTagChosenDescription = 410623;
const int32_t kCheckICCTagNone = 472450;
const uint32_t kCheckICCTagFlags = 4096;
const int32_t kCheckICCTagShading = 4309598;
const int32_t kCheckICCTagImage = 4309581;
const int32_t kCheckICCTagText = 4309402;
const int32_t kCheckICCTagLineArt = 4309403;

} // namespace

// Folds an unknown check type into kAnyProfile. The colour kind starts as gray for the types that
// need no profile. For kChosenProfile it starts at 0 and is taken from the space built from the
// profile. A null profile builds no array, so kind 0, a null space and an empty description reach
// the select.
GOVCheckICCTag::GOVCheckICCTag(int32_t checkType, const GSharedObject<GCICCProfile>& profile) {
    int32_t type = checkType == GOVSelectICCTag::kChosenProfile ||
                           checkType == GOVSelectICCTag::kNotTagged
                       ? checkType
                       : GOVSelectICCTag::kAnyProfile;
    int32_t kind = GCICCProfile::kKindGray;
    GOVSelectICCTag::Space space;
    GString description;
    if (type == GOVSelectICCTag::kChosenProfile) {
        kind = 0;
        GAArray array;
        if (!profile.IsNull())
            MakeICCSpaceFromProfile(array, profile, 0);
        GOObjectFactory* factory = GOObjectFactory::Instance();
        // The factory may return a resource that is not a GOICCSpace; the cast then gives null and
        // the select gets no space, just as for a null profile.
        if (array.IsValid() && !array.IsNull() && factory != nullptr)
            space = GOVSelectICCTag::Space(
                dynamic_cast<GOICCSpace*>(factory->GetColorSpaceResource(array, false)));
        if (!space.IsNull()) {
            kind = GetColorKindOfSpace(space.Get());
            GetICCSpaceDescription(*space, description);
        }
    }
    SetSelectVisitor(new GOVSelectICCTag(type, GOVSelectICCTag::kFillOrStroke, kind, space,
                                         description, true));
    // The select has to be in place before PublishDefaults below, which calls through
    // GetSelectVisitor without testing it.
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    PublishDefaults();
    SetFlags(kCheckICCTagFlags);
}

GOVCheckICCTag::GOVCheckICCTag(const GOVCheckICCTag& other) = default;

GOVCheckICCTag::~GOVCheckICCTag() = default;

// Callers use the result without a null test, so whatever is passed to SetSelectVisitor must be a
// GOVSelectICCTag, as it is in the constructor and in Rebuild.
GOVSelectICCTag* GOVCheckICCTag::Select() const {
    return dynamic_cast<GOVSelectICCTag*>(GetSelectVisitor());
}

GOVisitorBase* GOVCheckICCTag::Clone() const {
    return new GOVCheckICCTag(*this);
}

int32_t GOVCheckICCTag::GetVersion() const {
    return 3;
}

bool GOVCheckICCTag::Validate(GString& why) const {
    return Select()->Validate(why);
}

void GOVCheckICCTag::GetName(GString& out) const {
    LookupLocalizedString(kCheckICCTagName, out);
}

void GOVCheckICCTag::GetDescription(GString& out) const {
    const GOVSelectICCTag* select = Select();
    switch (select->GetCheckType()) {
    case GOVSelectICCTag::kChosenProfile: {
        GString description = select->GetProfileDescription();
        // With no profile description, a localized text fills the placeholder instead, so the
        // sentence has no gap.
        if (description.IsEmpty())
            LookupLocalizedString(kCheckICCTagNone, description);
        LookupLocalizedString(kCheckICCTagChosenDescription, out);
        out.ReplaceArgs(description);
        break;
    }
    case GOVSelectICCTag::kNotTagged:
        LookupLocalizedString(kCheckICCTagNotTaggedDescription, out);
        break;
    default:
        LookupLocalizedString(kCheckICCTagTaggedDescription, out);
        break;
    }
}

void GOVCheckICCTag::WriteSettings(const GOTaggedRecord& record) const {
    Select()->WriteTags(record, true);
}

// The tags change the existing select in place; Rebuild then constructs a new one from the values
// just read.
bool GOVCheckICCTag::ReadSettings(const GOTaggedRecord& record) {
    Select()->ReadTags(record, ReadVersions(record), true);
    Rebuild();
    return true;
}

GSharedObject<GValueImp> GOVCheckICCTag::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

// Hands the value to the select without rebuilding it; the rebuild takes place in LoadSettings.
GSharedObject<GValueImp> GOVCheckICCTag::SetSetting(const GBuffer& key,
                                                    const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckICCTag::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckICCTag::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckICCTag::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckICCTag::LoadSettings() {
    GetSelectVisitor()->LoadSettings();
    Rebuild();
}

// All values are read from the old select while the new one is constructed, before
// SetSelectVisitor replaces it. Do not use the old pointer after that call.
void GOVCheckICCTag::Rebuild() {
    const GOVSelectICCTag* old = Select();
    SetSelectVisitor(new GOVSelectICCTag(old->GetCheckType(), old->GetFillStroke(),
                                         old->GetColorKind(), old->GetSpace(),
                                         old->GetProfileDescription(), true));
}

// The message follows the check type. The profile description is the same for all objects
// reported, so it is added here once and not in Report.
void GOVCheckICCTag::ConfigurationCreated() {
    const GOVSelectICCTag* select = Select();
    switch (select->GetCheckType()) {
    case GOVSelectICCTag::kChosenProfile: {
        SetMessage(4308473);
        GrRecordConfiguration* own = GetRecordConfiguration();
        if (own != nullptr && IsRecordEnabled(own))
            AddReportStringValue(own, GName("ICCProfileDescription"),
                                 select->GetProfileDescription());
        break;
    }
    case GOVSelectICCTag::kNotTagged:
        SetMessage(4308476);
        break;
    default:
        SetMessage(4308470);
        break;
    }
}

// Does no test of the object: being called means the object was chosen. Without an enabled record
// configuration nothing is logged.
void GOVCheckICCTag::Report(int32_t objectType) {
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own != nullptr && IsRecordEnabled(own))
        LogStringID(own, GName("ObjectType"), objectType);
}

void GOVCheckICCTag::CheckShading(GOShading*) {
    Report(kCheckICCTagShading);
}

void GOVCheckICCTag::CheckImage(GOImage*) {
    Report(kCheckICCTagImage);
}

// Inline images are logged under the same object type as other images.
void GOVCheckICCTag::CheckInlineImage(GOInlineImage*) {
    Report(kCheckICCTagImage);
}

void GOVCheckICCTag::CheckText(GOText*) {
    Report(kCheckICCTagText);
}

void GOVCheckICCTag::CheckPath(GOPath*) {
    Report(kCheckICCTagLineArt);
}

// Type 0 is neither the chosen-profile nor the not-tagged type, so the registered instance starts
// as kAnyProfile with the gray kind.
void CreateCheckICCTag(GOVisitorRegistration&) {
    Register(new GOVCheckICCTag(0, GSharedObject<GCICCProfile>()));
}
