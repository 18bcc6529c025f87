/*
 * Tests whether the document catalog has a /Metadata key and marks the check as violated when it
 * has not. The whole decision is made in CheckDocument, without loading or parsing any metadata.
 * The check keeps no settings or state of its own; ConfigurationCreated supplies the message for
 * the instance that CheckDocument adds.
 */
#include "visitors/conformance/GOVCheckMetadataPresent.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkmetadatapresent {

const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473600;
const int32_t kRecordMessage = 4310710;

} // namespace checkmetadatapresent
} // namespace

GOVCheckMetadataPresent::GOVCheckMetadataPresent() {
    using namespace checkmetadatapresent;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

GOVCheckMetadataPresent::GOVCheckMetadataPresent(const GOVCheckMetadataPresent& other) = default;

GOVCheckMetadataPresent::~GOVCheckMetadataPresent() = default;

GOVisitorBase* GOVCheckMetadataPresent::Clone() const {
    return new GOVCheckMetadataPresent(*this);
}

int32_t GOVCheckMetadataPresent::GetVersion() const {
    return 1;
}

void GOVCheckMetadataPresent::GetName(GString& out) const {
    LookupLocalizedString(checkmetadatapresent::kNameMessage, out);
}

void GOVCheckMetadataPresent::WriteSettings(const GOTaggedRecord&) const {}

// With no options to restore, any record is accepted unread.
bool GOVCheckMetadataPresent::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckMetadataPresent::CheckDocument(GODocument* document) {
    if (!document)
        return;
    // Only the key matters. A /Metadata entry holding a number, say, passes here and is left to
    // GOVCheckMetadataType, which adds a separate record for an entry that is no stream.
    if (document->GetPDFDoc().GetRoot().HasKey(GName("Metadata")))
        return;
    AddOwnInstance();
    SetViolated();
}

void GOVCheckMetadataPresent::ConfigurationCreated() {
    SetMessage(checkmetadatapresent::kRecordMessage);
}

void CreateCheckMetadataPresent(GOVisitorRegistration&) {
    Register(new GOVCheckMetadataPresent);
}
