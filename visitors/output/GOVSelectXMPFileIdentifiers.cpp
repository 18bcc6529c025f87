/*
 * Selects a document whose XMP metadata lacks at least one of three media-management identifiers.
 * DecideDocument runs the search, keeps the answer in mSelected and returns it.
 */
#include "visitors/output/GOVSelectXMPFileIdentifiers.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectxmpfileidentifiers {

const int32_t kGOVSelectXMPFileIdentifiersNameMessage = 433310;
const uint32_t kGOVSelectXMPFileIdentifiersWorkflowFlags = 0x20000;
// An XMP namespace is a name that is matched as text, so it must stay exactly as written, final
// slash included.
const char* const kMediaManagementNamespace = "http://ns.adobe.com/xap/1.0/mm/";
const char* const kIdentifiers[] = {"VersionID", "DocumentID", "RenditionClass"};

} // namespace selectxmpfileidentifiers
} // namespace

GOVSelectXMPFileIdentifiers::GOVSelectXMPFileIdentifiers() {
    SetID(kVisitorID);
    SetFlags(selectxmpfileidentifiers::kGOVSelectXMPFileIdentifiersWorkflowFlags);
    SetSubID(0);
}

GOVSelectXMPFileIdentifiers::GOVSelectXMPFileIdentifiers(const GOVSelectXMPFileIdentifiers& other) =
    default;

GOVSelectXMPFileIdentifiers::~GOVSelectXMPFileIdentifiers() = default;

GOVisitorBase* GOVSelectXMPFileIdentifiers::Clone() const {
    return new GOVSelectXMPFileIdentifiers(*this);
}

int32_t GOVSelectXMPFileIdentifiers::GetVersion() const {
    return 1;
}

void GOVSelectXMPFileIdentifiers::GetName(GString& out) const {
    LookupLocalizedString(selectxmpfileidentifiers::kGOVSelectXMPFileIdentifiersNameMessage, out);
}

void GOVSelectXMPFileIdentifiers::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectXMPFileIdentifiers::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectXMPFileIdentifiers::DecideDocument(GODocument* document) {
    mSelected = HasMissingIdentifier(document);
    return mSelected;
}

// A null document is not selected, while a document without metadata is, since it then lacks all
// three identifiers.
bool GOVSelectXMPFileIdentifiers::HasMissingIdentifier(GODocument* document) const {
    using namespace selectxmpfileidentifiers;
    if (!document)
        return false;
    const GOXMPMetadata* metadata = document->LoadXMPMetadata();
    if (!metadata)
        return true;
    // Only presence is asked for, not the value. With DocumentID alone present, the search already
    // ends at VersionID and the document is selected.
    for (const char* identifier : kIdentifiers)
        if (!metadata->HasProperty(GBuffer(kMediaManagementNamespace), GBuffer(identifier)))
            return true;
    return false;
}

void CreateSelectXMPFileIdentifiers(GOVisitorRegistration&) {
    Register(new GOVSelectXMPFileIdentifiers);
}
