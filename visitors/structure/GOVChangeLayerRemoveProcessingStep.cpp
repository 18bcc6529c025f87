/*
 * Strips the processing steps from layers and logs the name of each layer that really lost some.
 * There is nothing to configure, so no settings are published and the record methods are empty;
 * the constructor limits the work to the layer kind, and ChangeOCGroup does the removal and the
 * logging.
 */
#include "visitors/structure/GOVChangeLayerRemoveProcessingStep.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changelayerremoveprocessingstep {

const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 3;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 474761;
const int32_t kDescriptionMessage = 474764;
const int32_t kRemovedMessage = 4311570;
const GName kLayerNameKey("LayerName");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

// Called after the removal has taken place, so a GException from GetName must not escape and hide
// a change already made; the log then gets an empty name.
GString LayerNameOrEmpty(const GOOCGroup& group) {
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

} // namespace changelayerremoveprocessingstep
} // namespace

GOVChangeLayerRemoveProcessingStep::GOVChangeLayerRemoveProcessingStep() {
    mStrategy.AddKinds(GOObjectKindSet(changelayerremoveprocessingstep::kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(changelayerremoveprocessingstep::kSubID);
    SetFlags(changelayerremoveprocessingstep::kWorkflowFlags);
}

GOVChangeLayerRemoveProcessingStep::GOVChangeLayerRemoveProcessingStep(
    const GOVChangeLayerRemoveProcessingStep& other) = default;

GOVChangeLayerRemoveProcessingStep::~GOVChangeLayerRemoveProcessingStep() = default;

GOVisitorBase* GOVChangeLayerRemoveProcessingStep::Clone() const {
    return new GOVChangeLayerRemoveProcessingStep(*this);
}

int32_t GOVChangeLayerRemoveProcessingStep::GetVersion() const {
    return 1;
}

void GOVChangeLayerRemoveProcessingStep::GetName(GString& out) const {
    LookupLocalizedString(changelayerremoveprocessingstep::kNameMessage, out);
}

void GOVChangeLayerRemoveProcessingStep::GetDescription(GString& out) const {
    LookupLocalizedString(changelayerremoveprocessingstep::kDescriptionMessage, out);
}

void GOVChangeLayerRemoveProcessingStep::WriteSettings(const GOTaggedRecord&) const {}

// Reports success without touching the record, which matches WriteSettings putting nothing into
// it. A setting added later needs both methods and a published value.
bool GOVChangeLayerRemoveProcessingStep::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVChangeLayerRemoveProcessingStep::ConfigurationCreated() {
    SetMessage(changelayerremoveprocessingstep::kRemovedMessage);
}

int32_t GOVChangeLayerRemoveProcessingStep::ChangeOCGroup(GOOCGroup* group) {
    using namespace changelayerremoveprocessingstep;
    // The removal happens in this condition. A layer that had nothing to remove gives false and
    // returns kUnchanged, so running the change twice does not log the layer a second time.
    if (!group || !group->RemoveProcessingSteps())
        return kUnchanged;
    UseUniqueObjectID();
    LogString(GetRecordConfiguration(), kLayerNameKey, LayerNameOrEmpty(*group));
    return kChanged;
}

void CreateChangeLayerRemoveProcessingStep(GOVisitorRegistration&) {
    Register(new GOVChangeLayerRemoveProcessingStep());
}
