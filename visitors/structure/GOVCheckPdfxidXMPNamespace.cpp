/*
 * Checks the PDF/X identification properties in a document's XMP metadata and can report three
 * things: no metadata, a property other than the version, and no version property. CheckDocument
 * does all the work in one pass, with a record for each of the three findings.
 * ConfigurationCreated fills in these records and so has to run before the check, as a new object
 * holds null pointers. The check has no settings to store.
 */
#include "visitors/structure/GOVCheckPdfxidXMPNamespace.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkpdfxidxmpnamespace {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kCheckCategory = 3;
const int32_t kNameMessage = 494453;
const int32_t kInvalidPropertyMessage = 4310175;
const int32_t kVersionMissingMessage = 4310176;
const int32_t kMetadataMissingMessage = 4310177;
const char* const kPdfxidNamespace = "http://www.npes.org/pdfx/ns/id/";
// Compared with the whole property path, so the prefix is part of the match.
const char* const kVersionProperty = "pdfxid:GTS_PDFXVersion";

} // namespace checkpdfxidxmpnamespace
} // namespace

GOVCheckPdfxidXMPNamespace::GOVCheckPdfxidXMPNamespace()
    : mInvalidProperty(nullptr), mVersionMissing(nullptr), mMetadataMissing(nullptr) {
    using namespace checkpdfxidxmpnamespace;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
}

// The copy points at the same three records as its source until its own ConfigurationCreated
// replaces them all.
GOVCheckPdfxidXMPNamespace::GOVCheckPdfxidXMPNamespace(const GOVCheckPdfxidXMPNamespace& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mInvalidProperty(other.mInvalidProperty), mVersionMissing(other.mVersionMissing),
      mMetadataMissing(other.mMetadataMissing) {}

GOVCheckPdfxidXMPNamespace::~GOVCheckPdfxidXMPNamespace() = default;

GOVisitorBase* GOVCheckPdfxidXMPNamespace::Clone() const {
    return new GOVCheckPdfxidXMPNamespace(*this);
}

int32_t GOVCheckPdfxidXMPNamespace::GetVersion() const {
    return 1;
}

void GOVCheckPdfxidXMPNamespace::GetName(GString& out) const {
    LookupLocalizedString(checkpdfxidxmpnamespace::kNameMessage, out);
}

void GOVCheckPdfxidXMPNamespace::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckPdfxidXMPNamespace::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVCheckPdfxidXMPNamespace::CheckDocument(GODocument* document) {
    using namespace checkpdfxidxmpnamespace;
    if (!document)
        return;
    const GOXMPMetadata* metadata = document->LoadXMPMetadata();
    // Missing metadata is a finding of its own and ends the check, so a missing version is not
    // reported on top of it.
    if (!metadata) {
        UseUniqueObjectID();
        if (IsRecordEnabled(mMetadataMissing))
            AddInstance(mMetadataMissing);
        // Stands outside the test for an enabled record, here and at the other two findings: a
        // switched-off record hides the report but the document still counts as violated.
        SetViolated();
        return;
    }
    bool versionFound = false;
    const GName propertyKey("PropertyName");
    try {
        for (GOXMPPropertyIterator it = metadata->BeginProperties(kPdfxidNamespace, true);
             it != GOXMPPropertyIterator::End(); it.Next()) {
            // With the version and one other property, only the other is reported. With the other
            // property alone there are two findings, that property and the missing version.
            if (it.GetPath() == GBuffer(kVersionProperty)) {
                versionFound = true;
                continue;
            }
            UseUniqueObjectID();
            if (IsRecordEnabled(mInvalidProperty)) {
                AddInstance(mInvalidProperty);
                // The instance is added even if this key is switched off; it then just lacks the
                // property path.
                if (IsKeyEnabled(mInvalidProperty, propertyKey))
                    AddValue(mInvalidProperty, propertyKey,
                             GrValueRef(new GrValueBuffer(it.GetPath())));
            }
            SetViolated();
        }
    } catch (const GException&) {
        // A schema the toolkit does not know holds no properties.
    }
    if (versionFound)
        return;
    UseUniqueObjectID();
    if (IsRecordEnabled(mVersionMissing))
        AddInstance(mVersionMissing);
    SetViolated();
}

void GOVCheckPdfxidXMPNamespace::ConfigurationCreated() {
    using namespace checkpdfxidxmpnamespace;
    // The check's own record serves the unexpected properties; the other two findings get extra
    // records with the same severity and a fixed category.
    mInvalidProperty = GetRecordConfiguration();
    SetMessage(kInvalidPropertyMessage);
    mVersionMissing = CreateRecordConfiguration(GetSeverity(), kCheckCategory);
    // Creation may yield no record, so the pointer is tested before a message is set on it.
    if (mVersionMissing)
        SetRecordMessage(mVersionMissing, kVersionMissingMessage);
    mMetadataMissing = CreateRecordConfiguration(GetSeverity(), kCheckCategory);
    if (mMetadataMissing)
        SetRecordMessage(mMetadataMissing, kMetadataMissingMessage);
}

void CreateCheckPdfxidXMPNamespace(GOVisitorRegistration&) {
    Register(new GOVCheckPdfxidXMPNamespace);
}
