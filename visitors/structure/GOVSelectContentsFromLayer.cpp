/*
 * Notes the layers that are already selected when the run reaches them and answers for later
 * content by testing it against that set. SelectOCGroup fills mSelectedLayers, the annotation and
 * content methods only query it, and FinishRun empties it.
 */
#include "visitors/structure/GOVSelectContentsFromLayer.h"

#include "core/localization/GStringTable.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOOCGroup.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectcontentsfromlayer {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kSubID = 2;
const int32_t kNameMessage = 494219;

} // namespace selectcontentsfromlayer
} // namespace

GOVSelectContentsFromLayer::GOVSelectContentsFromLayer() {
    SetID(kVisitorID);
    SetSubID(selectcontentsfromlayer::kSubID);
    SetFlags(selectcontentsfromlayer::kWorkflowFlags);
}

// A copy starts with no remembered layers: they belong to the run of the original.
GOVSelectContentsFromLayer::GOVSelectContentsFromLayer(const GOVSelectContentsFromLayer& other)
    : GOVDefaultSelect(other) {}

GOVSelectContentsFromLayer::~GOVSelectContentsFromLayer() = default;

GOVisitorBase* GOVSelectContentsFromLayer::Clone() const {
    return new GOVSelectContentsFromLayer(*this);
}

int32_t GOVSelectContentsFromLayer::GetVersion() const {
    return selectcontentsfromlayer::kVersion;
}

void GOVSelectContentsFromLayer::GetName(GString& out) const {
    LookupLocalizedString(selectcontentsfromlayer::kNameMessage, out);
}

// Nothing is stored because the layers come from the run and not from settings; ReadSettings
// accepts any record for the same reason.
void GOVSelectContentsFromLayer::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectContentsFromLayer::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVSelectContentsFromLayer::FinishRun() {
    // Without this, a further run of the same object would also match content of layers chosen in
    // this one.
    mSelectedLayers.Clear();
    GOVDefaultSelect::FinishRun();
}

bool GOVSelectContentsFromLayer::SelectOCGroup(GOOCGroup* group) {
    // A layer not selected by now is refused and not remembered, so the select that chooses layers
    // has to act on it first. For a selected layer the answer true agrees with its present state.
    if (!group || !group->IsSelected())
        return false;
    mSelectedLayers.AddIfSelected(group);
    return true;
}

bool GOVSelectContentsFromLayer::SelectAnnotation(GOAnnotation* annotation) {
    return annotation && mSelectedLayers.IntersectsAnnotation(annotation);
}

bool GOVSelectContentsFromLayer::SelectContentObject(GOContentObject* contentObject) {
    return contentObject && mSelectedLayers.IntersectsObject(contentObject);
}

void CreateSelectContentsFromLayer(GOVisitorRegistration&) {
    Register(new GOVSelectContentsFromLayer());
}
