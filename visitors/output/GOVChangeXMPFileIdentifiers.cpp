/*
 * Replaces three media management properties in a document's XMP metadata with new identifiers and
 * saves the metadata back to the document. The work is done in a single document hook, so the
 * strategy is set up to visit the document and to leave out page and soft mask contents. There are
 * no settings to store, and existing values of the three properties are overwritten on each run.
 */
#include "visitors/output/GOVChangeXMPFileIdentifiers.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "core/text/GUniqueIdGenerator.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changexmpfileidentifiers {

const uint32_t kGOVChangeXMPFileIdentifiersWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kGOVChangeXMPFileIdentifiersPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kGOVChangeXMPFileIdentifiersNameMessage = 433305;
const int32_t kGOVChangeXMPFileIdentifiersRecordMessage = 4310375;
const char* const kMediaManagementNamespace = "http://ns.adobe.com/xap/1.0/mm/";

} // namespace changexmpfileidentifiers
} // namespace

GOVChangeXMPFileIdentifiers::GOVChangeXMPFileIdentifiers() {
    using namespace changexmpfileidentifiers;
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeXMPFileIdentifiersPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeXMPFileIdentifiersWorkflowFlags);
}

GOVChangeXMPFileIdentifiers::GOVChangeXMPFileIdentifiers(const GOVChangeXMPFileIdentifiers& other) =
    default;

GOVChangeXMPFileIdentifiers::~GOVChangeXMPFileIdentifiers() = default;

GOVisitorBase* GOVChangeXMPFileIdentifiers::Clone() const {
    return new GOVChangeXMPFileIdentifiers(*this);
}

int32_t GOVChangeXMPFileIdentifiers::GetVersion() const {
    return 1;
}

void GOVChangeXMPFileIdentifiers::GetName(GString& out) const {
    LookupLocalizedString(changexmpfileidentifiers::kGOVChangeXMPFileIdentifiersNameMessage, out);
}

void GOVChangeXMPFileIdentifiers::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeXMPFileIdentifiers::ReadSettings(const GOTaggedRecord&) {
    return true;
}

GBuffer GOVChangeXMPFileIdentifiers::MakeDocumentID() {
    GUniqueIdGenerator generator;
    GBuffer hex;
    generator.Generate(hex);
    GBuffer id("uuid:");
    // Each pair is an offset and a length in the generated digits. The lengths add up to 32, and
    // each offset is the sum of the lengths before it, so no digit is skipped or used twice. For
    // example, 00112233445566778899aabbccddeeff becomes uuid:00112233-4455-6677-8899-aabbccddeeff.
    const int32_t groups[][2] = {{0, 8}, {8, 4}, {12, 4}, {16, 4}, {20, 12}};
    for (int32_t i = 0; i < 5; ++i) {
        if (i > 0)
            id += "-";
        id += hex.Mid(groups[i][0], groups[i][1]);
    }
    return id;
}

int32_t GOVChangeXMPFileIdentifiers::ChangeDocument(GODocument* document) {
    using namespace changexmpfileidentifiers;
    if (!document)
        return 0;
    GOXMPMetadata* metadata = document->GetXMPMetadata(true);
    // Without a metadata object nothing is written and no finding is added.
    if (!metadata)
        return 0;
    const GBuffer ns(kMediaManagementNamespace);
    // The prefix is registered before the first property is set, so that the namespace is known
    // under xmpMM when the properties are written.
    metadata->RegisterNamespace(ns, GBuffer("xmpMM"));
    metadata->SetProperty(ns, GBuffer("DocumentID"), MakeDocumentID());
    metadata->SetProperty(ns, GBuffer("VersionID"), GBuffer("0"));
    metadata->SetProperty(ns, GBuffer("RenditionClass"), GBuffer("Default"));
    // The properties are set on the metadata object only; this call carries them over to the
    // document, so it has to follow the last of them.
    document->SaveXMPMetadata();
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own))
        AddInstance(own);
    return 3;
}

void GOVChangeXMPFileIdentifiers::ConfigurationCreated() {
    SetMessage(changexmpfileidentifiers::kGOVChangeXMPFileIdentifiersRecordMessage);
}

void CreateChangeXMPFileIdentifiers(GOVisitorRegistration&) {
    Register(new GOVChangeXMPFileIdentifiers);
}
