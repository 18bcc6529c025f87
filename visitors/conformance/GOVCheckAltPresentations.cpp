/*
 * Reports a document whose catalog has a /Names dictionary with an AlternatePresentations entry.
 * The constructor limits the walk to what CheckDocument needs, and ConfigurationCreated supplies
 * the message for the instance that CheckDocument adds. The check has no settings and keeps no
 * state between documents.
 */
#include "visitors/conformance/GOVCheckAltPresentations.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkaltpresentations {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494466;
const int32_t kRecordMessage = 4310220;

} // namespace checkaltpresentations
} // namespace

GOVCheckAltPresentations::GOVCheckAltPresentations() {
    using namespace checkaltpresentations;
    // The answer lies in the catalog, so page and soft mask content need not be walked for it.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckAltPresentations::GOVCheckAltPresentations(const GOVCheckAltPresentations& other) = default;

GOVCheckAltPresentations::~GOVCheckAltPresentations() = default;

GOVisitorBase* GOVCheckAltPresentations::Clone() const {
    return new GOVCheckAltPresentations(*this);
}

int32_t GOVCheckAltPresentations::GetVersion() const {
    return checkaltpresentations::kVersion;
}

void GOVCheckAltPresentations::GetName(GString& out) const {
    LookupLocalizedString(checkaltpresentations::kNameMessage, out);
}

void GOVCheckAltPresentations::WriteSettings(const GOTaggedRecord&) const {}

// Nothing is stored by WriteSettings, so there is nothing to read and the answer is true for any
// record.
bool GOVCheckAltPresentations::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckAltPresentations::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const GADict root = document->GetPDFDoc().GetRoot();
    // The catalog is tested before its first lookup; a document without a usable one is passed
    // over, not reported.
    if (!root.IsValid() || root.IsNull())
        return;
    const GAObject names = root.Get(GName("Names"));
    // The type is tested first because only a dictionary may be converted and asked for the key.
    // The key alone decides, so an entry with an empty value is reported too.
    if (names.GetType() != GAObjectImp::kDict ||
        !GADict(names).HasKey(GName("AlternatePresentations")))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckAltPresentations::ConfigurationCreated() {
    SetMessage(checkaltpresentations::kRecordMessage);
}

void CreateCheckAltPresentations(GOVisitorRegistration&) {
    Register(new GOVCheckAltPresentations);
}
