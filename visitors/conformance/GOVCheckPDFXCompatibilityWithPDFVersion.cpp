/*
 * Lets an attached selection, made for one version code, decide whether the document is reported.
 * The code picks the visitor ID at construction, and the ID in turn picks the name, so one class
 * serves as both the PDF/X and the PDF/A check. The code and the selection must change together,
 * which ReadSettings takes care of.
 */
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVSelectByPDFXCompatibilityWithPDFVersion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace checkpdfxcompatibility {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kEveryKind = 82;
const int32_t kPDFXNameMessage = 476720;
const int32_t kPDFANameMessage = 476721;
const int32_t kRecordMessage = 4313510;

} // namespace checkpdfxcompatibility
} // namespace

GOVCheckPDFXCompatibilityWithPDFVersion::GOVCheckPDFXCompatibilityWithPDFVersion(
    int32_t versionCode)
    : mVersionCode(versionCode) {
    using namespace checkpdfxcompatibility;
    // The removal has to come first: done after the addition, it could take the document kind out
    // again.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kEveryKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    // Decided once, here. GetName relies on it later.
    SetID(GOPDFXSupport::IsPDFAVersion(versionCode) ? kPDFAID : kPDFXID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    SetSelectVisitor(new GOVSelectByPDFXCompatibilityWithPDFVersion(versionCode));
}

GOVCheckPDFXCompatibilityWithPDFVersion::GOVCheckPDFXCompatibilityWithPDFVersion(
    const GOVCheckPDFXCompatibilityWithPDFVersion& other) = default;

GOVCheckPDFXCompatibilityWithPDFVersion::~GOVCheckPDFXCompatibilityWithPDFVersion() = default;

int32_t GOVCheckPDFXCompatibilityWithPDFVersion::StandardMessageOf(int32_t versionCode) {
    // Codes 7 and 8 are the ones registered at the end of the file. Another standard needs its
    // message here as well as its registration there.
    if (versionCode == 7)
        return 4309563;
    if (versionCode == 8)
        return 4312950;
    return -1;
}

GOVisitorBase* GOVCheckPDFXCompatibilityWithPDFVersion::Clone() const {
    return new GOVCheckPDFXCompatibilityWithPDFVersion(*this);
}

int32_t GOVCheckPDFXCompatibilityWithPDFVersion::GetVersion() const {
    return checkpdfxcompatibility::kClassVersion;
}

void GOVCheckPDFXCompatibilityWithPDFVersion::GetName(GString& out) const {
    using namespace checkpdfxcompatibility;
    // Asks the ID and not the code, so the name stays that of the registered check even after a
    // record has brought another code.
    LookupLocalizedString(GetID() == kPDFAID ? kPDFANameMessage : kPDFXNameMessage, out);
}

void GOVCheckPDFXCompatibilityWithPDFVersion::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionCodeTag, mVersionCode);
}

bool GOVCheckPDFXCompatibilityWithPDFVersion::ReadSettings(const GOTaggedRecord& record) {
    // Reset so that the former code cannot remain when the record has no such tag.
    mVersionCode = 0;
    record.ReadLong(kVersionCodeTag, mVersionCode);
    // The attached selection was made for the former code and would go on judging by it, so a new
    // one takes its place.
    SetSelectVisitor(new GOVSelectByPDFXCompatibilityWithPDFVersion(mVersionCode));
    return true;
}

void GOVCheckPDFXCompatibilityWithPDFVersion::CheckDocument(GODocument*) {
    // Adds the finding without a test, since the selection has already judged the document.
    AddOwnInstance();
    SetViolated();
}

void GOVCheckPDFXCompatibilityWithPDFVersion::ConfigurationCreated() {
    SetMessage(checkpdfxcompatibility::kRecordMessage);
    LogOwnStringIDNoInstance(GName("PDFXVersion"), StandardMessageOf(mVersionCode));
}

void CreateCheckPDFXCompatibilityWithPDFVersion(GOVisitorRegistration&) {
    Register(new GOVCheckPDFXCompatibilityWithPDFVersion(8));
    Register(new GOVCheckPDFXCompatibilityWithPDFVersion(7));
}
