/*
 * Gets a document without a complete pair of file identifiers a new one, by placing a request on
 * the document and making no identifier itself. The constructor narrows the visitor to the
 * document kind, ConfigurationCreated sets the message of the record, and ChangeDocument adds an
 * instance to that record when it has made a request.
 */
#include "visitors/conformance/GOVChangeDocumentID.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changedocumentid {

const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const uint32_t kWorkflowFlags = 0x120000;
const int32_t kNameMessage = 433185;
const int32_t kRecordMessage = 4309945;

} // namespace changedocumentid
} // namespace

GOVChangeDocumentID::GOVChangeDocumentID() {
    using namespace changedocumentid;
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeDocumentID::GOVChangeDocumentID(const GOVChangeDocumentID& other) = default;

GOVChangeDocumentID::~GOVChangeDocumentID() = default;

GOVisitorBase* GOVChangeDocumentID::Clone() const {
    return new GOVChangeDocumentID(*this);
}

int32_t GOVChangeDocumentID::GetVersion() const {
    return 1;
}

void GOVChangeDocumentID::GetName(GString& out) const {
    LookupLocalizedString(changedocumentid::kNameMessage, out);
}

// There are no settings, so nothing is written and ReadSettings accepts whatever record it is
// given.
void GOVChangeDocumentID::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeDocumentID::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeDocumentID::ChangeDocument(GODocument* document) {
    // A request that is already pending counts as done, so it is neither repeated nor reported
    // again.
    if (!document || document->IsNewFileIDRequested())
        return 0;
    GBuffer first;
    GBuffer second;
    document->GetFileIDs(first, second);
    // Both must be present: a first identifier with an empty second one still leads to a request.
    if (!first.IsEmpty() && !second.IsEmpty())
        return 0;
    // The identifiers themselves are made by the save.
    document->RequestNewFileIDs();
    document->GetPDFDoc().SetModified(true);
    GrRecordConfiguration* own = GetRecordConfiguration();
    // A disabled record silences only the report; the request stands and the result is still 3.
    if (IsRecordEnabled(own))
        AddInstance(own);
    return 3;
}

void GOVChangeDocumentID::ConfigurationCreated() {
    SetMessage(changedocumentid::kRecordMessage);
}

void CreateChangeDocumentID(GOVisitorRegistration&) {
    Register(new GOVChangeDocumentID);
}
