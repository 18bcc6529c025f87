/*
 * Selects documents whose major PDF version does not fit the level given by a version code. The
 * code is fixed at construction and decides the visitor ID, the name and the required major
 * version. DecideDocument looks up that version, then checks the file header and, if the header
 * fits, the catalog.
 */
#include "visitors/document/GOVSelectByPDFXCompatibilityWithPDFVersion.h"

#include "core/localization/GStringTable.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "pdf/objects/GADoc.h"

namespace {
namespace selectbypdfxcompatibility {

const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kPDFXNameMessage = 476722;
const int32_t kPDFANameMessage = 476723;

bool IsPDFACode(int32_t versionCode) {
    return versionCode == 6 || versionCode == 7;
}

} // namespace selectbypdfxcompatibility
} // namespace

GOVSelectByPDFXCompatibilityWithPDFVersion::GOVSelectByPDFXCompatibilityWithPDFVersion(
    int32_t versionCode)
    : mVersionCode(versionCode) {
    // The same test picks the name in GetName, so ID and name stay in step. Codes 6 and 7 take the
    // PDF/A ID, all others the PDF/X one.
    SetID(selectbypdfxcompatibility::IsPDFACode(versionCode) ? kPDFAID : kPDFXID);
    SetSubID(0);
    SetFlags(selectbypdfxcompatibility::kWorkflowFlags);
}

GOVSelectByPDFXCompatibilityWithPDFVersion::GOVSelectByPDFXCompatibilityWithPDFVersion(
    const GOVSelectByPDFXCompatibilityWithPDFVersion& other) = default;

GOVSelectByPDFXCompatibilityWithPDFVersion::~GOVSelectByPDFXCompatibilityWithPDFVersion() = default;

int32_t GOVSelectByPDFXCompatibilityWithPDFVersion::RequiredMajorVersion(int32_t versionCode) {
    if (versionCode == 7)
        return 1;
    if (versionCode >= 8 && versionCode <= 10)
        return 2;
    // Code 6 ends here too: it has the PDF/A ID and name but no required version, so it selects
    // nothing.
    return 0;
}

GOVisitorBase* GOVSelectByPDFXCompatibilityWithPDFVersion::Clone() const {
    return new GOVSelectByPDFXCompatibilityWithPDFVersion(*this);
}

int32_t GOVSelectByPDFXCompatibilityWithPDFVersion::GetVersion() const {
    return 1;
}

void GOVSelectByPDFXCompatibilityWithPDFVersion::GetName(GString& out) const {
    LookupLocalizedString(selectbypdfxcompatibility::IsPDFACode(mVersionCode)
                              ? selectbypdfxcompatibility::kPDFANameMessage
                              : selectbypdfxcompatibility::kPDFXNameMessage,
                          out);
}

// The version code is not part of the record; it comes from the constructor or from the object
// being cloned, and ReadSettings leaves it alone.
void GOVSelectByPDFXCompatibilityWithPDFVersion::WriteSettings(const GOTaggedRecord&) const {}

bool GOVSelectByPDFXCompatibilityWithPDFVersion::ReadSettings(const GOTaggedRecord&) {
    return true;
}

bool GOVSelectByPDFXCompatibilityWithPDFVersion::DecideDocument(GODocument* document) {
    const int32_t required = RequiredMajorVersion(mVersionCode);
    if (required == 0)
        return false;
    const GADoc& doc = document->GetPDFDoc();
    int32_t major = 0;
    int32_t minor = 0;
    doc.GetVersionRaw(major, minor);
    // Only major versions count. For code 8 a 1.7 header is selected at once, whatever the catalog
    // says.
    if (major != required)
        return true;
    // The call has to come before the comparison, because it reuses major for the catalog's value.
    // With code 8, a 2.0 header and a catalog entry of 1.7 select the document; when the call
    // returns false the header alone has decided and nothing is selected.
    return doc.GetCatalogVersion(major, minor) && major != required;
}
