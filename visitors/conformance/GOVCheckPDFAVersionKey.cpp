/*
 * Compares two XMP values of the document with the pair that a version index selects, and adds one
 * finding at the end of the document when they differ. The index is held by the base class as the
 * version setting. EndOfDocument and ConfigurationCreated both ask for it anew, so the comparison
 * and the record text follow the same value.
 */
#include "visitors/conformance/GOVCheckPDFAVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkpdfaversionkey {

const uint32_t kWorkflowFlags = 0x20000;
const int32_t kNameMessage = 473700;
const int32_t kRecordMessage = 4310800;
const int32_t kVersionTextBase = 4310785;
// Part and conformance of versions 0 to 4.
const char* const kIdentification[][2] = {
    {"1", "A"}, {"1", "B"}, {"2", "A"}, {"2", "B"}, {"2", "U"}};

} // namespace checkpdfaversionkey
} // namespace

GOVCheckPDFAVersionKey::GOVCheckPDFAVersionKey(int32_t version)
    : GOVDocumentVersionCheck(kVisitorID, checkpdfaversionkey::kWorkflowFlags, version) {}

GOVCheckPDFAVersionKey::GOVCheckPDFAVersionKey(const GOVCheckPDFAVersionKey& other) = default;

GOVCheckPDFAVersionKey::~GOVCheckPDFAVersionKey() = default;

GOVisitorBase* GOVCheckPDFAVersionKey::Clone() const {
    return new GOVCheckPDFAVersionKey(*this);
}

int32_t GOVCheckPDFAVersionKey::GetVersion() const {
    return 1;
}

void GOVCheckPDFAVersionKey::GetName(GString& out) const {
    LookupLocalizedString(checkpdfaversionkey::kNameMessage, out);
}

bool GOVCheckPDFAVersionKey::HasPDFAIdentification(GODocument& document, int32_t version) {
    // The range test must precede the table access, since kIdentification has five rows and
    // version 5 or -1 would read outside it.
    if (version < 0 || version > 4)
        return false;
    // Both values must match: version 3 asks for part "2" with conformance "B", so a document with
    // "2" and "U" fails.
    return document.GetXMPValues(GName("PDFAVersion")) ==
               GString(checkpdfaversionkey::kIdentification[version][0]) &&
           document.GetXMPValues(GName("PDFAConformance")) ==
               GString(checkpdfaversionkey::kIdentification[version][1]);
}

void GOVCheckPDFAVersionKey::EndOfDocument(GODocument* document) {
    if (!document || HasPDFAIdentification(*document, GetVersionSetting()))
        return;
    AddOwnInstance();
}

void GOVCheckPDFAVersionKey::ConfigurationCreated() {
    using namespace checkpdfaversionkey;
    SetMessage(kRecordMessage);
    const int32_t version = GetVersionSetting();
    // Version 4 logs string 4310785 + 4 = 4310789. Outside 0 to 4 the record keeps its message
    // without a target version.
    if (version >= 0 && version <= 4)
        LogStringIDInRecord(GetRecordConfiguration(), GName("PDFATargetVersion"),
                            kVersionTextBase + version);
}

void CreateCheckPDFAVersionKey(GOVisitorRegistration&) {
    Register(new GOVCheckPDFAVersionKey(1));
}
