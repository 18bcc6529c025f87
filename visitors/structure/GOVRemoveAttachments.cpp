/*
 * Removes embedded files from the document catalog and file attachment annotations from the
 * selection. ExpandInto builds the run list that narrows the selection to those annotations before
 * this visitor runs. VisitDocument handles the catalog side and RemoveAnnotation the annotations,
 * each adding to its own record configuration, which ConfigurationCreated has to make first for
 * anything to be reported. Removal itself does not depend on the records.
 */
#include "visitors/structure/GOVRemoveAttachments.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAString.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVRemoveAnnot.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {
namespace removeattachments {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xe3fe0000;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 474700;
const int32_t kRemovedFilesMessage = 4311510;
const int32_t kRemovedAnnotationMessage = 4311511;
const int32_t kDocumentKind = 2;
const int32_t kAnnotationKind = 50;
const int32_t kFileAttachmentKind = 0x2000;
const char* const kCompatibilityPrefix = "ADBE::FileAttachmentsCompatibility";

// A byte-wise prefix test, so any ending after the prefix matches. Entries that are not strings or
// are shorter than the prefix are refused before a byte is read.
bool IsCompatibilityName(const GAObject& entry) {
    if (entry.GetType() != GAObjectImp::kString)
        return false;
    const GBuffer bytes = GAString(entry).GetBytes();
    const GBuffer prefix(kCompatibilityPrefix);
    if (bytes.Length() < prefix.Length())
        return false;
    for (int32_t i = 0; i < prefix.Length(); ++i)
        if (bytes.Data()[i] != prefix.Data()[i])
            return false;
    return true;
}

// Gives an invalid dictionary when the key is missing or holds another type, so callers need only
// test IsValid.
GADict DictUnder(const GADict& parent, const char* key) {
    const GAObject entry = parent.Get(key);
    return entry.GetType() == GAObjectImp::kDict ? GADict(entry) : GADict();
}

// The name-array entries that let viewers of old find the attachments go with them, each with
// the action after it.
void RemoveCompatibilityScripts(const GADict& names) {
    const GADict javaScript = DictUnder(names, "JavaScript");
    if (!javaScript.IsValid())
        return;
    const GAObject entry = javaScript.Get("Names");
    if (entry.GetType() == GAObjectImp::kArray) {
        const GAArray list(entry);
        // The array alternates name and action, so the walk takes steps of two from the last pair.
        // With 4 entries it looks at index 2, then 0; going backwards, a removal does not shift
        // the pairs still to be checked.
        for (int32_t i = list.GetCount() - 2; i >= 0; --i) {
            if (i + 1 < list.GetCount() && IsCompatibilityName(list.Get(i))) {
                // The action goes first, while the name's index i is still valid.
                list.RemoveAt(i + 1);
                list.RemoveAt(i);
            }
        }
        // Emptied containers are removed from the inside out: the array, then the JavaScript
        // dictionary, and finally Names in VisitDocument.
        if (list.GetCount() == 0)
            javaScript.Remove("Names");
    }
    if (javaScript.GetCount() == 0)
        names.Remove("JavaScript");
}

} // namespace removeattachments
} // namespace

GOVRemoveAttachments::GOVRemoveAttachments() : mRemovedFiles(nullptr), mRemovedAnnotation(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(removeattachments::kDocumentKind) |
                       GOObjectKindSet(removeattachments::kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(removeattachments::kWorkflowFlags);
}

// The record configurations are not copied, so a clone reports nothing until its own
// ConfigurationCreated has run.
GOVRemoveAttachments::GOVRemoveAttachments(const GOVRemoveAttachments& other)
    : GOVDefaultRemove(other), mRemovedFiles(nullptr), mRemovedAnnotation(nullptr) {}

GOVRemoveAttachments::~GOVRemoveAttachments() = default;

GOVisitorBase* GOVRemoveAttachments::Clone() const {
    return new GOVRemoveAttachments(*this);
}

int32_t GOVRemoveAttachments::GetVersion() const {
    return removeattachments::kVersion;
}

void GOVRemoveAttachments::GetName(GString& out) const {
    LookupLocalizedString(removeattachments::kNameMessage, out);
}

int32_t GOVRemoveAttachments::ModificationFlags() const {
    return removeattachments::kModificationFlags;
}

// The duplicate is what the AND narrows, and dropping it at the end leaves the incoming selection
// as it was. With a selection S the visitor works on the file attachments within S, and S is on
// top again afterwards.
void GOVRemoveAttachments::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVSelectAnnotation(removeattachments::kFileAttachmentKind));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVRemoveAttachments::ConfigurationCreated() {
    GOVDefaultRemove::ConfigurationCreated();
    mRemovedFiles = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mRemovedFiles, removeattachments::kRemovedFilesMessage);
    mRemovedAnnotation = CreateRecordConfiguration(GetSeverity(), GetCategory());
    SetRecordMessage(mRemovedAnnotation, removeattachments::kRemovedAnnotationMessage);
}

void GOVRemoveAttachments::VisitDocument(GODocument* document) {
    if (!document)
        return;
    const GADict catalog = document->GetPDFDoc().GetRoot();
    // A catalog with a Collection entry is a portfolio, whose files are its content, so the
    // compatibility scripts stay as well.
    if (!catalog.IsValid() || catalog.HasKey("Collection"))
        return;
    const GADict names = removeattachments::DictUnder(catalog, "Names");
    if (!names.IsValid())
        return;
    if (names.HasKey("EmbeddedFiles")) {
        names.Remove("EmbeddedFiles");
        if (mRemovedFiles && IsRecordEnabled(mRemovedFiles))
            AddInstance(mRemovedFiles);
    }
    // Runs even when there was no EmbeddedFiles entry, so leftover scripts are still cleared. It
    // must come before the count test, since it can take the last entry out of Names.
    removeattachments::RemoveCompatibilityScripts(names);
    if (names.GetCount() == 0)
        catalog.Remove("Names");
}

// Checks the kind itself, so an annotation of another kind is left alone and gives 0 whatever the
// selection holds.
int32_t GOVRemoveAttachments::RemoveAnnotation(GOAnnotation* annotation) {
    if (!annotation ||
        GOVSelectAnnotation::KindOf(*annotation) != removeattachments::kFileAttachmentKind)
        return 0;
    // The instance is added while the annotation still exists.
    if (mRemovedAnnotation && IsRecordEnabled(mRemovedAnnotation))
        AddInstance(mRemovedAnnotation);
    // Its records are never made, so it reports nothing of its own.
    GOVRemoveAnnot remover;
    remover.RemoveAnnotation(annotation);
    return 1;
}

void CreateRemoveAttachments(GOVisitorRegistration&) {
    Register(new GOVRemoveAttachments);
}
