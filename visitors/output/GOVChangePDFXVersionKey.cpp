/*
 * ChangeDocument rewrites a document's PDF/X keys when CheckVersionKeys finds that they do not fit
 * the configured version, and EndOfDocument settles what is reported or withdrawn. Two linked
 * states steer this. With a shared check state ChangeDocument does nothing and EndOfDocument acts
 * on the violation flag; with a shared version-change state a write is only flagged, and its
 * report waits until the end. The version is held both in mVersion and in the published setting,
 * so code that changes one has to bring the other in line.
 */
#include "visitors/output/GOVChangePDFXVersionKey.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOInfoKeys.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVCheckPDFXVersionKey.h"
#include "visitors/output/GOVSelectPDFXVersionKey.h"
#include "visitors/services/GOPDFXSupport.h"
#include "visitors/services/GOPDFXVersionKeys.h"

namespace {
namespace changepdfxversionkey {

const int32_t kClassVersion = 3;
const uint32_t kGOVChangePDFXVersionKeyWorkflowFlags = 0x120000;
const int32_t kGOVChangePDFXVersionKeyNameMessage = 492600;
const int32_t kChangedMessage = 4308467;
const int32_t kRemovedMessage = 4310321;
const int32_t kGOVChangePDFXVersionKeyPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;
const GBuffer kVersionSettingKey("Version");
// The name spaces in which older writers put the PDF/X keys into XMP.
const char* const kLegacyPDFXNamespace = "http://ns.adobe.com/pdfx/1.3/";
// Each name space is combined with each property name below, which gives the four properties that
// the legacy functions test and delete.
const char* const kLegacyNamespaces[] = {kLegacyPDFXNamespace, kInfoNamespacePDF};
const char* const kLegacyProperties[] = {"GTS_PDFXVersion", "GTS_PDFXConformance"};
const char* const kPDFXConformance = "PDF/X-1a:2001";
const char* const kPDFXRevision = "2020";

const GName& VersionKey() {
    static const GName key("GTS_PDFXVersion");
    return key;
}

const GName& ConformanceKey() {
    static const GName key("GTS_PDFXConformance");
    return key;
}

const GName& RevisionKey() {
    static const GName key("rev");
    return key;
}

// Selects the codes whose version goes to XMP alone and which carry a revision. PDF/X-6n is not
// listed because it has no version text, so ChangeDocument returns before WriteKeys could ask.
bool IsPDFX6Code(int32_t version) {
    return version == GOPDFXSupport::kPDFX6 || version == GOPDFXSupport::kPDFX6p;
}

GSharedObject<GValueImp> VersionKeyValue(int32_t version) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(version));
}

} // namespace changepdfxversionkey
} // namespace

GOVChangePDFXVersionKey::GOVChangePDFXVersionKey(int32_t version)
    : mVersion(version), mRemoved(nullptr) {
    using namespace changepdfxversionkey;
    // The visitor works on the document as a whole, so page contents and soft masks are taken out
    // of its traversal and the document kind is put in.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangePDFXVersionKeyPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePDFXVersionKeyWorkflowFlags);
    PublishDefaults();
}

// Both linked states are passed on, so a copy sees the same flags as its source. The removed-claim
// record is not: it stays null until ConfigurationCreated runs on the copy.
GOVChangePDFXVersionKey::GOVChangePDFXVersionKey(const GOVChangePDFXVersionKey& other)
    : GOVDefaultChange(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      GOPDFXVersionSupport::GOPartialPDFXVersionChange(other), mVersion(other.mVersion),
      mRemoved(nullptr) {}

GOVChangePDFXVersionKey::~GOVChangePDFXVersionKey() = default;

GOVisitorBase* GOVChangePDFXVersionKey::Clone() const {
    return new GOVChangePDFXVersionKey(*this);
}

int32_t GOVChangePDFXVersionKey::GetVersion() const {
    return changepdfxversionkey::kClassVersion;
}

void GOVChangePDFXVersionKey::GetName(GString& out) const {
    LookupLocalizedString(changepdfxversionkey::kGOVChangePDFXVersionKeyNameMessage, out);
}

void GOVChangePDFXVersionKey::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePDFXVersionKey::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kVersionTag, mVersion);
    GTable<int32_t> versions;
    // The table has a single entry, derived from the code. ReadSettings takes back only the code,
    // so the entry never has to agree with anything on reading.
    versions.Append(GOVSelectPDFXVersionKey::RecordVersionOfCode(mVersion));
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

