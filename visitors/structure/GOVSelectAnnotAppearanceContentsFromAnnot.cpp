/*
 * Decides whether an object is selected from where the walk currently is, not from the object
 * itself. The context stack supplies the annotation being walked, whose own selected state is the
 * answer, and a stored action covers the case of no annotation. That action lives in a field, in a
 * published setting and in the settings record, and the publish and load methods keep the three in
 * step.
 */
#include "visitors/structure/GOVSelectAnnotAppearanceContentsFromAnnot.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOContextStack.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectannotappearance {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0;
const int32_t kSubID = 1;
const int32_t kNameMessage = 473770;
const GBuffer kActionKey("SelectAction");

} // namespace selectannotappearance
} // namespace

GOVSelectAnnotAppearanceContentsFromAnnot::GOVSelectAnnotAppearanceContentsFromAnnot(int32_t action)
    : mAction(action) {
    SetID(kVisitorID);
    SetSubID(selectannotappearance::kSubID);
    SetFlags(selectannotappearance::kWorkflowFlags);
    // The action is already in its field here, so the declared default is the value passed in. A
    // virtual call made during construction runs this class's own version.
    PublishDefaults();
}

GOVSelectAnnotAppearanceContentsFromAnnot::GOVSelectAnnotAppearanceContentsFromAnnot(
    const GOVSelectAnnotAppearanceContentsFromAnnot& other) = default;

GOVSelectAnnotAppearanceContentsFromAnnot::~GOVSelectAnnotAppearanceContentsFromAnnot() = default;

GOVisitorBase* GOVSelectAnnotAppearanceContentsFromAnnot::Clone() const {
    return new GOVSelectAnnotAppearanceContentsFromAnnot(*this);
}

int32_t GOVSelectAnnotAppearanceContentsFromAnnot::GetVersion() const {
    return selectannotappearance::kVersion;
}

void GOVSelectAnnotAppearanceContentsFromAnnot::GetName(GString& out) const {
    LookupLocalizedString(selectannotappearance::kNameMessage, out);
}

// The one operand is the earlier selection, which SelectObject sees through the annotation's
// selected state.
int32_t GOVSelectAnnotAppearanceContentsFromAnnot::OperandCount() const {
    return 1;
}

void GOVSelectAnnotAppearanceContentsFromAnnot::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kActionTag, mAction);
}

bool GOVSelectAnnotAppearanceContentsFromAnnot::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kActionTag, mAction);
    // Publishing after the read matters because LoadSettings copies the published value into the
    // field, and a stale one would undo what was just read.
    PublishValues();
    return true;
}

void GOVSelectAnnotAppearanceContentsFromAnnot::PublishDefaults() {
    DeclareSetting(selectannotappearance::kActionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mAction)));
}

void GOVSelectAnnotAppearanceContentsFromAnnot::PublishValues() {
    SetSetting(selectannotappearance::kActionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mAction)));
}

// When the setting yields no int32_t value, the field keeps the action it had.
void GOVSelectAnnotAppearanceContentsFromAnnot::LoadSettings() {
    if (const int32_t* action =
            GetValueAs<int32_t>(GetSetting(selectannotappearance::kActionKey).Get()))
        mAction = *action;
}

// The argument is ignored. With action 1, an object outside annotations is selected, yet one
// inside an unselected annotation is not, because the annotation's state takes precedence over the
// action. With action 0 the first object is left out too.
bool GOVSelectAnnotAppearanceContentsFromAnnot::SelectObject(GOObject*) {
    if (const GOAnnotation* annotation = GOContextStack::TopAnnotation())
        return annotation->IsSelected();
    return mAction != 0;
}

// Leaving gives the same answer as entering as long as the same annotation is on top and its state
// has not changed.
bool GOVSelectAnnotAppearanceContentsFromAnnot::SelectOnLeaveObject(GOObject* object) {
    return SelectObject(object);
}

void CreateSelectAnnotAppearanceContentsFromAnnot(GOVisitorRegistration&) {
    // The registered instance uses action 1, so objects outside annotations are selected by
    // default.
    Register(new GOVSelectAnnotAppearanceContentsFromAnnot(1));
}
