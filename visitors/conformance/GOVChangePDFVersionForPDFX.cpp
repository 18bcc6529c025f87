/*
 * Moves a document to a PDF version that suits its PDF/X or PDF/A code. TargetVersion works out
 * the wanted version from the code and the current version without touching the document;
 * ChangeDocument applies it, reads the version back and uses the outcome to choose between the two
 * records made by ConfigurationCreated. The class is registered twice, and the id fixed at
 * construction tells the PDF/A instance from the PDF/X one.
 */
#include "visitors/conformance/GOVChangePDFVersionForPDFX.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/conformance/GOVCheckPDFXCompatibilityWithPDFVersion.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/GOPDFXSupport.h"

namespace {
namespace changepdfversionforpdfx {

const int32_t kClassVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kEveryKind = 82;
const int32_t kPDFXNameMessage = 476950;
const int32_t kPDFANameMessage = 476951;
const int32_t kChangedMessage = 4313650;
const int32_t kFormatMessage = 4313651;
const int32_t kPDFXSixCode = 8;
const int32_t kPDFATwoCode = 7;

} // namespace changepdfversionforpdfx
} // namespace

GOVChangePDFVersionForPDFX::GOVChangePDFVersionForPDFX(int32_t versionCode)
    : mVersionCode(versionCode), mChanged(nullptr), mFormat(nullptr) {
    using namespace changepdfversionforpdfx;
    mStrategy.RemoveKinds(GOObjectKindSet(kEveryKind));
    // Added after the removal, so that the removal cannot take the document kind away again.
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    // The id is settled here from the first code and ReadSettings leaves it alone, so GetName,
    // which goes by the id, keeps its answer when a record brings another code.
    SetID(GOPDFXSupport::IsPDFAVersion(versionCode) ? kPDFAID : kPDFXID);
    SetFlags(kWorkflowFlags);
}

GOVChangePDFVersionForPDFX::GOVChangePDFVersionForPDFX(const GOVChangePDFVersionForPDFX& other)
    : GOVDefaultChange(other), mVersionCode(other.mVersionCode), mChanged(nullptr),
      mFormat(nullptr) {}

GOVChangePDFVersionForPDFX::~GOVChangePDFVersionForPDFX() = default;

bool GOVChangePDFVersionForPDFX::TargetVersion(int32_t versionCode, int32_t currentMajor,
                                               int32_t currentMinor, int32_t& major,
                                               int32_t& minor) {
    using namespace changepdfversionforpdfx;
    // This test has to come first: code 7 lies below kPDFXSixCode and would be refused by the next
    // one. A 1.4 file stays at 1.4, while a 2.0 file goes to 1.7.
    if (versionCode == kPDFATwoCode) {
        major = 1;
        minor = currentMajor == 1 ? currentMinor : 7;
        return true;
    }
    // On false, major and minor are left as the caller set them, so they must not be used.
    if (GOPDFXSupport::IsPDFAVersion(versionCode) || versionCode < kPDFXSixCode)
        return false;
    major = 2;
    // For code 8, a 1.6 file goes to 2.0, and a file whose major is already 2 keeps its minor.
    minor = currentMajor == 2 ? currentMinor : 0;
    return true;
}

GOVisitorBase* GOVChangePDFVersionForPDFX::Clone() const {
    return new GOVChangePDFVersionForPDFX(*this);
}

int32_t GOVChangePDFVersionForPDFX::GetVersion() const {
    return changepdfversionforpdfx::kClassVersion;
}

void GOVChangePDFVersionForPDFX::GetName(GString& out) const {
    using namespace changepdfversionforpdfx;
    LookupLocalizedString(GetID() == kPDFAID ? kPDFANameMessage : kPDFXNameMessage, out);
}

void GOVChangePDFVersionForPDFX::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionCodeTag, mVersionCode);
}

bool GOVChangePDFVersionForPDFX::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first so that the former code does not outlive a record without the tag.
    // TargetVersion refuses 0, so such a visitor changes nothing.
    mVersionCode = 0;
    record.ReadLong(kVersionCodeTag, mVersionCode);
    return true;
}

int32_t GOVChangePDFVersionForPDFX::ChangeDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    int32_t oldMajor = 0;
    int32_t oldMinor = 0;
    document->GetPDFVersion(oldMajor, oldMinor);
    int32_t major = 0;
    int32_t minor = 0;
    if (!TargetVersion(mVersionCode, oldMajor, oldMinor, major, minor))
        return 0;
    // Called even when the target equals the current version, since the form in which the version
    // is stored may still need work. A false result ends the visit with no record.
    if (!document->SetPDFVersion(major, minor, true))
        return 0;
    int32_t newMajor = 0;
    int32_t newMinor = 0;
    // The version is read back so that the choice of record rests on what the document now
    // reports. With code 7, a 1.4 file that was altered lands in mFormat, and a 2.0 file in
    // mChanged with 1 and 7 logged.
    document->GetPDFVersion(newMajor, newMinor);
    if (newMajor == oldMajor && newMinor == oldMinor) {
        // Only the form changed: extensions dropped or the header made to agree.
        AddInstance(mFormat);
    } else {
        LogNumberInRecord(mChanged, GName("PDFVersionMajor"), newMajor);
        LogNumberInRecord(mChanged, GName("PDFVersionMinor"), newMinor);
    }
    return 3;
}

void GOVChangePDFVersionForPDFX::ConfigurationCreated() {
    using namespace changepdfversionforpdfx;
    // Both records name the same standard, so its text id is looked up once, from the code in
    // force when the configurations are made.
    const int32_t standard =
        GOVCheckPDFXCompatibilityWithPDFVersion::StandardMessageOf(mVersionCode);
    mChanged = CreateDefaultRecordConfiguration(GetSeverity());
    if (mChanged) {
        SetRecordMessage(mChanged, kChangedMessage);
        LogStringIDInRecord(mChanged, GName("PDFXVersion"), standard);
    }
    mFormat = CreateDefaultRecordConfiguration(GetSeverity());
    if (mFormat) {
        SetRecordMessage(mFormat, kFormatMessage);
        LogStringIDInRecord(mFormat, GName("PDFXVersion"), standard);
    }
}

void CreateChangePDFVersionForPDFX(GOVisitorRegistration&) {
    // One instance per family: code 8 for PDF/X-6 and code 7 for PDF/A-2.
    Register(new GOVChangePDFVersionForPDFX(8));
    Register(new GOVChangePDFVersionForPDFX(7));
}