bool GOVChangePDFXVersionKey::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kVersionTag, mVersion);
    // The setting must follow the member here; otherwise a later LoadSettings would bring back the
    // version published before the record was read.
    PublishValues();
    return true;
}

void GOVChangePDFXVersionKey::PublishDefaults() {
    DeclareSetting(changepdfxversionkey::kVersionSettingKey,
                   changepdfxversionkey::VersionKeyValue(mVersion));
}

void GOVChangePDFXVersionKey::PublishValues() {
    SetSetting(changepdfxversionkey::kVersionSettingKey,
               changepdfxversionkey::VersionKeyValue(mVersion));
}

void GOVChangePDFXVersionKey::LoadSettings() {
    const int32_t* value =
        GetValueAs<int32_t>(GetSetting(changepdfxversionkey::kVersionSettingKey).Get());
    // A missing value, or one of another type, gives code 0 instead of keeping the former version.
    mVersion = value != nullptr ? *value : 0;
}

// The texts are the exact key values, not display names. PDF/X-1a:2001 is the odd one: its version
// key reads PDF/X-1:2001, and the "1a" appears only in the conformance key that WriteKeys adds. A
// null result is how callers recognise a code they must not write.
const char* GOVChangePDFXVersionKey::VersionTextOfCode(int32_t version) {
    switch (version) {
    case GOPDFXSupport::kPDFX1a2001:
        return "PDF/X-1:2001";
    case GOPDFXSupport::kPDFX32002:
        return "PDF/X-3:2002";
    case GOPDFXSupport::kPDFX1a2003:
        return "PDF/X-1a:2003";
    case GOPDFXSupport::kPDFX32003:
        return "PDF/X-3:2003";
    case GOPDFXSupport::kPDFX4:
        return "PDF/X-4";
    case GOPDFXSupport::kPDFX4p:
        return "PDF/X-4p";
    case GOPDFXSupport::kPDFX6:
        return "PDF/X-6";
    case GOPDFXSupport::kPDFX6p:
        return "PDF/X-6p";
    default:
        return nullptr;
    }
}

bool GOVChangePDFXVersionKey::HasLegacyProperties(GODocument& document) {
    using namespace changepdfxversionkey;
    const GOXMPMetadata* xmp = document.GetXMPMetadata(false);
    if (xmp == nullptr)
        return false;
    for (const char* ns : kLegacyNamespaces)
        for (const char* property : kLegacyProperties)
            if (xmp->HasProperty(ns, property))
                return true;
    return false;
}

// True means that XMP metadata exists, not that a property was deleted. WriteKeys therefore saves
// the metadata even when none of the four was present.
bool GOVChangePDFXVersionKey::DeleteLegacyProperties(GODocument& document) {
    using namespace changepdfxversionkey;
    GOXMPMetadata* xmp = document.GetXMPMetadata(false);
    if (xmp == nullptr)
        return false;
    for (const char* ns : kLegacyNamespaces)
        for (const char* property : kLegacyProperties)
            if (xmp->HasProperty(ns, property))
                xmp->DeleteProperty(ns, property);
    return true;
}

void GOVChangePDFXVersionKey::RemovePDFXClaim(GODocument& document) {
    using namespace changepdfxversionkey;
    document.RemoveXMPValue(VersionKey());
    document.RemoveXMPValue(ConformanceKey());
    document.RemoveXMPValue(RevisionKey());
}

// XMP is asked first, and /Info only when the key is not found there. The text read is not used,
// since any value counts as a claim. /Info is wrapped as a dictionary only after its type has been
// checked, so a document without one gives false.
bool GOVChangePDFXVersionKey::HasPDFXClaim(GODocument& document) {
    GString text;
    if (document.ReadXMPValues(changepdfxversionkey::VersionKey(), text) == GOXMPMetadata::kFound)
        return true;
    const GADoc& doc = document.GetPDFDoc();
    if (!doc.IsValid() || doc.IsNull())
        return false;
    const GAObject info = doc.GetInfo();
    return info.GetType() == GAObjectImp::kDict &&
           GADict(info).HasKey(changepdfxversionkey::VersionKey());
}

