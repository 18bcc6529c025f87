/*
 * Reports a document unless both of its file identifiers are present. The constructor directs the
 * check at the document itself, so CheckDocument does all the work and gives at most one finding
 * per call. There are no settings to store or read.
 */
#include "visitors/conformance/GOVCheckDocumentID.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdocumentid {

const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const uint32_t kWorkflowFlags = 0x120000;
const int32_t kNameMessage = 433100;
const int32_t kRecordMessage = 4309950;

} // namespace checkdocumentid
} // namespace

GOVCheckDocumentID::GOVCheckDocumentID() {
    using namespace checkdocumentid;
    // Page content and soft masks are taken out of the default kinds and the document is added,
    // since nothing below page level matters to this check.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckDocumentID::GOVCheckDocumentID(const GOVCheckDocumentID& other) = default;

GOVCheckDocumentID::~GOVCheckDocumentID() = default;

GOVisitorBase* GOVCheckDocumentID::Clone() const {
    return new GOVCheckDocumentID(*this);
}

int32_t GOVCheckDocumentID::GetVersion() const {
    return 1;
}

void GOVCheckDocumentID::GetName(GString& out) const {
    LookupLocalizedString(checkdocumentid::kNameMessage, out);
}

void GOVCheckDocumentID::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckDocumentID::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckDocumentID::CheckDocument(GODocument* document) {
    // The null test has to come first, as the second condition uses the document. A requested new
    // identifier makes the present ones irrelevant.
    if (!document || document->IsNewFileIDRequested())
        return;
    GBuffer first;
    GBuffer second;
    document->GetFileIDs(first, second);
    // One identifier is not enough: a filled first with an empty second is still reported.
    if (!first.IsEmpty() && !second.IsEmpty())
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDocumentID::ConfigurationCreated() {
    SetMessage(checkdocumentid::kRecordMessage);
}

void CreateCheckDocumentID(GOVisitorRegistration&) {
    Register(new GOVCheckDocumentID);
}
