/*
 * Gives a document a PDF version held as a major and a minor number. In a stored record the pair
 * is two separate longs, while in the settings it is one combined number, so reading a record ends
 * by publishing the pair and loading the settings splits it again. The change itself is a single
 * call on the document node, and the report takes its message and constants from the same two
 * members.
 */
#include "visitors/output/GOVChangePDFVersion.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changepdfversion {

const int32_t kClassVersion = 4;
const uint32_t kGOVChangePDFVersionWorkflowFlags = 0xE3FE0000;
const int32_t kGOVChangePDFVersionNameMessage = 492895;
const int32_t kPDF2Message = 4307000;
const int32_t kAcrobatMessage = 4308525;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;
const GBuffer kMajorMinorKey("MajorMinor");

// Version 1.6 becomes 106 and 2.0 becomes 200. The minor number must stay between 0 and 99, or
// LoadSettings cannot split the pair back correctly.
GSharedObject<GValueImp> MajorMinorValue(int32_t major, int32_t minor) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(major * 100 + minor));
}

} // namespace changepdfversion
} // namespace

GOVChangePDFVersion::GOVChangePDFVersion(int32_t major, int32_t minor)
    : mMajor(major), mMinor(minor) {
    using namespace changepdfversion;
    // The work is done in ChangeDocument alone, so page and soft mask contents need not be walked,
    // while the document kind must be added.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePDFVersionWorkflowFlags);
    // Uses the members set by the initialisers, so the declared default is the pair passed in.
    PublishDefaults();
}

GOVChangePDFVersion::GOVChangePDFVersion(const GOVChangePDFVersion& other) = default;

GOVChangePDFVersion::~GOVChangePDFVersion() = default;

GOVisitorBase* GOVChangePDFVersion::Clone() const {
    return new GOVChangePDFVersion(*this);
}

int32_t GOVChangePDFVersion::GetVersion() const {
    return changepdfversion::kClassVersion;
}

void GOVChangePDFVersion::GetName(GString& out) const {
    LookupLocalizedString(changepdfversion::kGOVChangePDFVersionNameMessage, out);
}

void GOVChangePDFVersion::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePDFVersion::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMajorTag, mMajor);
    record.WriteLong(kMinorTag, mMinor);
    // Older readers accept the record as the oldest format that can hold the pair.
    int32_t version = 0;
    if (mMajor == 1 && mMinor <= 5)
        version = 1;
    else if (mMajor == 1 && mMinor == 6)
        version = 2;
    else if (mMajor == 2 && mMinor == 0)
        version = 4;
    // Version 1.3 is marked 1, 1.6 is marked 2 and 2.0 is marked 4. A pair such as 1.7 matches no
    // case and is written without the versions tag.
    if (version != 0) {
        GTable<int32_t> versions;
        versions.Append(version);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
}

// Publishing has to follow both reads, because the setting combines the two numbers.
bool GOVChangePDFVersion::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kMajorTag, mMajor);
    record.ReadLong(kMinorTag, mMinor);
    PublishValues();
    return true;
}

void GOVChangePDFVersion::PublishDefaults() {
    DeclareSetting(changepdfversion::kMajorMinorKey,
                   changepdfversion::MajorMinorValue(mMajor, mMinor));
}

void GOVChangePDFVersion::PublishValues() {
    DeclareSetting(changepdfversion::kMajorMinorKey,
                   changepdfversion::MajorMinorValue(mMajor, mMinor));
}

// Undoes the packing: 106 gives 106 / 100 = 1 and 106 % 100 = 6. A missing setting, or one of
// another type, gives the pair 0.0.
void GOVChangePDFVersion::LoadSettings() {
    const int32_t* value = GetValueAs<int32_t>(GetSetting(changepdfversion::kMajorMinorKey).Get());
    const int32_t pair = value != nullptr ? *value : 0;
    mMajor = pair / 100;
    mMinor = pair % 100;
}

// A document that refuses the version counts as unchanged, so no instance is added and the answer
// is 0.
int32_t GOVChangePDFVersion::ChangeDocument(GODocument* document) {
    if (document == nullptr || !document->SetPDFVersion(mMajor, mMinor, false))
        return 0;
    AddOwnInstance();
    return 3;
}

void GOVChangePDFVersion::ConfigurationCreated() {
    using namespace changepdfversion;
    SetMessage(mMajor == 2 ? kPDF2Message : kAcrobatMessage);
    LogNumberConstant(GName("PDFVersionMajor"), mMajor);
    LogNumberConstant(GName("PDFVersionMinor"), mMinor);
    // Up to PDF 1.7 the matching Acrobat version is the minor number plus one: 1.3 gives 4 and 1.7
    // gives 8. The rule does not carry over to 2.0, so the constant is left out there.
    if (mMajor != 2)
        LogNumberConstant(GName("AcrobatVersion"), mMinor + 1);
}

// The prototype starts at 1.3; a record or the settings can replace the pair.
void CreateChangePDFVersion(GOVisitorRegistration&) {
    Register(new GOVChangePDFVersion(1, 3));
}