// Expects a code with a version text, which ChangeDocument ensures. Example for PDF/X-4: the
// legacy properties go, GTS_PDFXVersion is set to "PDF/X-4" through the document info, and
// conformance and rev are removed. For PDF/X-6 the version is set in XMP and rev becomes "2020".
void GOVChangePDFXVersionKey::WriteKeys(GODocument& document) {
    using namespace changepdfxversionkey;
    const GString text(VersionTextOfCode(mVersion));
    if (DeleteLegacyProperties(document))
        document.SaveXMPMetadata();
    // The removal also clears the /Info entry, so it has to come before the new XMP value is set;
    // the other way round it would delete that value too.
    if (IsPDFX6Code(mVersion)) {
        // PDF/X-6 keeps its version in XMP only.
        document.RemoveXMPValue(VersionKey());
        document.SetXMPValue(VersionKey(), text);
        document.SaveXMPMetadata();
    } else {
        document.SetDocumentInfo(VersionKey(), text);
    }
    if (mVersion == GOPDFXSupport::kPDFX1a2001)
        document.SetDocumentInfo(ConformanceKey(), GString(kPDFXConformance));
    else
        document.RemoveXMPValue(ConformanceKey());
    // The old revision is dropped for every version, so a document that goes from PDF/X-6 to
    // PDF/X-4 does not keep a stale rev.
    document.RemoveXMPValue(RevisionKey());
    if (IsPDFX6Code(mVersion)) {
        document.SetXMPValue(RevisionKey(), GString(kPDFXRevision));
        document.SaveXMPMetadata();
    }
}

int32_t GOVChangePDFXVersionKey::ChangeDocument(GODocument* document) {
    // With a shared check state the outcome of the checks is still open, so nothing is written
    // here and the decision is left to EndOfDocument.
    if (document == nullptr || GOPDFXSupport::GOPartialPDFXCheck::HasSharedState())
        return 0;
    if (VersionTextOfCode(mVersion) == nullptr)
        return 0;
    if (GOPDFXSupport::CheckVersionKeys(*document, mVersion) == 0)
        return 0;
    WriteKeys(*document);
    // With a shared state the write is only noted, because EndOfDocument may still withdraw the
    // claim. Without one nobody would pick up the flag, so the instance is added at once.
    if (GOPDFXVersionSupport::GOPartialPDFXVersionChange::HasSharedState())
        SetFlag(true);
    else
        AddOwnInstance();
    return 3;
}

int32_t GOVChangePDFXVersionKey::EndOfDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    const bool written =
        GOPDFXVersionSupport::GOPartialPDFXVersionChange::HasSharedState() && GetFlag();
    // A failed check means the document may not keep its claim. If a write was flagged in the same
    // run, claim and write cancel out and neither record gets an instance; otherwise the removal
    // is reported.
    if (GOPDFXSupport::GOPartialPDFXCheck::HasSharedState() && IsViolated()) {
        if (!HasPDFXClaim(*document))
            return 0;
        RemovePDFXClaim(*document);
        if (!written)
            AddInstance(mRemoved);
        return 3;
    }
    // Reports the write that was held back. The result is 0 because this call itself changes
    // nothing.
    if (written)
        AddOwnInstance();
    return 0;
}

void GOVChangePDFXVersionKey::ConfigurationCreated() {
    using namespace changepdfxversionkey;
    const int32_t text = GOVCheckPDFXVersionKey::ReportTextOfVersion(mVersion);
    const GName key("RequiredPDFXVersionKey");
    SetMessage(kChangedMessage);
    // A version without a report text leaves the key unset in both records, and a record that
    // could not be made is skipped.
    if (text != 0 && HasRecordConfiguration())
        LogStringIDInRecord(GetRecordConfiguration(), key, text);
    mRemoved = CreateDefaultRecordConfiguration(GetSeverity());
    if (mRemoved != nullptr) {
        SetRecordMessage(mRemoved, kRemovedMessage);
        if (text != 0)
            LogStringIDInRecord(mRemoved, key, text);
    }
}

void CreateChangePDFXVersionKey(GOVisitorRegistration&) {
    Register(new GOVChangePDFXVersionKey(0));
}
