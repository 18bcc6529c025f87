/*
 * Takes selected sub-paths, content objects, clipping objects and annotations out of a document as
 * the walk hands them over, one method for each sort. The content and sub-path methods first
 * decide whether the object may go, then report it, and delete it last, so that the report is made
 * while it is still in place. Sub-paths and their owners work together through the selection: a
 * path emptied by RemoveSubPath is selected there and taken out later by the method for its owner,
 * without a second report.
 */
#include "visitors/library/GOVDefaultRemove.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOSubPath.h"
#include "model/resources/GOPathBase.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVRemoveAnnot.h"

namespace {

const int32_t kGOVDefaultRemoveNameMessage = 410030;
const uint32_t kFlags = 0xc01fc80;
const int32_t kSubID = 3;

// Kind codes the rules look at.
const GOObjectKindSet kInlinePSKind(15);
const GOObjectKindSet kMarkKind(16);
const GOObjectKindSet kPathKind(21);
const GOObjectKindSet kClipPathKind(22);
const GOObjectKindSet kFormKind(28);
const GOObjectKindSet kPSXObjectKind(30);

// An object that is no GOPathBase counts as having no sub-paths, so callers need not test the kind
// first.
bool HasSubPaths(GOObject& object) {
    const GOPathBase* geometry = dynamic_cast<const GOPathBase*>(&object);
    return geometry && geometry->GetSubPathCount() > 0;
}

// Whether the form's content holds anything but marks; a form without a content holds nothing.
bool FormPaintsSomething(GOObject& object) {
    GOForm* form = dynamic_cast<GOForm*>(&object);
    GOContent* content = form ? form->GetContent() : nullptr;
    if (!content)
        return false;
    // One entry of another kind settles it: with marks at 0 and 1 and something else at 2, the
    // answer is true at index 2.
    for (int32_t i = 0; i < content->GetCount(); ++i)
        if (!content->GetAt(i)->GetKindSet().Intersects(kMarkKind))
            return true;
    return false;
}

} // namespace

GOVDefaultRemove::GOVDefaultRemove() : mRemoveFormsAlways(false) {
    mStrategy.AddKinds(GOObjectKindSet(6) | GOObjectKindSet(7) | GOObjectKindSet(47) |
                       GOObjectKindSet(50) | GOObjectKindSet(17));
    // Pages whose content was not built are streamed once rather than built.
    mStrategy.SetMode(GOProcessingStrategyDefault::kStreamOnce);
    SetID(kVisitorID);
    SetFlags(kFlags);
    SetSubID(kSubID);
}

GOVDefaultRemove::GOVDefaultRemove(const GOVDefaultRemove& other)
    : GOVDefaultRemoveBase(other), mRemoveFormsAlways(other.mRemoveFormsAlways),
      mAnnotationRemover() {}

GOVDefaultRemove::~GOVDefaultRemove() = default;

GOVisitorBase* GOVDefaultRemove::Clone() const {
    return new GOVDefaultRemove(*this);
}

void GOVDefaultRemove::GetName(GString& out) const {
    LookupLocalizedString(kGOVDefaultRemoveNameMessage, out);
}

void GOVDefaultRemove::WriteSettings(const GOTaggedRecord&) const {}

bool GOVDefaultRemove::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVDefaultRemove::ConfigurationCreated() {
    SetMessage(kRemovedMessage);
}

int32_t GOVDefaultRemove::RemoveAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return 0;
    if (!mAnnotationRemover)
        mAnnotationRemover = std::make_unique<GOVRemoveAnnot>();
    // Set on every call, since the remover is kept from one annotation to the next while this
    // action's severity or collecting may have changed.
    mAnnotationRemover->SetSeverityFlags(IsCollectingAll() || GetSeverity() != kDoNotLog);
    mAnnotationRemover->PrepareRecordConfiguration();
    annotation->Process(*mAnnotationRemover);
    mAnnotationRemover->ReservedHook();
    return 0;
}

void GOVDefaultRemove::ReportRemoved(int32_t objectTypeText) {
    UseUniqueRemovedID();
    // Without a record configuration the removal still takes place; only the log entry is left
    // out.
    if (HasRecordConfiguration())
        LogStringID(GetRecordConfiguration(), GName("ObjectType"), objectTypeText);
}

int32_t GOVDefaultRemove::RemoveContentObject(GOContentObject* contentObject) {
    const GOObjectKindSet& kinds = contentObject->GetKindSet();
    // A form with content other than marks stays unless mRemoveFormsAlways is set; a form without
    // a content passes this test and can be deleted.
    if (kinds.Intersects(kFormKind) && !mRemoveFormsAlways && FormPaintsSomething(*contentObject))
        return 0;
    // An object that is in no content cannot be taken out of one: claiming its removal would
    // report a change that never happened.
    GOContent* content = contentObject->GetOwnerContent();
    if (!content)
        return 0;
    if (kinds.Intersects(kPathKind)) {
        // A path whose sub-paths were all removed before was reported with them.
        if (HasSubPaths(*contentObject))
            ReportRemoved(kObjectText);
    } else {
        const bool postScript = kinds.Intersects(kInlinePSKind) || kinds.Intersects(kPSXObjectKind);
        ReportRemoved(postScript ? kPostScriptText : kObjectText);
    }
    content->Delete(contentObject);
    return kRemoved;
}

int32_t GOVDefaultRemove::RemoveSubPath(GOSubPath* subPath) {
    GOPathBase* geometry = subPath->GetOwnerPath();
    // The cast also gives null when the sub-path has no owner. A selected owner is left alone here
    // because it goes as a whole, with one report instead of one for each sub-path.
    GOObject* owner = dynamic_cast<GOObject*>(geometry);
    if (!owner || owner->IsSelected())
        return 0;
    const GOObjectKindSet& kinds = owner->GetKindSet();
    if (!kinds.Intersects(kPathKind) && !kinds.Intersects(kClipPathKind))
        return 0;
    ReportRemoved(kObjectText);
    // With both sub-paths of a path selected, the first call leaves one and the second leaves
    // none. Invert then selects the owner, which the check above found unselected; on a selected
    // owner it would do the opposite. Two removals are reported and the emptied owner adds none.
    geometry->DeleteSubPath(subPath);
    // Selected now, the emptied path or clip path is removed when the walk reaches it.
    if (geometry->GetSubPathCount() == 0)
        owner->Invert();
    return kRemoved;
}

int32_t GOVDefaultRemove::RemoveClippingObject(GOClippingObject* clippingObject) {
    // An empty clip path was already reported through its sub-paths; clipping objects of other
    // kinds are reported whatever they hold.
    if (!clippingObject->GetKindSet().Intersects(kClipPathKind) || HasSubPaths(*clippingObject))
        ReportRemoved(kObjectText);
    // Whatever it clipped is no longer clipped by it.
    GetProcessingStrategy().FirstVisitOfClipChange(clippingObject, nullptr, false);
    // With no content on the stack there is nothing to mark as changed, and the removal still
    // counts.
    if (GOContent* content = GOContextStack::TopContent())
        content->SetChanged();
    return kRemoved;
}

void CreateDefaultRemove() {
    Register(new GOVDefaultRemove);
}
