/*
 * Tests one entry of the document information against a compare string and reports the document
 * when the test passes. The comparison is done by GOVInfoValueComparison; this code supplies the
 * settings, translates the operation codes and turns the outcome into report records.
 * ConfigurationCreated writes the parts of the message that are fixed for a run, and CheckDocument
 * adds the text that was matched. One class serves two ids: the general check takes its settings
 * from records and published values, while the PDFWriter variant restores fixed values whenever a
 * record is read. An info type and an older legacy code are kept side by side, so a change of one
 * has to be carried over to the other.
 */
#include "visitors/document/GOVCheckInfoString.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/document/GOVInfoValueComparison.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkinfostring {

const int32_t kVersion = 4;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kCheckCategory = 3;
const int32_t kInfoNameMessage = 410551;
const int32_t kPDFWriterNameMessage = 410550;
const int32_t kDescriptionMessage = 410552;
const int32_t kFieldTextBase = 471355;
const int32_t kEmptyFindingMessage = 4309490;
const int32_t kFindingMessage = 4309491;
const int32_t kInconsistentMessage = 4310155;
const GBuffer kExactMatchKey("ExactMatch");
const GBuffer kInfoTypeKey("InfoType");
const GBuffer kOperationKey("Operation");
const GBuffer kCompareStringKey("CompareString");
const GBuffer kReadFromKey("ReadFrom");
const GBuffer kRegexKey("RegularExpression");
const char* const kReferenceInfo = "ReferenceInfo";

// The report texts of the entries by info type (1 Title to 6 Creator).
const int32_t kInfoTypeTexts[] = {4302017, 4302018, 4302016, 4302019, 4302014, 4302015};

} // namespace checkinfostring
} // namespace

GOVCheckInfoString::GOVCheckInfoString(int32_t infoType, int32_t operation, bool exactMatch,
                                       const GString& compareString, int32_t readFrom,
                                       bool regularExpression)
    : mInfoType(infoType), mOperation(operation), mExactMatch(exactMatch),
      mCompareString(compareString), mReadFrom(readFrom), mRegularExpression(regularExpression),
      mLegacyCode(LegacyCodeOfInfoType(infoType)), mInconsistency(nullptr) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkinfostring::kPageContentKind) |
                                     GOObjectKindSet(checkinfostring::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkinfostring::kDocumentKind));
    SetID(kInfoID);
    SetSubID(0);
    SetFlags(checkinfostring::kWorkflowFlags);
    // Declares the settings from the members, so it has to come after the initializer list has
    // filled them.
    PublishDefaults();
}

