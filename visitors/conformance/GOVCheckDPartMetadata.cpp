/*
 * Reports a document as soon as it has a document-part tree. CheckDocument does the whole test;
 * the presence of the tree is enough, and neither its nodes nor any metadata in them are read.
 */
#include "visitors/conformance/GOVCheckDPartMetadata.h"

#include "core/localization/GStringTable.h"
#include "model/GODocument.h"
#include "model/native/GODPartNode.h"
#include "model/native/GODPartTree.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkdpartmetadata {

const uint32_t kWorkflowFlags = 0x100000;
const int32_t kNameMessage = 406240;
const int32_t kRecordMessage = 4312850;

} // namespace checkdpartmetadata
} // namespace

GOVCheckDPartMetadata::GOVCheckDPartMetadata() {
    SetID(kVisitorID);
    SetFlags(checkdpartmetadata::kWorkflowFlags);
}

GOVCheckDPartMetadata::GOVCheckDPartMetadata(const GOVCheckDPartMetadata& other) = default;

GOVCheckDPartMetadata::~GOVCheckDPartMetadata() = default;

GOVisitorBase* GOVCheckDPartMetadata::Clone() const {
    return new GOVCheckDPartMetadata(*this);
}

int32_t GOVCheckDPartMetadata::GetVersion() const {
    return 1;
}

void GOVCheckDPartMetadata::GetName(GString& out) const {
    LookupLocalizedString(checkdpartmetadata::kNameMessage, out);
}

void GOVCheckDPartMetadata::WriteSettings(const GOTaggedRecord&) const {}

// Accepts any record, as the check has no settings to restore.
bool GOVCheckDPartMetadata::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckDPartMetadata::CheckDocument(GODocument* document) {
    // The null test must come first, because the tree is fetched through the document. A document
    // with a tree gives one instance per call, however many parts the tree holds.
    if (!document || !document->GetDPartTree().Get())
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDPartMetadata::ConfigurationCreated() {
    SetMessage(checkdpartmetadata::kRecordMessage);
}

void CreateCheckDPartMetadata(GOVisitorRegistration&) {
    Register(new GOVCheckDPartMetadata);
}
