/*
 * Looks for three media-management properties in the document's XMP metadata and reports the
 * absent ones. CheckDocument does this in one pass and writes to one of two records:
 * mMissingMetadata when there is no metadata at all, mMissingProperty for a single absent
 * identifier. ConfigurationCreated sets up both records and so has to come before the check.
 */
#include "visitors/output/GOVCheckXMPFileIdentifiers.h"

#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkxmpfileidentifiers {

const uint32_t kGOVCheckXMPFileIdentifiersWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kGOVCheckXMPFileIdentifiersPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kCheckCategory = 3;
const char* const kName = "Check file identifiers in document XMP metadata";
const int32_t kMissingPropertyMessage = 4310161;
const int32_t kMissingMetadataMessage = 4310177;
const char* const kMediaManagementNamespace = "http://ns.adobe.com/xap/1.0/mm/";
// Each name serves both as the property looked up and as the InfoType value in the report, so a
// changed spelling alters both.
const char* const kIdentifiers[] = {"VersionID", "DocumentID", "RenditionClass"};

} // namespace checkxmpfileidentifiers
} // namespace

GOVCheckXMPFileIdentifiers::GOVCheckXMPFileIdentifiers()
    : mMissingProperty(nullptr), mMissingMetadata(nullptr) {
    using namespace checkxmpfileidentifiers;
    // The document kind replaces page content and soft masks, since only CheckDocument does any
    // work.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckXMPFileIdentifiersPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kGOVCheckXMPFileIdentifiersWorkflowFlags);
}

GOVCheckXMPFileIdentifiers::GOVCheckXMPFileIdentifiers(const GOVCheckXMPFileIdentifiers& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mMissingProperty(other.mMissingProperty), mMissingMetadata(other.mMissingMetadata) {}

GOVCheckXMPFileIdentifiers::~GOVCheckXMPFileIdentifiers() = default;

GOVisitorBase* GOVCheckXMPFileIdentifiers::Clone() const {
    return new GOVCheckXMPFileIdentifiers(*this);
}

int32_t GOVCheckXMPFileIdentifiers::GetVersion() const {
    return 1;
}

void GOVCheckXMPFileIdentifiers::GetName(GString& out) const {
    // A fixed text rather than a message looked up by number, so it is not localized.
    out = GString(checkxmpfileidentifiers::kName);
}

// There is nothing to configure, so no data is stored and ReadSettings accepts whatever record it
// is given.
void GOVCheckXMPFileIdentifiers::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckXMPFileIdentifiers::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckXMPFileIdentifiers::CheckDocument(GODocument* document) {
    using namespace checkxmpfileidentifiers;
    if (!document)
        return;
    const GOXMPMetadata* metadata = document->LoadXMPMetadata();
    if (!metadata) {
        UseUniqueObjectID();
        if (IsRecordEnabled(mMissingMetadata))
            AddInstance(mMissingMetadata);
        SetViolated();
        // Ends here so that a document without metadata gets this one finding and not one more for
        // each identifier.
        return;
    }
    const GName infoTypeKey("InfoType");
    for (const char* identifier : kIdentifiers) {
        // The namespace URI is passed, not the xmpMM prefix, which a document is free to choose
        // differently.
        if (metadata->HasProperty(GBuffer(kMediaManagementNamespace), GBuffer(identifier)))
            continue;
        UseUniqueObjectID();
        if (IsRecordEnabled(mMissingProperty)) {
            // Each absent identifier makes its own instance: metadata that holds only DocumentID
            // gives two, for VersionID and RenditionClass.
            AddInstance(mMissingProperty);
            if (IsKeyEnabled(mMissingProperty, infoTypeKey))
                AddValue(mMissingProperty, infoTypeKey,
                         GrValueRef(new GrValueBuffer(GBuffer(identifier))));
        }
        // Applies whether or not the record is enabled, so switching off the report text does not
        // hide the violation.
        SetViolated();
    }
}

void GOVCheckXMPFileIdentifiers::ConfigurationCreated() {
    using namespace checkxmpfileidentifiers;
    // The own record serves the missing properties; the call to SetMessage below gives it its
    // text.
    mMissingProperty = GetRecordConfiguration();
    SetMessage(kMissingPropertyMessage);
    mMissingMetadata = CreateRecordConfiguration(GetSeverity(), kCheckCategory);
    if (mMissingMetadata)
        SetRecordMessage(mMissingMetadata, kMissingMetadataMessage);
}

void CreateCheckXMPFileIdentifiers(GOVisitorRegistration&) {
    Register(new GOVCheckXMPFileIdentifiers);
}
