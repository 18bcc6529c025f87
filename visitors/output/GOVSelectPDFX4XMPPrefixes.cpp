/*
 * Selects a document when the search for wrong XMP namespace prefixes finds at least one; the
 * search itself belongs to GOVCheckPDFX4XMPPrefixes, and this class adds only the yes or no
 * answer.
 */
#include "visitors/output/GOVSelectPDFX4XMPPrefixes.h"

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"

namespace {
namespace selectpdfx4xmpprefixes {

const uint32_t kWorkflowFlags = 0x20000;
const char* const kName = "Select if document XMP contains an invalid name space prefix";

} // namespace selectpdfx4xmpprefixes
} // namespace

GOVSelectPDFX4XMPPrefixes::GOVSelectPDFX4XMPPrefixes() {
    SetID(kVisitorID);
    SetFlags(selectpdfx4xmpprefixes::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectPDFX4XMPPrefixes::GOVSelectPDFX4XMPPrefixes(const GOVSelectPDFX4XMPPrefixes& other) =
    default;

GOVSelectPDFX4XMPPrefixes::~GOVSelectPDFX4XMPPrefixes() = default;

GOVisitorBase* GOVSelectPDFX4XMPPrefixes::Clone() const {
    return new GOVSelectPDFX4XMPPrefixes(*this);
}

int32_t GOVSelectPDFX4XMPPrefixes::GetVersion() const {
    return 1;
}

void GOVSelectPDFX4XMPPrefixes::GetName(GString& out) const {
    out = GString(selectpdfx4xmpprefixes::kName);
}

void GOVSelectPDFX4XMPPrefixes::WriteSettings(const GOTaggedRecord&) const {}

// There are no settings, so the record is left unread and reading it succeeds whatever it holds.
bool GOVSelectPDFX4XMPPrefixes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectPDFX4XMPPrefixes::DecideDocument(GODocument* document) {
    if (!document)
        return false;
    GTable<GOXMPNamespacePair> wrong;
    // Using the check's own search keeps this selection in line with that check: a change to its
    // prefix rules takes effect here too. The pairs found are only counted and go away with the
    // local table.
    GOVCheckPDFX4XMPPrefixes::FindWrongPrefixes(*document, wrong);
    return wrong.GetCount() > 0;
}

void CreateSelectPDFX4XMPPrefixes(GOVisitorRegistration&) {
    Register(new GOVSelectPDFX4XMPPrefixes);
}
