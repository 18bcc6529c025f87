/*
 * Selects a document by comparing one of its information values with a configured text.
 * DecideDocument passes the six settings to GOVInfoValueComparison and caches the verdict in
 * mSelected, which SelectObject then returns for any object, so the document has to be decided
 * first. The settings are mirrored as published values, and they are stored in a record whose
 * version depends on which options are in use. GetDescription builds a readable sentence from the
 * field, the comparison word and the text.
 */
#include "visitors/document/GOVSelectByDocInfo.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "visitors/document/GOVInfoValueComparison.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbydocinfo {

const int32_t kVersion = 4;
const uint32_t kWorkflowFlags = 0x100000;
const int32_t kNameMessage = 492150;
const int32_t kDescriptionMessage = 492151;
const int32_t kEmptyDescriptionMessage = 492152;
// The info type is added to this base to get the message of its field name: type 5 uses 492164.
const int32_t kInfoTypeTextBase = 492159;
const GBuffer kInfoTypeKey("InfoType");
const GBuffer kOperationKey("Operation");
const GBuffer kCompareStringKey("CompareString");
const GBuffer kExactMatchKey("ExactMatch");
const GBuffer kReadFromKey("ReadFrom");
const GBuffer kRegexKey("RegularExpression");

// Maps a compare code to the message of its word. The messages are not consecutive (code 3 uses
// 492174), so they can't be computed from the code; 0 means there is no word.
int32_t WordOfCompareCode(int32_t code) {
    switch (code) {
    case 1:
        return 492154;
    case 2:
        return 492155;
    case 3:
        return 492174;
    case 4:
        return 492156;
    case 5:
        return 492157;
    default:
        return 0;
    }
}

} // namespace selectbydocinfo
} // namespace

GOVSelectByDocInfo::GOVSelectByDocInfo(int32_t infoType, int32_t operation,
                                       const GString& compareString, bool exactMatch,
                                       int32_t readFrom, bool regularExpression)
    : mInfoType(infoType), mOperation(operation), mCompareString(compareString),
      mExactMatch(exactMatch), mReadFrom(readFrom), mRegularExpression(regularExpression),
      mSelected(false) {
    SetID(kVisitorID);
    SetFlags(selectbydocinfo::kWorkflowFlags);
    PublishDefaults();
}

// Written out so that a copy starts undecided: mSelected is reset to false instead of being taken
// from the original. A new member must be added to this list by hand, or copies and clones will
// lose it.
GOVSelectByDocInfo::GOVSelectByDocInfo(const GOVSelectByDocInfo& other)
    : GOVDocumentSelect(other), mInfoType(other.mInfoType), mOperation(other.mOperation),
      mCompareString(other.mCompareString), mExactMatch(other.mExactMatch),
      mReadFrom(other.mReadFrom), mRegularExpression(other.mRegularExpression), mSelected(false) {}

GOVSelectByDocInfo::~GOVSelectByDocInfo() = default;

GOVisitorBase* GOVSelectByDocInfo::Clone() const {
    return new GOVSelectByDocInfo(*this);
}

int32_t GOVSelectByDocInfo::GetVersion() const {
    return selectbydocinfo::kVersion;
}

void GOVSelectByDocInfo::GetName(GString& out) const {
    LookupLocalizedString(selectbydocinfo::kNameMessage, out);
}

void GOVSelectByDocInfo::GetDescription(GString& out) const {
    GString field;
    // The range check keeps an unknown info type from picking an unrelated message; the field name
    // then stays empty.
    if (mInfoType >= GOVInfoValueComparison::kFirstInfoType &&
        mInfoType <= GOVInfoValueComparison::kLastInfoType)
        LookupLocalizedString(selectbydocinfo::kInfoTypeTextBase + mInfoType, field);
    GString word;
    if (const int32_t wordMessage = selectbydocinfo::WordOfCompareCode(mOperation))
        LookupLocalizedString(wordMessage, word);
    // The emptiness test has no text to compare with, so its sentence takes two arguments where
    // the other takes three.
    if (mOperation == GOVInfoValueComparison::kIsEmpty) {
        LookupLocalizedString(selectbydocinfo::kEmptyDescriptionMessage, out);
        out.ReplaceArgs(field, word);
        return;
    }
    LookupLocalizedString(selectbydocinfo::kDescriptionMessage, out);
    out.ReplaceArgs(field, word, mCompareString);
}

