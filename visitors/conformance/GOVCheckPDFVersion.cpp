/*
 * Judges the document through an attached selection instead of comparing versions itself. The code
 * and the operator live in two fields, are mirrored as the settings "Version" and "Operator", and
 * are built into the selection. These three places must agree, so reading a record rebuilds the
 * selection and publishes the values, and loading changed settings rebuilds the selection too. A
 * table of labels turns the code into texts for the description and the record.
 */
#include "visitors/conformance/GOVCheckPDFVersion.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectByPDFVersion.h"

namespace {
namespace checkpdfversion {

const int32_t kClassVersion = 6;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 400175;
const int32_t kAcrobatDescription = 400176;
const int32_t kPDFDescription = 400177;
const int32_t kRecordMessage = 4301011;
const int32_t kAcrobatKind = 4300532;
const int32_t kPDFKind = 4300536;
// The labels of codes 20 to 25 in descriptions.
const int32_t kExtensionDescriptionBase = 471641;
const GBuffer kCodeKey("Version");
const GBuffer kOperatorKey("Operator");

struct VersionLabel {
    bool acrobat;
    int32_t label;
};

// Codes 1 to 25 in order.
const VersionLabel kLabels[] = {
    {true, 4300533},  {true, 4300534},  {true, 4300535},  {true, 4300547},  {false, 4300537},
    {false, 4300538}, {false, 4300539}, {false, 4300548}, {false, 4300551}, {true, 4300550},
    {false, 4300553}, {true, 4300552},  {false, 4300555}, {true, 4300554},  {false, 4300600},
    {true, 4300601},  {true, 4300602},  {true, 4300603},  {true, 4300604},  {false, 4300605},
    {false, 4300606}, {false, 4300607}, {false, 4300608}, {false, 4300609}, {false, 4300610},
};

// Codes start at 1 and the table at 0, so code 7 takes kLabels[6], the PDF label 4300539. Code 0,
// which ReadSettings starts from, and codes above 25 give null, so callers must test the result.
const VersionLabel* LabelOf(int32_t code) {
    return code >= 1 && code <= 25 ? &kLabels[code - 1] : nullptr;
}

GSharedObject<GValueImp> PDFVersionCheckValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checkpdfversion
} // namespace

GOVCheckPDFVersion::GOVCheckPDFVersion(int32_t code, int32_t comparison)
    : mCode(code), mOperator(comparison) {
    using namespace checkpdfversion;
    // The document kind replaces the two content kinds, in line with CheckDocument, the one hook
    // for model objects that this class overrides.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    SetSubID(0);
    // Uses mCode and mOperator, which the initializer list has already set; PublishDefaults then
    // declares the same two values as settings.
    AttachSelection();
    PublishDefaults();
}

GOVCheckPDFVersion::GOVCheckPDFVersion(const GOVCheckPDFVersion& other) = default;

GOVCheckPDFVersion::~GOVCheckPDFVersion() = default;

int32_t GOVCheckPDFVersion::NegatedOperator(int32_t comparison) {
    // The pairs are 1 and 5, 2 and 6, 3 and 4. Negating twice gives the first operator back, and a
    // changed entry needs its partner changed too.
    static const int32_t kNegated[] = {5, 6, 4, 3, 1, 2};
    return comparison >= 1 && comparison <= 6 ? kNegated[comparison - 1] : comparison;
}

int32_t GOVCheckPDFVersion::RecordVersionOf(int32_t code) {
    // The tests rise and each relies on those before it: code 8 gives 2, code 10 gives 3, code 12
    // gives 4 and code 14 gives 6. Codes above 25 end at 1, like code 20.
    if (code < 9)
        return 2;
    if (code <= 10)
        return 3;
    if (code <= 12)
        return 4;
    if (code == 13)
        return 5;
    // Code 20 (1.7 without extensions) means the same to every reader.
    if (code <= 25 && code != 20)
        return 6;
    return 1;
}

void GOVCheckPDFVersion::AttachSelection() {
    // With operator 2 the selection gets 6, so it picks the documents for which the wanted
    // relation fails.
    SetSelectVisitor(new GOVSelectByPDFVersion(mCode, NegatedOperator(mOperator)));
}

GOVisitorBase* GOVCheckPDFVersion::Clone() const {
    return new GOVCheckPDFVersion(*this);
}

int32_t GOVCheckPDFVersion::GetVersion() const {
    return checkpdfversion::kClassVersion;
}

void GOVCheckPDFVersion::GetName(GString& out) const {
    LookupLocalizedString(checkpdfversion::kNameMessage, out);
}

void GOVCheckPDFVersion::GetDescription(GString& out) const {
    using namespace checkpdfversion;
    const VersionLabel* label = LabelOf(mCode);
    if (label == nullptr) {
        // A code without a label has no text to insert, so the description of the base class is
        // used.
        GOVDefaultCheck::GetDescription(out);
        return;
    }
    LookupLocalizedString(label->acrobat ? kAcrobatDescription : kPDFDescription, out);
    GString text;
    // Codes from 20 have separate texts for descriptions: code 22 gives 471641 + 2 = 471643, while
    // the record in ConfigurationCreated uses its table label 4300607.
    LookupLocalizedString(mCode >= 20 ? kExtensionDescriptionBase + (mCode - 20) : label->label,
                          text);
    out.ReplaceArgs(text);
}

void GOVCheckPDFVersion::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kCodeTag, mCode);
    record.WriteLong(kOperatorTag, mOperator);
    // The number depends on the code, not on GetVersion: a check with code 7 is written as version
    // 2 although the class version is 6.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{RecordVersionOf(mCode)});
}

