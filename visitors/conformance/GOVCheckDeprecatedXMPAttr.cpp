/*
 * Counts deprecated XMP packet attributes in one step per document. CheckDocument sends a walker
 * from the catalog through the objects below it and hands the walker's total to a shared report
 * helper. No result is kept in the class, so there is nothing to reset between runs.
 */
#include "visitors/conformance/GOVCheckDeprecatedXMPAttr.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "visitors/conformance/GOVOccurrenceCountReport.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckDeprecatedXMPAttr.h"

namespace {
namespace checkdeprecatedxmpattr {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494455;
const int32_t kRecordMessage = 4310180;

} // namespace checkdeprecatedxmpattr
} // namespace

GOVCheckDeprecatedXMPAttr::GOVCheckDeprecatedXMPAttr() {
    using namespace checkdeprecatedxmpattr;
    // The work hangs on CheckDocument alone, so page and soft-mask content is dropped from the
    // strategy and the document kind is added.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckDeprecatedXMPAttr::GOVCheckDeprecatedXMPAttr(const GOVCheckDeprecatedXMPAttr& other) =
    default;

GOVCheckDeprecatedXMPAttr::~GOVCheckDeprecatedXMPAttr() = default;

GOVisitorBase* GOVCheckDeprecatedXMPAttr::Clone() const {
    return new GOVCheckDeprecatedXMPAttr(*this);
}

int32_t GOVCheckDeprecatedXMPAttr::GetVersion() const {
    return 1;
}

void GOVCheckDeprecatedXMPAttr::GetName(GString& out) const {
    LookupLocalizedString(checkdeprecatedxmpattr::kNameMessage, out);
}

void GOVCheckDeprecatedXMPAttr::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckDeprecatedXMPAttr::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckDeprecatedXMPAttr::CheckDocument(GODocument* document) {
    if (!document)
        return;
    // A local walker starts a new count for each document, so totals do not run together.
    GAVCheckDeprecatedXMPAttr walker;
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // The total goes out under the key Occurrences instead of as separate findings made here. The
    // call is also made when the total is zero, which leaves that case to ReportCount.
    occurrencecountreport::ReportCount(*this, *this, GName("Occurrences"), walker.GetCount());
}

void GOVCheckDeprecatedXMPAttr::ConfigurationCreated() {
    SetMessage(checkdeprecatedxmpattr::kRecordMessage);
}

void CreateCheckDeprecatedXMPAttr(GOVisitorRegistration&) {
    Register(new GOVCheckDeprecatedXMPAttr);
}
