/*
 * Withdraws a document's PDF/A claim in a single step at document level. The constructor directs
 * the walk to the document instead of its page contents, ConfigurationCreated sets the message,
 * and ChangeDocument looks for the part, removes both XMP values and counts one instance. There
 * are no settings, so the stored visitor is described by its id and version.
 */
#include "visitors/output/GOVChangeRemovePDFAVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovepdfaversionkey {

const int32_t kClassVersion = 1;
const uint32_t kGOVChangeRemovePDFAVersionKeyWorkflowFlags = 0x120000;
const int32_t kGOVChangeRemovePDFAVersionKeyNameMessage = 474110;
const int32_t kRemovedMessage = 4311130;
const int32_t kGOVChangeRemovePDFAVersionKeyPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;

} // namespace changeremovepdfaversionkey
} // namespace

GOVChangeRemovePDFAVersionKey::GOVChangeRemovePDFAVersionKey() {
    using namespace changeremovepdfaversionkey;
    // The work is all in ChangeDocument, so page and soft-mask content are taken out of the
    // strategy and the document kind is put in.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeRemovePDFAVersionKeyPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeRemovePDFAVersionKeyWorkflowFlags);
}

GOVChangeRemovePDFAVersionKey::GOVChangeRemovePDFAVersionKey(
    const GOVChangeRemovePDFAVersionKey& other) = default;

GOVChangeRemovePDFAVersionKey::~GOVChangeRemovePDFAVersionKey() = default;

GOVisitorBase* GOVChangeRemovePDFAVersionKey::Clone() const {
    return new GOVChangeRemovePDFAVersionKey(*this);
}

int32_t GOVChangeRemovePDFAVersionKey::GetVersion() const {
    return changeremovepdfaversionkey::kClassVersion;
}

void GOVChangeRemovePDFAVersionKey::GetName(GString& out) const {
    LookupLocalizedString(changeremovepdfaversionkey::kGOVChangeRemovePDFAVersionKeyNameMessage, out);
}

void GOVChangeRemovePDFAVersionKey::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemovePDFAVersionKey::WriteSettings(const GOTaggedRecord&) const {}

// Accepts whatever record it is given, as WriteSettings leaves nothing to read back.
bool GOVChangeRemovePDFAVersionKey::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemovePDFAVersionKey::ChangeDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    // Needed only as a place for the value. Its text is not examined, so a claim is removed
    // whichever part it names.
    GString part;
    // Only an XMP part is a claim; /Info alone is left as it is.
    if (document->ReadXMPValues(GName("PDFAVersion"), part) != GOXMPMetadata::kFound)
        return 0;
    // Conformance is removed without a test of its own, so a claim with only a part takes the same
    // path, and both removals count as one instance. A conformance without a part does not get
    // this far and stays.
    document->RemoveXMPValue(GName("PDFAVersion"));
    document->RemoveXMPValue(GName("PDFAConformance"));
    AddOwnInstance();
    return 3;
}

void GOVChangeRemovePDFAVersionKey::ConfigurationCreated() {
    SetMessage(changeremovepdfaversionkey::kRemovedMessage);
}

void CreateChangeRemovePDFAVersionKey(GOVisitorRegistration&) {
    Register(new GOVChangeRemovePDFAVersionKey);
}
