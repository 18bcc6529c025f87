/*
 * Stamps a group name and a type name on layers as their processing step and reports the layers
 * that changed. The two names exist in three forms that must agree: the members that the work
 * uses, the named settings that Publish fills and LoadSettings reads back, and the tagged record
 * that stores them. ConfigurationCreated chooses the message and the constants to report, and
 * ChangeOCGroup then applies the members to one layer at a time, logging only where the layer says
 * it was altered.
 */
#include "visitors/structure/GOVChangeLayerProcessingStep.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVProcessingStepTexts.h"

namespace {
namespace changelayerprocessingstep {

const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 3;
const int32_t kOCGroupKind = 53;
const int32_t kChangeNameMessage = 474760;
const int32_t kChangeGroupMessage = 474762;
const int32_t kChangeGroupTypeMessage = 474763;
const int32_t kGroupMissingMessage = 474531;
const int32_t kSetGroupMessage = 4311571;
const int32_t kSetGroupTypeMessage = 4311572;
const GBuffer kGroupKey("Group");
const GBuffer kTypeKey("Type");
const GName kLayerNameKey("LayerName");
const GName kGroupConstant("ProcStepsGroup");
const GName kTypeConstant("ProcStepsType");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// The name is only needed for the log, and by then the layer has already been changed, so a
// GException turns into an empty name instead of cutting the change short. Other exception types
// still pass through.
GString LayerNameOrEmpty(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

} // namespace changelayerprocessingstep
} // namespace

GOVChangeLayerProcessingStep::GOVChangeLayerProcessingStep()
    : mGroup("Structural"), mType("Cutting") {
    mStrategy.AddKinds(GOObjectKindSet(changelayerprocessingstep::kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(changelayerprocessingstep::kSubID);
    SetFlags(changelayerprocessingstep::kWorkflowFlags);
    // Has to follow the initialization of mGroup and mType, whose values it publishes. Called from
    // a constructor, the virtual function resolves to this class's version.
    PublishDefaults();
}

GOVChangeLayerProcessingStep::GOVChangeLayerProcessingStep(
    const GOVChangeLayerProcessingStep& other) = default;

GOVChangeLayerProcessingStep::~GOVChangeLayerProcessingStep() = default;

GOVisitorBase* GOVChangeLayerProcessingStep::Clone() const {
    return new GOVChangeLayerProcessingStep(*this);
}

int32_t GOVChangeLayerProcessingStep::GetVersion() const {
    return 1;
}

void GOVChangeLayerProcessingStep::GetName(GString& out) const {
    LookupLocalizedString(changelayerprocessingstep::kChangeNameMessage, out);
}

void GOVChangeLayerProcessingStep::GetDescription(GString& out) const {
    using namespace changelayerprocessingstep;
    if (mType.IsEmpty())
        GOVProcessingStepText(kChangeGroupMessage, mGroup, nullptr, out);
    else
        GOVProcessingStepText(kChangeGroupTypeMessage, mGroup, &mType, out);
}

bool GOVChangeLayerProcessingStep::Validate(GString& why) const {
    // An empty group is accepted when a variable is bound to "Group", as the name can then come
    // from the binding. The type is not checked, because empty is one of its permitted values.
    if (mGroup.IsEmpty() && !GetVariableBindings().Find(GName("Group"))) {
        LookupLocalizedString(changelayerprocessingstep::kGroupMissingMessage, why);
        return false;
    }
    return true;
}

void GOVChangeLayerProcessingStep::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kGroupTag, mGroup, true);
    record.WriteString(kTypeTag, mType, true);
}

bool GOVChangeLayerProcessingStep::ReadSettings(const GOTaggedRecord& record) {
    record.ReadString(kGroupTag, mGroup);
    record.ReadString(kTypeTag, mType);
    // Brings the settings in line with the names just read; without this a later LoadSettings
    // would put the earlier names back into the members.
    PublishValues();
    return true;
}

void GOVChangeLayerProcessingStep::Publish(bool declare) {
    using namespace changelayerprocessingstep;
    // The values are wrapped as GBuffer, which is the type LoadSettings asks for, so the two
    // places must change together.
    auto put = [this, declare](const GBuffer& key, const GBuffer& value) {
        GSharedObject<GValueImp> held(new GConcreteValueImp<GBuffer>(value));
        if (declare)
            DeclareSetting(key, held);
        else
            SetSetting(key, held);
    };
    put(kGroupKey, mGroup);
    put(kTypeKey, mType);
}

void GOVChangeLayerProcessingStep::PublishDefaults() {
    Publish(true);
}

void GOVChangeLayerProcessingStep::PublishValues() {
    Publish(false);
}

void GOVChangeLayerProcessingStep::LoadSettings() {
    using namespace changelayerprocessingstep;
    // A null result keeps the current member, so a setting that cannot be had as a GBuffer does
    // not blank the name.
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kGroupKey).Get()))
        mGroup = *name;
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kTypeKey).Get()))
        mType = *name;
}

void GOVChangeLayerProcessingStep::ConfigurationCreated() {
    using namespace changelayerprocessingstep;
    // Set ahead of the early return, so the message is chosen even when no record is kept. With
    // the default type "Cutting" this gives kSetGroupTypeMessage and both constants can be stored;
    // with an empty type it gives kSetGroupMessage and the type constant is left out.
    SetMessage(mType.IsEmpty() ? kSetGroupMessage : kSetGroupTypeMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (!own || !IsRecordEnabled(own))
        return;
    if (IsKeyEnabled(own, kGroupConstant))
        SetRecordConstant(own, kGroupConstant, new GrValueBuffer(mGroup));
    if (!mType.IsEmpty() && IsKeyEnabled(own, kTypeConstant))
        SetRecordConstant(own, kTypeConstant, new GrValueBuffer(mType));
}

int32_t GOVChangeLayerProcessingStep::ChangeOCGroup(GOOCGroup* group) {
    using namespace changelayerprocessingstep;
    // The layer is changed inside this condition, and a null group or a false result ends the call
    // before an object ID is taken or a log entry is written.
    if (!group || !group->SetProcessingSteps(mGroup, mType))
        return kUnchanged;
    UseUniqueObjectID();
    LogString(GetRecordConfiguration(), kLayerNameKey, LayerNameOrEmpty(*group));
    return kChanged;
}

void CreateChangeLayerProcessingStep(GOVisitorRegistration&) {
    Register(new GOVChangeLayerProcessingStep());
}
