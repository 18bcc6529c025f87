/*
 * Resolves a policy mode for one document, stores it in the PDF parameters and applies it to the
 * Info dictionary. The mode lives in mMode and also travels through tagged records and a named
 * setting: PublishDefaults declares that setting, PublishValues overwrites it and LoadSettings
 * copies it back. ChangeDocument leaves mMode unresolved, so one instance can settle on different
 * policies for different documents.
 */
#include "visitors/output/GOVChangeInfoDictCompliance.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAWriteInfoDictValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeinfodictcompliance {

const int32_t kVersion = 1;
const int32_t kDocumentKind = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kNameMessage = 476290;
const int32_t kDescriptionMessage = 476291;
// Added to mMode this gives the texts of modes 0 to 3, so by version (3) reads 476295. Unchanged
// (4) has a complete description of its own, the next number.
const int32_t kModeTextBase = 476292;
const int32_t kUnchangedDescription = 476296;
const int32_t kRecordMessage = 4312310;
// Takes the resolved mode: PDF 1.7 (0) reports 4312311 and unchanged (4) reports 4312315.
// ResolveMode never answers 3, so 4312314 is not reached from here.
const int32_t kReportTextBase = 4312311;
const GBuffer kModeKey("InfoDictCompliance");

} // namespace changeinfodictcompliance
} // namespace

GOVChangeInfoDictCompliance::GOVChangeInfoDictCompliance(int32_t mode) : mMode(mode) {
    // The fix base walks page contents only; this fix works on the document node.
    mStrategy.AddKinds(GOObjectKindSet(changeinfodictcompliance::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changeinfodictcompliance::kWorkflowFlags);
    // Publishes mMode, so the member has to hold its value before this call.
    PublishDefaults();
}

GOVChangeInfoDictCompliance::GOVChangeInfoDictCompliance(const GOVChangeInfoDictCompliance& other) =
    default;

GOVChangeInfoDictCompliance::~GOVChangeInfoDictCompliance() = default;

int32_t GOVChangeInfoDictCompliance::ResolveMode(GODocument& document, int32_t mode) {
    if (mode == GADocParams::kInfoDictPDF17 || mode == GADocParams::kInfoDictPDF20 ||
        mode == GADocParams::kInfoDictPDFX6 || mode == GADocParams::kInfoDictUnchanged)
        return mode;
    // Tested before the version because PDF/X-6 builds on PDF 2.0 and would otherwise get the
    // plain PDF 2.0 policy. The text has to match in full: "PDF/X-6p" goes on to the version test.
    if (document.GetXMPValues(GName("GTS_PDFXVersion")).Encode(GAsciiEncodingGet()) ==
        GBuffer("PDF/X-6"))
        return GADocParams::kInfoDictPDFX6;
    int32_t major = 0;
    int32_t minor = 0;
    document.GetPDFVersion(major, minor);
    // Only the major number decides: 1.4 and 1.7 both give PDF 1.7. The minor number is fetched
    // but plays no part.
    return major == 2 ? GADocParams::kInfoDictPDF20 : GADocParams::kInfoDictPDF17;
}

GOVisitorBase* GOVChangeInfoDictCompliance::Clone() const {
    return new GOVChangeInfoDictCompliance(*this);
}

int32_t GOVChangeInfoDictCompliance::GetVersion() const {
    return changeinfodictcompliance::kVersion;
}

void GOVChangeInfoDictCompliance::GetName(GString& out) const {
    LookupLocalizedString(changeinfodictcompliance::kNameMessage, out);
}

void GOVChangeInfoDictCompliance::GetDescription(GString& out) const {
    if (mMode == GADocParams::kInfoDictUnchanged) {
        LookupLocalizedString(changeinfodictcompliance::kUnchangedDescription, out);
        return;
    }
    // ReadSettings does not limit the range, so a mode such as 7 can arrive here. Added to
    // kModeTextBase it would pick a number outside the mode texts; the name serves as description
    // instead.
    if (mMode < GADocParams::kInfoDictPDF17 || mMode > GADocParams::kInfoDictByVersion) {
        GetName(out);
        return;
    }
    GString modeText;
    LookupLocalizedString(changeinfodictcompliance::kModeTextBase + mMode, modeText);
    LookupLocalizedString(changeinfodictcompliance::kDescriptionMessage, out);
    out.ReplaceArgs(modeText);
}

void GOVChangeInfoDictCompliance::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kModeTag, mMode);
}

bool GOVChangeInfoDictCompliance::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kModeTag, mMode);
    // Without this the named setting would keep the old mode, and a later LoadSettings would put
    // it back.
    PublishValues();
    return true;
}

void GOVChangeInfoDictCompliance::PublishDefaults() {
    DeclareSetting(changeinfodictcompliance::kModeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::WriteInfoDict>(
                       GADocParams::WriteInfoDict(mMode))));
}

void GOVChangeInfoDictCompliance::PublishValues() {
    SetSetting(changeinfodictcompliance::kModeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::WriteInfoDict>(
                   GADocParams::WriteInfoDict(mMode))));
}

void GOVChangeInfoDictCompliance::LoadSettings() {
    if (const GADocParams::WriteInfoDict* mode = GetValueAs<GADocParams::WriteInfoDict>(
            GetSetting(changeinfodictcompliance::kModeKey).Get()))
        mMode = int32_t(*mode);
}

int32_t GOVChangeInfoDictCompliance::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    const int32_t mode = ResolveMode(*document, mMode);
    const GADoc& doc = document->GetPDFDoc();
    // Comes first because ApplyInfoDictPolicy takes no argument and has to find the mode in the
    // parameters. The mode stays there even when the policy changes nothing now and the answer is
    // 0.
    doc.GetParams().mWriteInfoDict = mode;
    if (!doc.ApplyInfoDictPolicy())
        return 0;
    LogOwnStringID(GName("NewInfoDictCompliance"),
                   changeinfodictcompliance::kReportTextBase + mode);
    return 3;
}

void GOVChangeInfoDictCompliance::ConfigurationCreated() {
    SetMessage(changeinfodictcompliance::kRecordMessage);
}

void CreateChangeInfoDictCompliance(GOVisitorRegistration&) {
    Register(new GOVChangeInfoDictCompliance(GADocParams::kInfoDictUnchanged));
}
