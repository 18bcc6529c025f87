/*
 * Filters layers in up to three stages: the layer must have a processing step group, then that
 * group must equal mGroup, then its type must equal mType. The switches mSelectGroup and
 * mSelectType end the filtering early with a match. The same four values travel between members,
 * tagged record and named settings, and Validate and GetDescription report on them in localized
 * text.
 */
#include "visitors/structure/GOVSelectLayersByProcessingStep.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVProcessingStepTexts.h"

namespace {
namespace selectlayersbyprocessingstep {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 3;
const int32_t kNameMessage = 474530;
const int32_t kAnyMessage = 474533;
const int32_t kGroupMessage = 474534;
const int32_t kGroupTypeMessage = 474535;
const int32_t kGroupMissingMessage = 474531;
const int32_t kTypeMissingMessage = 474532;
const GBuffer kSelectGroupKey("SelectGroup");
const GBuffer kGroupKey("Group");
const GBuffer kSelectTypeKey("SelectType");
const GBuffer kTypeKey("Type");

} // namespace selectlayersbyprocessingstep
} // namespace

// The members need their values before PublishDefaults runs, since it declares them as the
// defaults: group "Structural" with type "Cutting", both switched on.
GOVSelectLayersByProcessingStep::GOVSelectLayersByProcessingStep()
    : mSelectGroup(true), mGroup("Structural"), mSelectType(true), mType("Cutting") {
    SetID(kVisitorID);
    SetSubID(selectlayersbyprocessingstep::kSubID);
    SetFlags(selectlayersbyprocessingstep::kWorkflowFlags);
    PublishDefaults();
}

GOVSelectLayersByProcessingStep::GOVSelectLayersByProcessingStep(
    const GOVSelectLayersByProcessingStep& other) = default;

GOVSelectLayersByProcessingStep::~GOVSelectLayersByProcessingStep() = default;

GOVisitorBase* GOVSelectLayersByProcessingStep::Clone() const {
    return new GOVSelectLayersByProcessingStep(*this);
}

int32_t GOVSelectLayersByProcessingStep::GetVersion() const {
    return selectlayersbyprocessingstep::kVersion;
}

void GOVSelectLayersByProcessingStep::GetName(GString& out) const {
    LookupLocalizedString(selectlayersbyprocessingstep::kNameMessage, out);
}

// The order of the tests follows SelectOCGroup: without a group to compare, the type plays no part
// and the general text is used. A null type pointer goes with the message that names only the
// group.
void GOVSelectLayersByProcessingStep::GetDescription(GString& out) const {
    using namespace selectlayersbyprocessingstep;
    if (!mSelectGroup)
        LookupLocalizedString(kAnyMessage, out);
    else if (mSelectType)
        GOVProcessingStepText(kGroupTypeMessage, mGroup, &mType, out);
    else
        GOVProcessingStepText(kGroupMessage, mGroup, nullptr, out);
}

// A name may stay empty while its switch is on only if a variable binding called "Group" or "Type"
// exists. The first failing test supplies the text in why; on success why is left untouched.
bool GOVSelectLayersByProcessingStep::Validate(GString& why) const {
    using namespace selectlayersbyprocessingstep;
    if (mSelectGroup && mGroup.IsEmpty() && !GetVariableBindings().Find(GName("Group"))) {
        LookupLocalizedString(kGroupMissingMessage, why);
        return false;
    }
    if (mSelectType && mType.IsEmpty() && !GetVariableBindings().Find(GName("Type"))) {
        LookupLocalizedString(kTypeMissingMessage, why);
        return false;
    }
    return true;
}

// Both names are written even when their switches are off, so a name that is switched off for now
// survives saving and loading.
void GOVSelectLayersByProcessingStep::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kGroupTag, mGroup, true);
    record.WriteBool(kSelectTypeTag, mSelectType);
    record.WriteString(kTypeTag, mType, true);
    record.WriteBool(kSelectGroupTag, mSelectGroup);
}

bool GOVSelectLayersByProcessingStep::ReadSettings(const GOTaggedRecord& record) {
    record.ReadString(kGroupTag, mGroup);
    record.ReadBool(kSelectTypeTag, mSelectType);
    record.ReadString(kTypeTag, mType);
    record.ReadBool(kSelectGroupTag, mSelectGroup);
    // Brings the named settings in line with the members just read, so that LoadSettings does not
    // restore earlier values.
    PublishValues();
    return true;
}

void GOVSelectLayersByProcessingStep::Publish(bool declare) {
    using namespace selectlayersbyprocessingstep;
    // The raw pointer is wrapped in a shared object in either branch, so callers can pass a fresh
    // allocation and must not keep or delete it.
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        if (declare)
            DeclareSetting(key, GSharedObject<GValueImp>(value));
        else
            SetSetting(key, GSharedObject<GValueImp>(value));
    };
    put(kSelectGroupKey, new GConcreteValueImp<bool>(mSelectGroup));
    put(kGroupKey, new GConcreteValueImp<GBuffer>(mGroup));
    put(kSelectTypeKey, new GConcreteValueImp<bool>(mSelectType));
    put(kTypeKey, new GConcreteValueImp<GBuffer>(mType));
}

void GOVSelectLayersByProcessingStep::PublishDefaults() {
    Publish(true);
}

void GOVSelectLayersByProcessingStep::PublishValues() {
    Publish(false);
}

// Each member changes only if its setting exists with the expected type. The names are published
// and fetched as GBuffer; asking for GString here would find nothing.
void GOVSelectLayersByProcessingStep::LoadSettings() {
    using namespace selectlayersbyprocessingstep;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kSelectGroupKey).Get()))
        mSelectGroup = *flag;
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kGroupKey).Get()))
        mGroup = *name;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kSelectTypeKey).Get()))
        mSelectType = *flag;
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kTypeKey).Get()))
        mType = *name;
}

// With the defaults, a layer of group "Structural" and type "Cutting" passes all tests. One with
// the same group but type "Folding" fails at the last comparison, and passes if mSelectType is
// off.
bool GOVSelectLayersByProcessingStep::SelectOCGroup(GOOCGroup* group) {
    GBuffer groupName;
    if (!group || !group->GetProcessingStepsGroup(groupName))
        return false;
    // Reached only when the layer has a group, so "any" still excludes layers without a processing
    // step.
    if (!mSelectGroup)
        return true;
    if (groupName != mGroup)
        return false;
    if (!mSelectType)
        return true;
    GBuffer typeName;
    // A layer whose group matches but which has no type is refused, because the getter's result is
    // tested before the names are compared.
    return group->GetProcessingStepsType(typeName) && typeName == mType;
}

void CreateSelectLayersByProcessingStep(GOVisitorRegistration&) {
    Register(new GOVSelectLayersByProcessingStep());
}
