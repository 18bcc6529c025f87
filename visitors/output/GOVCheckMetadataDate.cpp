/*
 * Reads the MetadataDate value from the document's XMP metadata and, when it comes back empty,
 * adds an instance and marks the PDF/X state violated. It needs the document object alone and has
 * no settings. Its name and message are fixed English strings, not table lookups.
 */
#include "visitors/output/GOVCheckMetadataDate.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkmetadatadate {

const uint32_t kGOVCheckMetadataDateWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kGOVCheckMetadataDatePageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const char* const kName = "Check if date is present in document XMP metadata";
// The message has no id in the library's tables: it is the record's English text.
const char* const kMessage = "MetadataDate is missing from document XMP metadata";

} // namespace checkmetadatadate
} // namespace

GOVCheckMetadataDate::GOVCheckMetadataDate() {
    using namespace checkmetadatadate;
    // Contents play no part in this check, so they are taken out of the default strategy before
    // the document kind is added.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckMetadataDatePageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kGOVCheckMetadataDateWorkflowFlags);
}

GOVCheckMetadataDate::GOVCheckMetadataDate(const GOVCheckMetadataDate& other) = default;

GOVCheckMetadataDate::~GOVCheckMetadataDate() = default;

GOVisitorBase* GOVCheckMetadataDate::Clone() const {
    return new GOVCheckMetadataDate(*this);
}

int32_t GOVCheckMetadataDate::GetVersion() const {
    return 1;
}

void GOVCheckMetadataDate::GetName(GString& out) const {
    out = GString(checkmetadatadate::kName);
}

void GOVCheckMetadataDate::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckMetadataDate::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckMetadataDate::CheckDocument(GODocument* document) {
    if (!document)
        return;
    GString text;
    // The text starts out empty, so a call that writes nothing into it leads to the same finding
    // as an empty value.
    document->ReadXMPValues(GName("MetadataDate"), text);
    if (!text.IsEmpty())
        return;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own))
        AddInstance(own);
    // Stands outside the test above on purpose of order: a disabled record suppresses the
    // instance, while the violation is still passed on.
    SetViolated();
}

void GOVCheckMetadataDate::ConfigurationCreated() {
    // Supplies the text directly for enUS, where other checks would set a message number.
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("enUS"),
                        GString(checkmetadatadate::kMessage));
}

void CreateCheckMetadataDate(GOVisitorRegistration&) {
    Register(new GOVCheckMetadataDate);
}
