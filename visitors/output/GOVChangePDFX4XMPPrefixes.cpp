/*
 * Parses a document's XMP metadata again with a fixed table of prefixes and saves it. The table
 * comes from the matching check, so check and fix agree on which prefixes are required. The fix
 * has no settings, and its name and message are plain English text instead of ids to look up.
 */
#include "visitors/output/GOVChangePDFX4XMPPrefixes.h"

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"

namespace {
namespace changepdfx4xmpprefixes {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const char* const kName = "Set correct document XMP name spaces";
// The message has no id in the library's tables: it is the record's English text.
const char* const kMessage = "Fixed prefixes in document XMP metadata";

} // namespace changepdfx4xmpprefixes
} // namespace

GOVChangePDFX4XMPPrefixes::GOVChangePDFX4XMPPrefixes() {
    // The fix base walks page contents only; this fix works on the document node.
    mStrategy.AddKinds(GOObjectKindSet(changepdfx4xmpprefixes::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changepdfx4xmpprefixes::kWorkflowFlags);
}

GOVChangePDFX4XMPPrefixes::GOVChangePDFX4XMPPrefixes(const GOVChangePDFX4XMPPrefixes& other) =
    default;

GOVChangePDFX4XMPPrefixes::~GOVChangePDFX4XMPPrefixes() = default;

GOVisitorBase* GOVChangePDFX4XMPPrefixes::Clone() const {
    return new GOVChangePDFX4XMPPrefixes(*this);
}

int32_t GOVChangePDFX4XMPPrefixes::GetVersion() const {
    return 1;
}

void GOVChangePDFX4XMPPrefixes::GetName(GString& out) const {
    out = GString(changepdfx4xmpprefixes::kName);
}

// There is nothing to store, and ReadSettings accepts whatever record it gets.
void GOVChangePDFX4XMPPrefixes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangePDFX4XMPPrefixes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Does not compare prefixes beforehand: whenever there is metadata it is rewritten and 3 is
// returned, even if the prefixes were already right.
int32_t GOVChangePDFX4XMPPrefixes::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    GOXMPMetadata* metadata = document->GetXMPMetadata(false);
    if (!metadata)
        return 0;
    // The prefix column carries no colon: the toolkit wants bare prefixes.
    metadata->ReparseWithNamespaces(GOVCheckPDFX4XMPPrefixes::GetRequiredPrefixes());
    // Has to follow the reparse, since it saves what the reparse has produced.
    document->SaveXMPMetadata();
    GrRecordConfiguration* own = GetRecordConfiguration();
    // Only the report entry depends on the record being enabled; the metadata is saved by now
    // either way.
    if (IsRecordEnabled(own))
        AddInstance(own);
    return 3;
}

void GOVChangePDFX4XMPPrefixes::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("enUS"),
                        GString(changepdfx4xmpprefixes::kMessage));
}

void CreateChangePDFX4XMPPrefixes(GOVisitorRegistration&) {
    Register(new GOVChangePDFX4XMPPrefixes);
}