void GOVSelectByDocInfo::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kInfoTypeTag, mInfoType);
    // This entry always holds an empty text, and ReadSettings does not ask for it.
    record.WriteText(kEmptyTag, GString());
    record.WriteLong(kOperationTag, mOperation);
    record.WriteText(kCompareStringTag, mCompareString);
    // Picks the lowest version that can hold the options in use, testing the newest option first.
    // A regular expression forces 4 even if the others are at their defaults; exact match alone
    // gives 2.
    int32_t version = 1;
    if (mRegularExpression)
        version = 4;
    else if (mReadFrom != 0)
        version = 3;
    else if (mExactMatch)
        version = 2;
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    // The versions are cumulative: with mReadFrom 2 and no regular expression the version is 3,
    // and both the exact-match flag and mReadFrom are written, but no regex flag. ReadSettings
    // must use the same thresholds.
    if (version >= 2)
        record.WriteBool(kExactMatchTag, mExactMatch);
    if (version >= 3)
        record.WriteLong(kReadFromTag, mReadFrom);
    if (version >= 4)
        record.WriteBool(kRegexTag, mRegularExpression);
}

bool GOVSelectByDocInfo::ReadSettings(const GOTaggedRecord& record) {
    // Records of lower versions lack these options, so they are reset before reading; otherwise
    // values from an earlier configuration would survive. A version 2 record, for example, leaves
    // mReadFrom at 0 and the regex flag false.
    mExactMatch = false;
    mReadFrom = 0;
    mRegularExpression = false;
    const int32_t version = ReadVersions(record);
    // With a version outside 1 to 4 nothing is read: the info type, operation and text keep their
    // present values, while the three options stay reset.
    if (version >= 1 && version <= 4) {
        if (version >= 4)
            record.ReadBool(kRegexTag, mRegularExpression);
        if (version >= 3)
            record.ReadLong(kReadFromTag, mReadFrom);
        if (version >= 2)
            record.ReadBool(kExactMatchTag, mExactMatch);
        record.ReadLong(kInfoTypeTag, mInfoType);
        record.ReadLong(kOperationTag, mOperation);
        record.ReadText(kCompareStringTag, mCompareString);
    }
    // Runs for unknown versions too, so the published settings show the reset options.
    PublishValues();
    return true;
}

void GOVSelectByDocInfo::PublishDefaults() {
    DeclareSetting(selectbydocinfo::kInfoTypeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mInfoType)));
    DeclareSetting(selectbydocinfo::kOperationKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperation)));
    DeclareSetting(selectbydocinfo::kCompareStringKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mCompareString)));
    DeclareSetting(selectbydocinfo::kExactMatchKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mExactMatch)));
    DeclareSetting(selectbydocinfo::kReadFromKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
    DeclareSetting(selectbydocinfo::kRegexKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegularExpression)));
}

void GOVSelectByDocInfo::PublishValues() {
    SetSetting(selectbydocinfo::kInfoTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mInfoType)));
    SetSetting(selectbydocinfo::kOperationKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mOperation)));
    SetSetting(selectbydocinfo::kCompareStringKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GString>(mCompareString)));
    SetSetting(selectbydocinfo::kExactMatchKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mExactMatch)));
    SetSetting(selectbydocinfo::kReadFromKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
    SetSetting(selectbydocinfo::kRegexKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRegularExpression)));
}

void GOVSelectByDocInfo::LoadSettings() {
    // The integer settings fall back to 0 when no value is found, unlike the text and the two
    // flags below, which keep what the members already hold.
    auto longOf = [this](const GBuffer& key) {
        const int32_t* value = GetValueAs<int32_t>(GetSetting(key).Get());
        return value ? *value : 0;
    };
    mInfoType = longOf(selectbydocinfo::kInfoTypeKey);
    mOperation = longOf(selectbydocinfo::kOperationKey);
    mReadFrom = longOf(selectbydocinfo::kReadFromKey);
    if (const GString* text =
            GetValueAs<GString>(GetSetting(selectbydocinfo::kCompareStringKey).Get()))
        mCompareString = *text;
    if (const bool* exact = GetValueAs<bool>(GetSetting(selectbydocinfo::kExactMatchKey).Get()))
        mExactMatch = *exact;
    if (const bool* regex = GetValueAs<bool>(GetSetting(selectbydocinfo::kRegexKey).Get()))
        mRegularExpression = *regex;
}

bool GOVSelectByDocInfo::DecideDocument(GODocument* document) {
    // The null test comes first because the document is dereferenced for the call; no document
    // means not selected. Any outcome other than kPasses also counts as not selected.
    mSelected = document &&
                GOVInfoValueComparison::Evaluate(*document, mInfoType, mReadFrom, mCompareString,
                                                 mExactMatch, mOperation, mRegularExpression,
                                                 nullptr) == GOVInfoValueComparison::kPasses;
    return mSelected;
}

// The object itself is not looked at. Until DecideDocument has run, the answer is false, as set by
// the constructors.
bool GOVSelectByDocInfo::SelectObject(GOObject*) {
    return mSelected;
}

void CreateSelectByDocInfo(GOVisitorRegistration&) {
    // The prototype starts with info type 5, compare code 1 and an empty text, with all the later
    // options off, so unchanged settings would be written as version 1.
    Register(new GOVSelectByDocInfo(5, 1, GString(), false, 0, false));
}
