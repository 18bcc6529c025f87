/*
 * Counts the streams reachable from the catalog that take their data from external files and hands
 * the number to the shared count report. CheckDocument runs a fresh walker over the objects below
 * the catalog and then passes on its total, so no count carries over from one document to the
 * next. ConfigurationCreated supplies the message for the finding, and there are no settings to
 * store.
 */
#include "visitors/conformance/GOVCheckExternalStreams.h"

#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "visitors/conformance/GOVOccurrenceCountReport.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckExternalStreams.h"

namespace {
namespace checkexternalstreams {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 433130;
const int32_t kRecordMessage = 4309980;

} // namespace checkexternalstreams
} // namespace

GOVCheckExternalStreams::GOVCheckExternalStreams() {
    using namespace checkexternalstreams;
    // Page and soft mask content is not needed: the walk goes over PDF objects from the catalog,
    // not over page content.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckExternalStreams::GOVCheckExternalStreams(const GOVCheckExternalStreams& other) = default;

GOVCheckExternalStreams::~GOVCheckExternalStreams() = default;

GOVisitorBase* GOVCheckExternalStreams::Clone() const {
    return new GOVCheckExternalStreams(*this);
}

int32_t GOVCheckExternalStreams::GetVersion() const {
    return checkexternalstreams::kVersion;
}

void GOVCheckExternalStreams::GetName(GString& out) const {
    LookupLocalizedString(checkexternalstreams::kNameMessage, out);
}

void GOVCheckExternalStreams::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckExternalStreams::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckExternalStreams::CheckDocument(GODocument* document) {
    if (!document)
        return;
    // A stop the user asked for ends the hook here.
    const GProgressSection section(0);
    GAVCheckExternalStreams walker;
    // Every key followed, every object once: metadata streams count too.
    GAPartialProcessingStrategy strategy(false, false);
    // The walk has to finish before GetCount is read below, because the walker gathers its total
    // while Process takes it through the objects.
    document->GetPDFDoc().GetRoot().Process(walker, strategy);
    // The count is passed on as it stands, zero included; this method calls neither AddOwnInstance
    // nor SetViolated and leaves the finding to ReportCount.
    occurrencecountreport::ReportCount(*this, *this, GName("Occurences"), walker.GetCount());
}

void GOVCheckExternalStreams::ConfigurationCreated() {
    SetMessage(checkexternalstreams::kRecordMessage);
}

void CreateCheckExternalStreams(GOVisitorRegistration&) {
    Register(new GOVCheckExternalStreams);
}