// mInconsistency is left null because the record was created for the other object;
// ConfigurationCreated makes a new one for the copy.
GOVCheckInfoString::GOVCheckInfoString(const GOVCheckInfoString& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mInfoType(other.mInfoType),
      mOperation(other.mOperation), mExactMatch(other.mExactMatch),
      mCompareString(other.mCompareString), mReadFrom(other.mReadFrom),
      mRegularExpression(other.mRegularExpression), mLegacyCode(other.mLegacyCode),
      mInconsistency(nullptr) {}

GOVCheckInfoString::~GOVCheckInfoString() = default;

GOVCheckInfoString* GOVCheckInfoString::MakePDFWriterCheck() {
    GOVCheckInfoString* check =
        new GOVCheckInfoString(5, kContains, false, GString("PDFWriter"), 0, false);
    // GetName and ReadSettings recognize the fixed variant by this id alone, so it replaces the
    // general id set by the constructor.
    check->SetID(kPDFWriterID);
    check->RestorePDFWriterValues();
    return check;
}

// Sets the fields behind the fixed test and publishes them, which also overwrites setting values
// that were changed in the meantime. MakePDFWriterCheck and ReadSettings share it, so both arrive
// at the same state.
void GOVCheckInfoString::RestorePDFWriterValues() {
    mLegacyCode = 0;
    mInfoType = 5;
    mCompareString = GString("PDFWriter");
    mOperation = kContains;
    mExactMatch = false;
    mReadFrom = 0;
    mRegularExpression = false;
    PublishValues();
}

// Inverse of InfoTypeOfLegacyCode for types 1 to 6: type 4 gives code 5, and code 5 gives type 4
// again. Types outside the range fall back to code 1, so such a value does not survive the round
// trip. The two tables must be changed together.
int32_t GOVCheckInfoString::LegacyCodeOfInfoType(int32_t infoType) {
    static const int32_t kCodes[] = {1, 2, 3, 5, 0, 4};
    return infoType >= 1 && infoType <= 6 ? kCodes[infoType - 1] : 1;
}

int32_t GOVCheckInfoString::InfoTypeOfLegacyCode(int32_t legacyCode) {
    static const int32_t kTypes[] = {5, 1, 2, 3, 6, 4};
    // An unknown code gives 0, which lies outside the valid info types 1 to 6.
    return legacyCode >= 0 && legacyCode <= 5 ? kTypes[legacyCode] : 0;
}

// Keeps the operation numbers stored in records apart from those of GOVInfoValueComparison, so a
// stored number must pass through here before it is handed to Evaluate.
int32_t GOVCheckInfoString::CompareCodeOfOperation(int32_t operation) {
    switch (operation) {
    case kEquals:
        return GOVInfoValueComparison::kEquals;
    case kNotEquals:
        return GOVInfoValueComparison::kNotEquals;
    case kContains:
        return GOVInfoValueComparison::kContains;
    case kNotContains:
        return GOVInfoValueComparison::kNotContains;
    default:
        return 0;
    }
}

GOVisitorBase* GOVCheckInfoString::Clone() const {
    return new GOVCheckInfoString(*this);
}

int32_t GOVCheckInfoString::GetVersion() const {
    return checkinfostring::kVersion;
}

void GOVCheckInfoString::GetName(GString& out) const {
    LookupLocalizedString(GetID() == kPDFWriterID ? checkinfostring::kPDFWriterNameMessage
                                                  : checkinfostring::kInfoNameMessage,
                          out);
}

void GOVCheckInfoString::GetDescription(GString& out) const {
    // A negative legacy code is replaced by the one derived from the info type.
    const int32_t code = mLegacyCode >= 0 ? mLegacyCode : LegacyCodeOfInfoType(mInfoType);
    GString field;
    // The code is the offset of the field's text: code 4 looks up 471355 + 4 = 471359. For a code
    // above 5 the field stays empty and the description is built without a field name.
    if (code >= 0 && code <= 5)
        LookupLocalizedString(checkinfostring::kFieldTextBase + code, field);
    LookupLocalizedString(checkinfostring::kDescriptionMessage, out);
    out.ReplaceArgs(field);
}

void GOVCheckInfoString::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kLegacyCodeTag, mLegacyCode);
    // The compare string is written under two tags. ReadSettings takes this one first and lets the
    // newer tag replace it when that holds text.
    record.WriteText(kOldCompareStringTag, mCompareString);
    record.WriteBool(kExactMatchTag, mExactMatch);
    record.WriteLong(kInfoTypeTag, mInfoType);
    record.WriteText(kEmptyTag, GString());
    record.WriteLong(kOperationTag, mOperation);
    record.WriteText(kCompareStringTag, mCompareString);
    // With a regular expression the read source is written even when it is 0, because a version 4
    // record is read with both tags.
    if (mReadFrom != 0 || mRegularExpression)
        record.WriteLong(kReadFromTag, mReadFrom);
    if (mRegularExpression)
        record.WriteBool(kRegexTag, true);
    // Picks the lowest version that can carry the settings: 2 when neither extra is used, 3 for a
    // read source other than 0, 4 for a regular expression. A regular expression with read source
    // 1 is therefore stored as 4, not 3.
    const int32_t version = mRegularExpression ? 4 : mReadFrom != 0 ? 3 : 2;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckInfoString::ReadSettings(const GOTaggedRecord& record) {
    // The fixed variant takes nothing from the record, so stored settings cannot alter its test.
    if (GetID() == kPDFWriterID) {
        RestorePDFWriterValues();
        return true;
    }
    // These fields are cleared first because not every version carries them; a version 2 record,
    // for instance, leaves the read source at 0 and the regular expression off.
    mReadFrom = 0;
    mRegularExpression = false;
    mInfoType = 0;
    mOperation = 0;
    record.ReadLong(kLegacyCodeTag, mLegacyCode);
    record.ReadText(kOldCompareStringTag, mCompareString);
    record.ReadBool(kExactMatchTag, mExactMatch);
    const int32_t version = ReadVersions(record);
    if (version == 4) {
        record.ReadBool(kRegexTag, mRegularExpression);
        record.ReadLong(kReadFromTag, mReadFrom);
    } else if (version == 3) {
        record.ReadLong(kReadFromTag, mReadFrom);
    }
    if (version >= 2 && version <= 4) {
        record.ReadLong(kInfoTypeTag, mInfoType);
        // Relies on the legacy code read above. An info type of 9 with legacy code 4 becomes type
        // 6.
        if (mInfoType < 1 || mInfoType > 6)
            mInfoType = InfoTypeOfLegacyCode(mLegacyCode);
        record.ReadLong(kOperationTag, mOperation);
        if (mOperation < kEquals || mOperation > kNotContains)
            mOperation = kEquals;
        GString text;
        // An empty newer text does not erase the string read from the older tag.
        if (record.ReadText(kCompareStringTag, text) && !text.IsEmpty())
            mCompareString = text;
    }
    PublishValues();
    return true;
}

