/*
 * Takes the interactive form out of a document in three stages tied to the walk. Entering the
 * document drops the form entry from the catalog, the walk then hands over the selected
 * annotations for deletion, and leaving the document purges the fields that have become unused.
 * RemoveAnnotation does not test the annotation's kind, so it relies on ExpandInto having narrowed
 * the selection to widgets first. The class has no settings and keeps nothing of its own between
 * calls.
 */
#include "visitors/structure/GOVRemoveFormFields.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "model/resources/GOInteractiveFormManager.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {
namespace removeformfields {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x1f000;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 492475;
const int32_t kRecordMessage = 4308459;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;
const int32_t kAnnotationKind = 50;
const int32_t kWidgetKind = 0x40000;

} // namespace removeformfields
} // namespace

GOVRemoveFormFields::GOVRemoveFormFields() {
    // The walk is steered away from page and soft mask contents, which this action does not touch,
    // and towards the document and its annotations, the two kinds its overrides handle.
    mStrategy.RemoveKinds(GOObjectKindSet(removeformfields::kPageContentKind) |
                          GOObjectKindSet(removeformfields::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(removeformfields::kDocumentKind) |
                       GOObjectKindSet(removeformfields::kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(removeformfields::kWorkflowFlags);
}

GOVRemoveFormFields::GOVRemoveFormFields(const GOVRemoveFormFields& other) = default;

GOVRemoveFormFields::~GOVRemoveFormFields() = default;

GOVisitorBase* GOVRemoveFormFields::Clone() const {
    return new GOVRemoveFormFields(*this);
}

int32_t GOVRemoveFormFields::GetVersion() const {
    return removeformfields::kVersion;
}

void GOVRemoveFormFields::GetName(GString& out) const {
    LookupLocalizedString(removeformfields::kNameMessage, out);
}

int32_t GOVRemoveFormFields::ModificationFlags() const {
    return removeformfields::kModificationFlags;
}

// With a selection S on top, the stack goes from S to S S, then S S W with the widgets W, then S
// (S and W) while the clone runs. The last operator drops that intersection, so steps after this
// one find S as it was.
void GOVRemoveFormFields::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    GOVSelectAnnotation(removeformfields::kWidgetKind).ExpandInto(runList);
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVRemoveFormFields::ConfigurationCreated() {
    SetMessage(removeformfields::kRecordMessage);
}

void GOVRemoveFormFields::VisitDocument(GODocument* document) {
    if (!document)
        return;
    const GADict catalog = document->GetPDFDoc().GetRoot();
    // The key is tested first so that the permissions are invalidated only when a form really was
    // there to remove.
    if (catalog.IsValid() && catalog.HasKey("AcroForm")) {
        catalog.Remove("AcroForm");
        document->GetPDFDoc().InvalidatePermissions();
    }
}

void GOVRemoveFormFields::LeaveDocument(GODocument* document) {
    GOVDefaultRemove::LeaveDocument(document);
    // The purge has to wait for the end of the walk, because a field can still be in use as long
    // as its widget has not been deleted.
    if (document)
        GOObjectFactory::Instance()->GetFormManager(document->GetPDFDoc())->PurgeUnusedFields();
}

int32_t GOVRemoveFormFields::RemoveAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return 0;
    // The instance is recorded under this visitor and while the annotation is still in place. The
    // deletion itself is delegated to a local GOVRemoveAnnot.
    AddOwnInstance();
    GOVRemoveAnnot remover;
    remover.RemoveAnnotation(annotation);
    return 1;
}

void CreateRemoveFormFields(GOVisitorRegistration&) {
    Register(new GOVRemoveFormFields);
}
