/*
 * Moves a document's objects out of their object streams and sets the save hint that asks for none
 * to be written. The constructor turns the inherited strategy from contents to the document, so
 * the work happens in VisitDocument, where a GAVRemObjComp is run over the PDF objects. What that
 * helper reports decides only whether an instance is recorded.
 */
#include "visitors/document/GOVRemoveComprObjStreams.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/document/GAVRemObjComp.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removecomprobjstreams {

const int32_t kNameMessage = 492990;
const int32_t kRecordMessage = 4309110;
const uint32_t kWorkflowFlags = 2;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
// The document's save hint that asks for no object streams.
const int32_t kNoObjectStreams = 1;

} // namespace removecomprobjstreams
} // namespace

GOVRemoveComprObjStreams::GOVRemoveComprObjStreams() {
    // One pass over the PDF objects covers the whole document, so page and soft-mask contents are
    // dropped as targets and the document kind takes their place.
    mStrategy.RemoveKinds(GOObjectKindSet(removecomprobjstreams::kPageContentKind) |
                          GOObjectKindSet(removecomprobjstreams::kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(removecomprobjstreams::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(removecomprobjstreams::kWorkflowFlags);
}

GOVRemoveComprObjStreams::GOVRemoveComprObjStreams(const GOVRemoveComprObjStreams& other) = default;

GOVRemoveComprObjStreams::~GOVRemoveComprObjStreams() = default;

void GOVRemoveComprObjStreams::VisitDocument(GODocument* document) {
    if (!document->IsSelected())
        return;
    const GADoc& doc = document->GetPDFDoc();
    GAVRemObjComp removal;
    GAPartialProcessingStrategy strategy(false, false);
    // This key keeps the walk away from metadata streams, so they stay as they are.
    strategy.AddKey(GName("Metadata"));
    doc.Process(removal, strategy);
    // Set even when nothing was moved: a selected document without object streams still gets the
    // hint, but records no instance.
    doc.SetSaveHint(removecomprobjstreams::kNoObjectStreams);
    if (removal.HasChanged())
        AddOwnInstance();
}

GOVisitorBase* GOVRemoveComprObjStreams::Clone() const {
    return new GOVRemoveComprObjStreams(*this);
}

void GOVRemoveComprObjStreams::WriteSettings(const GOTaggedRecord&) const {}

// There is nothing to restore, so reading succeeds whatever the record holds.
bool GOVRemoveComprObjStreams::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVRemoveComprObjStreams::GetName(GString& out) const {
    LookupLocalizedString(removecomprobjstreams::kNameMessage, out);
}

void GOVRemoveComprObjStreams::ConfigurationCreated() {
    SetMessage(removecomprobjstreams::kRecordMessage);
}

void CreateRemoveComprObjStreams(GOVisitorRegistration&) {
    Register(new GOVRemoveComprObjStreams());
}