void GOVCheckInfoString::PublishDefaults() {
    DeclareSetting(checkinfostring::kExactMatchKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mExactMatch)));
    DeclareSetting(checkinfostring::kInfoTypeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mInfoType)));
    DeclareSetting(checkinfostring::kOperationKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperation)));
    DeclareSetting(checkinfostring::kCompareStringKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mCompareString)));
    DeclareSetting(checkinfostring::kReadFromKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
    DeclareSetting(checkinfostring::kRegexKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegularExpression)));
}

void GOVCheckInfoString::PublishValues() {
    SetSetting(checkinfostring::kExactMatchKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mExactMatch)));
    SetSetting(checkinfostring::kInfoTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mInfoType)));
    SetSetting(checkinfostring::kOperationKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperation)));
    SetSetting(checkinfostring::kCompareStringKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mCompareString)));
    SetSetting(checkinfostring::kReadFromKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
    SetSetting(checkinfostring::kRegexKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegularExpression)));
}

void GOVCheckInfoString::LoadSettings() {
    // Yields 0 when the setting is missing or holds another type. The three numbers are thus
    // overwritten in any case, while the flags and the compare string below keep their present
    // value if there is nothing to load.
    auto longOf = [this](const GBuffer& key) {
        const int32_t* value = GetValueAs<int32_t>(GetSetting(key).Get());
        return value ? *value : 0;
    };
    mInfoType = longOf(checkinfostring::kInfoTypeKey);
    mOperation = longOf(checkinfostring::kOperationKey);
    mReadFrom = longOf(checkinfostring::kReadFromKey);
    if (const bool* exact = GetValueAs<bool>(GetSetting(checkinfostring::kExactMatchKey).Get()))
        mExactMatch = *exact;
    if (const GString* text =
            GetValueAs<GString>(GetSetting(checkinfostring::kCompareStringKey).Get()))
        mCompareString = *text;
    if (const bool* regex = GetValueAs<bool>(GetSetting(checkinfostring::kRegexKey).Get()))
        mRegularExpression = *regex;
    // The legacy code is not published as a setting, so it is derived again from the loaded info
    // type. WriteSettings and GetDescription would otherwise go on using the code of the previous
    // type.
    mLegacyCode = LegacyCodeOfInfoType(mInfoType);
}

