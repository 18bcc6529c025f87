/*
 * Counts metadata streams that carry a filter by walking the object tree from the document
 * catalog. CheckDocument runs a GAVCheckMetadataFilter walker over that tree and passes its count
 * to the shared occurrence report, so the decision what counts lies in the walker. The check has
 * no settings: its constructor only fixes the identity and the kinds of object it handles, and
 * ConfigurationCreated attaches the message.
 */
#include "visitors/conformance/GOVCheckMetadataFilter.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/conformance/GOVOccurrenceCountReport.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckMetadataFilter.h"

namespace {
namespace checkmetadatafilter {

const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494452;
const int32_t kRecordMessage = 4310170;

} // namespace checkmetadatafilter
} // namespace

GOVCheckMetadataFilter::GOVCheckMetadataFilter() {
    using namespace checkmetadatafilter;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckMetadataFilter::GOVCheckMetadataFilter(const GOVCheckMetadataFilter& other) = default;

GOVCheckMetadataFilter::~GOVCheckMetadataFilter() = default;

GOVisitorBase* GOVCheckMetadataFilter::Clone() const {
    return new GOVCheckMetadataFilter(*this);
}

int32_t GOVCheckMetadataFilter::GetVersion() const {
    return 1;
}

void GOVCheckMetadataFilter::GetName(GString& out) const {
    LookupLocalizedString(checkmetadatafilter::kNameMessage, out);
}

void GOVCheckMetadataFilter::WriteSettings(const GOTaggedRecord&) const {}

// Accepts whatever record it is given without reading it, in step with WriteSettings, which stores
// nothing.
bool GOVCheckMetadataFilter::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckMetadataFilter::CheckDocument(GODocument* document) {
    if (!document)
        return;
    // A local walker for each call keeps the count of one document out of the next.
    GAVCheckMetadataFilter walker;
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // The count is valid only once the deep walk has finished, so the report has to come last.
    occurrencecountreport::ReportCount(*this, *this, GName("Occurences"), walker.GetCount());
}

void GOVCheckMetadataFilter::ConfigurationCreated() {
    SetMessage(checkmetadatafilter::kRecordMessage);
}

void CreateCheckMetadataFilter(GOVisitorRegistration&) {
    Register(new GOVCheckMetadataFilter);
}
