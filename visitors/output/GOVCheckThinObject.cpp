/*
 * Passes settings calls through Select() to the attached visitor, so the check has no copy of its
 * own to keep in step. The constructor must therefore attach that visitor before anything touches
 * the settings. Paths and texts that reach the check are recorded without a further test, and
 * ConfigurationCreated adds the reference width to the report.
 */
#include "visitors/output/GOVCheckThinObject.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectThinObject.h"

namespace checkthinobject {

const int32_t kNameMessage = 475920;
const int32_t kRecordMessage = 4312100;
const uint32_t kWorkflowFlags = 0x4000;
const GName kReferenceKey("ReferenceVisualWidth");

} // namespace checkthinobject

GOVCheckThinObject::GOVCheckThinObject(int32_t type, bool allowCombined, double reference) {
    SetID(kVisitorID);
    SetFlags(checkthinobject::kWorkflowFlags);
    SetSubID(0);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetSelectVisitor(new GOVSelectThinObject(type, allowCombined, reference));
    // Has to come after SetSelectVisitor, because PublishDefaults dereferences the select through
    // Select().
    PublishDefaults();
}

GOVCheckThinObject::~GOVCheckThinObject() = default;

GOVisitorBase* GOVCheckThinObject::Clone() const {
    return new GOVCheckThinObject(*this);
}

// Const, yet it returns a mutable reference, which lets const methods share it with those that
// change settings. The cast is unchecked, so attaching a select of another class would break every
// forwarding method.
GOVSelectThinObject& GOVCheckThinObject::Select() const {
    // The constructor attaches the select visitor and nothing replaces it with another class.
    return static_cast<GOVSelectThinObject&>(*GetSelectVisitor());
}

void GOVCheckThinObject::GetName(GString& out) const {
    LookupLocalizedString(checkthinobject::kNameMessage, out);
}

void GOVCheckThinObject::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckThinObject::WriteSettings(const GOTaggedRecord& record) const {
    Select().WriteSettings(record);
}

bool GOVCheckThinObject::ReadSettings(const GOTaggedRecord& record) {
    return Select().ReadSettings(record);
}

// Looks the key up in the select's settings, so the valid keys are those the select publishes.
// SetSetting and HasSetting follow the same route and must stay in step with this one.
GSharedObject<GValueImp> GOVCheckThinObject::GetSetting(const GBuffer& key) const {
    return Select().GetSetting(key);
}

GSharedObject<GValueImp> GOVCheckThinObject::SetSetting(const GBuffer& key,
                                                        const GSharedObject<GValueImp>& value) {
    return Select().SetSetting(key, value);
}

bool GOVCheckThinObject::HasSetting(const GBuffer& key) const {
    return Select().HasSetting(key);
}

void GOVCheckThinObject::PublishDefaults() {
    Select().PublishDefaults();
}

void GOVCheckThinObject::PublishValues() {
    Select().PublishValues();
}

void GOVCheckThinObject::LoadSettings() {
    Select().LoadSettings();
}

// The message is set even without a record configuration. The reference is read from the select at
// this moment, so the constant shows the width then in force.
void GOVCheckThinObject::ConfigurationCreated() {
    SetMessage(checkthinobject::kRecordMessage);
    if (!HasRecordConfiguration())
        return;
    SetRecordConstant(GetRecordConfiguration(), checkthinobject::kReferenceKey,
                      new GrValueWithUnit(new GrValueNumber(Select().GetReference())));
}

void GOVCheckThinObject::CheckPath(GOPath*) {
    AddOwnInstance();
}

void GOVCheckThinObject::CheckText(GOText*) {
    AddOwnInstance();
}

void CreateCheckThinObject(GOVisitorRegistration&) {
    Register(new GOVCheckThinObject(0, false, 1.0));
}