bool GOVCheckPDFVersion::ReadSettings(const GOTaggedRecord& record) {
    const int32_t stored = ReadVersions(record);
    // Cleared first, so that no former value survives when the record lacks a tag.
    mCode = 0;
    mOperator = 0;
    record.ReadLong(kCodeTag, mCode);
    record.ReadLong(kOperatorTag, mOperator);
    // Records of version 5 knew code 14 as PDF 1.7.
    if (stored == 5 && mCode == 14)
        mCode = 13;
    // Has to follow the correction of the code: for a version 5 record with code 14 the selection
    // must be made with 13. PublishValues comes after it for the same reason.
    AttachSelection();
    PublishValues();
    return true;
}

void GOVCheckPDFVersion::PublishDefaults() {
    DeclareSetting(checkpdfversion::kCodeKey, checkpdfversion::PDFVersionCheckValue(mCode));
    DeclareSetting(checkpdfversion::kOperatorKey, checkpdfversion::PDFVersionCheckValue(mOperator));
}

void GOVCheckPDFVersion::PublishValues() {
    SetSetting(checkpdfversion::kCodeKey, checkpdfversion::PDFVersionCheckValue(mCode));
    SetSetting(checkpdfversion::kOperatorKey, checkpdfversion::PDFVersionCheckValue(mOperator));
}

void GOVCheckPDFVersion::LoadSettings() {
    // The former values are kept to see whether the selection has to be rebuilt. A setting that
    // yields no integer leaves its field as it was.
    const int32_t code = mCode;
    const int32_t comparison = mOperator;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(checkpdfversion::kCodeKey).Get()))
        mCode = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(checkpdfversion::kOperatorKey).Get()))
        mOperator = *value;
    // The selection decides what is reported: it must compare with the settings just taken.
    if (mCode != code || mOperator != comparison)
        AttachSelection();
}

void GOVCheckPDFVersion::CheckDocument(GODocument*) {
    // No test is needed here, because the attached selection has already compared the version.
    AddOwnInstance();
    SetViolated();
}

void GOVCheckPDFVersion::ConfigurationCreated() {
    using namespace checkpdfversion;
    SetMessage(kRecordMessage);
    // The record names the relation in which the reported document was found, hence the negated
    // operator: 6 for a check set to 2.
    LogComparatorConstant(GName("Comparator"), NegatedOperator(mOperator));
    if (const VersionLabel* label = LabelOf(mCode)) {
        LogOwnStringIDNoInstance(GName("VersionType"), label->acrobat ? kAcrobatKind : kPDFKind);
        LogOwnStringIDNoInstance(GName("ReferenceVersion"), label->label);
    }
}

void CreateCheckPDFVersion(GOVisitorRegistration&) {
    Register(new GOVCheckPDFVersion(7, 2));
}
