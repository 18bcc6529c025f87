/*
 * Runs a GAVCheckPDFAXMPSchemas walker over the objects below the catalog when the document ends
 * and hands its error count to the shared count report. The walker is local to EndOfDocument, so a
 * count never carries over from one document to the next. It gets the document's own metadata
 * packet before the walk begins.
 */
#include "visitors/conformance/GOVCheckPDFAXMPSchemas.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/conformance/GOVOccurrenceCountReport.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckPDFAXMPSchemas.h"

namespace {
namespace checkpdfaxmpschemasconformance {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kNameMessage = 494495;
const int32_t kRecordMessage = 4310497;

} // namespace checkpdfaxmpschemasconformance
} // namespace

GOVCheckPDFAXMPSchemas::GOVCheckPDFAXMPSchemas(int32_t standard)
    : GOVDocumentVersionCheck(kVisitorID, checkpdfaxmpschemasconformance::kWorkflowFlags,
                              standard) {}

GOVCheckPDFAXMPSchemas::GOVCheckPDFAXMPSchemas(const GOVCheckPDFAXMPSchemas& other) = default;

GOVCheckPDFAXMPSchemas::~GOVCheckPDFAXMPSchemas() = default;

GOVisitorBase* GOVCheckPDFAXMPSchemas::Clone() const {
    return new GOVCheckPDFAXMPSchemas(*this);
}

int32_t GOVCheckPDFAXMPSchemas::GetVersion() const {
    return 1;
}

void GOVCheckPDFAXMPSchemas::GetName(GString& out) const {
    LookupLocalizedString(checkpdfaxmpschemasconformance::kNameMessage, out);
}

void GOVCheckPDFAXMPSchemas::ConfigurationCreated() {
    SetMessage(checkpdfaxmpschemasconformance::kRecordMessage);
}

void GOVCheckPDFAXMPSchemas::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    GAVCheckPDFAXMPSchemas walker(GetVersionSetting());
    const GAObject metadata = document->GetPDFDoc().GetRoot().Get("Metadata");
    // The type is tested first, because GAStream is made from the object only once it is known to
    // be a stream. Without a suitable Metadata entry the walk still runs, just with no document
    // packet set.
    if (metadata.GetType() == GAObjectImp::kStream && IsXMLMetadataStream(GAStream(metadata))) {
        GBuffer packet;
        GAStream(metadata).GetData(packet);
        walker.SetDocumentMetadata(packet);
    }
    // SetDocumentMetadata has to come before this call, as the walker visits the streams in here
    // and needs the packet by then.
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    occurrencecountreport::ReportCount(*this, *this, GName("Occurrences"), walker.GetErrorCount());
}

void CreateCheckPDFAXMPSchemas(GOVisitorRegistration&) {
    Register(new GOVCheckPDFAXMPSchemas(6));
}
