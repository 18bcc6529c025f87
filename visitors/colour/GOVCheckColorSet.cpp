/*
 * Adds one finding for each shading, image, text or path handed to it, leaving the decision about
 * colours to a GOVSelectColorSet. The constructor installs that select, and the settings and
 * record methods pass straight through to it, so this class keeps no values of its own. The Check
 * callbacks therefore ignore their arguments and just count an instance under the message set in
 * ConfigurationCreated.
 */
#include "visitors/colour/GOVCheckColorSet.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "visitors/colour/GOVSelectColorSet.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kCheckColorSetName = 492801;
const int32_t kCheckColorSetMessage = 4308504;
const uint32_t kCheckColorSetFlags = 4096;

} // namespace

GOVCheckColorSet::GOVCheckColorSet() {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    // Has to follow AddKinds, which brings in soft mask contents along with the other kinds.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    // PublishDefaults on the next line forwards to the select and would have no target before this
    // call.
    SetSelectVisitor(new GOVSelectColorSet());
    PublishDefaults();
    SetFlags(kCheckColorSetFlags);
    SetSubID(0);
}

GOVCheckColorSet::GOVCheckColorSet(const GOVCheckColorSet& other) = default;

GOVCheckColorSet::~GOVCheckColorSet() = default;

// Null if the select is of another class. The callers do not test for that, so a replacement
// select must be a GOVSelectColorSet too.
GOVSelectColorSet* GOVCheckColorSet::Select() const {
    return dynamic_cast<GOVSelectColorSet*>(GetSelectVisitor());
}

GOVisitorBase* GOVCheckColorSet::Clone() const {
    return new GOVCheckColorSet(*this);
}

int32_t GOVCheckColorSet::GetVersion() const {
    return 1;
}

void GOVCheckColorSet::GetName(GString& out) const {
    LookupLocalizedString(kCheckColorSetName, out);
}

void GOVCheckColorSet::GetDescription(GString& out) const {
    // The check has no separate description text, so its name serves for both.
    GetName(out);
}

void GOVCheckColorSet::WriteSettings(const GOTaggedRecord& record) const {
    Select()->WriteSettings(record);
}

bool GOVCheckColorSet::ReadSettings(const GOTaggedRecord& record) {
    return Select()->ReadSettings(record);
}

GSharedObject<GValueImp> GOVCheckColorSet::GetSetting(const GBuffer& key) const {
    return GetSelectVisitor()->GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckColorSet::SetSetting(const GBuffer& key,
                                                      const GSharedObject<GValueImp>& value) {
    return GetSelectVisitor()->SetSetting(key, value);
}

bool GOVCheckColorSet::HasSetting(const GBuffer& key) const {
    return GetSelectVisitor()->HasSetting(key);
}

void GOVCheckColorSet::PublishDefaults() {
    GetSelectVisitor()->PublishDefaults();
}

void GOVCheckColorSet::PublishValues() {
    GetSelectVisitor()->PublishValues();
}

void GOVCheckColorSet::LoadSettings() {
    // Calls the select's resetting variant, which is reached through the concrete type, instead of
    // the plain LoadSettings.
    Select()->LoadSettingsResetting();
}

void GOVCheckColorSet::ConfigurationCreated() {
    SetMessage(kCheckColorSetMessage);
}

// Like the callbacks below, this relies on the select having chosen the object, so a null argument
// would do no harm here.
void GOVCheckColorSet::CheckShading(GOShading*) {
    AddOwnInstance();
}

void GOVCheckColorSet::CheckInlineImage(GOInlineImage*) {
    AddOwnInstance();
}

void GOVCheckColorSet::CheckImage(GOImage*) {
    AddOwnInstance();
}

void GOVCheckColorSet::CheckText(GOText*) {
    AddOwnInstance();
}

void GOVCheckColorSet::CheckPath(GOPath*) {
    AddOwnInstance();
}

void CreateCheckColorSet(GOVisitorRegistration&) {
    Register(new GOVCheckColorSet());
}