// Separates three outcomes: an inconsistent entry goes to its own record, a passed test to the
// check's record, and anything else ends without a finding. The document counts as violated for
// the first two even if the record is disabled and nothing is logged.
void GOVCheckInfoString::CheckDocument(GODocument* document) {
    if (!document)
        return;
    GTable<GString> matches;
    const GOVInfoValueComparison::Outcome outcome = GOVInfoValueComparison::Evaluate(
        *document, mInfoType, mReadFrom, mCompareString, mExactMatch,
        CompareCodeOfOperation(mOperation), mRegularExpression, &matches);
    if (outcome == GOVInfoValueComparison::kInconsistent) {
        if (IsRecordEnabled(mInconsistency))
            AddInstance(mInconsistency);
        SetViolated();
        return;
    }
    if (outcome != GOVInfoValueComparison::kPasses)
        return;
    // With an empty compare string or a negated operation there is no matched text to show, so a
    // plain instance is added. For the negated operations ConfigurationCreated has already put the
    // compare string into the record.
    if (mCompareString.IsEmpty() || (mOperation != kEquals && mOperation != kContains)) {
        // Only the report entry depends on the record; SetViolated at the end is reached either
        // way.
        if (HasRecordConfiguration() && IsRecordEnabled(GetRecordConfiguration()))
            AddOwnInstance();
    } else if (matches.GetCount() > 1) {
        if (HasRecordConfiguration())
            LogStringTable(GetRecordConfiguration(), GName(checkinfostring::kReferenceInfo),
                           matches);
    } else {
        // If Evaluate passed without handing back a match, the compare string itself is shown, so
        // the report value is still filled.
        LogOwnString(GName(checkinfostring::kReferenceInfo),
                     matches.GetCount() == 1 ? matches[0] : mCompareString);
    }
    SetViolated();
}

int32_t GOVCheckInfoString::FindingMessage() const {
    return mCompareString.IsEmpty() ? checkinfostring::kEmptyFindingMessage
                                    : checkinfostring::kFindingMessage;
}

// Selects the phrase that joins entry and compare string. An empty compare string has its own
// pair, split only by whether the operation is equals or contains. Regular expressions have
// separate phrases for the two equality operations only. A result of 0 means no phrase, and
// ConfigurationCreated then logs none.
int32_t GOVCheckInfoString::ComparatorMessage() const {
    if (mCompareString.IsEmpty())
        return mOperation == kEquals || mOperation == kContains ? 4309492 : 4309493;
    switch (mOperation) {
    case kEquals:
        return mRegularExpression ? 4309596 : 4309494;
    case kNotEquals:
        return mRegularExpression ? 4309597 : 4309495;
    case kContains:
        return 4309496;
    case kNotContains:
        return 4309497;
    default:
        return 0;
    }
}

// Fills in what is the same for the whole run, and so reads the settings as they stand now.
// Changing a setting afterwards would leave these texts describing the earlier test.
void GOVCheckInfoString::ConfigurationCreated() {
    SetMessage(FindingMessage());
    mInconsistency = CreateRecordConfiguration(GetSeverity(), checkinfostring::kCheckCategory);
    if (mInconsistency)
        SetRecordMessage(mInconsistency, checkinfostring::kInconsistentMessage);
    GrRecordConfiguration* finding = GetRecordConfiguration();
    const GName infoTypeKey("InfoType");
    // The range test protects the table lookup, since LoadSettings can leave the info type at 0.
    if (mInfoType >= 1 && mInfoType <= 6) {
        const int32_t text = checkinfostring::kInfoTypeTexts[mInfoType - 1];
        LogStringIDInRecord(finding, infoTypeKey, text);
        LogStringIDInRecord(mInconsistency, infoTypeKey, text);
    }
    if (const int32_t comparator = ComparatorMessage())
        LogStringIDInRecord(finding, GName("Comparator"), comparator);
    // A negated test passes because the string was not found, so there is no match to log per
    // document and the compare string is stored once in the record.
    if (mOperation == kNotEquals || mOperation == kNotContains)
        AddReportStringValue(finding, GName(checkinfostring::kReferenceInfo), mCompareString);
}

void CreateCheckInfoString(GOVisitorRegistration&) {
    Register(new GOVCheckInfoString(5, GOVCheckInfoString::kEquals, false, GString(), 0, false));
    Register(GOVCheckInfoString::MakePDFWriterCheck());
}
