/*
 * Compares the Info dictionary of a document with its XMP metadata, entry by entry, and logs each
 * disagreement under one of five rules. CheckDocument reads both sides and passes the outcome to
 * ApplyRule, which picks the rule and hands it to Report; Author goes through CheckAuthor instead,
 * because its XMP side is a list. Reports use the record configurations that ConfigurationCreated
 * stores in mRecords, so that call has to come before a document is checked. The three settings
 * are kept in members, mirrored in published values and stored in tagged records, so a change to
 * one must reach all of these.
 */
#include "visitors/conformance/GOVCheckMetadataConsistent.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOInfoKeys.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVMetadataConsistencySettings.h"
#include "visitors/output/GOVSelectMetadataConsistent.h"

#include <string>
#include <vector>

namespace {
namespace checkmetadataconsistent {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 494440;
// Indexed by Rule, so the order follows that enum and not the numbers: kMultipleCreators is 4 and
// takes 4310156. ConfigurationCreated reads kRuleCount elements, so a new rule needs an element
// here.
const int32_t kRuleMessages[] = {4310155, 4310161, 4310162, 4310163, 4310156};
const GBuffer kCheckStandardListKey("CheckStandardList");
const GBuffer kLocationKey("Location");
const GBuffer kAllowMultipleAuthorsKey("AllowMultipleAuthors");
const int32_t kAuthorText = 4302016;
const int32_t kTrappedText = 4302020;

enum class Compare { kText, kKeywords, kDate };

// One key serves both sides: CheckDocument looks it up in the XMP and in the Info dictionary.
// mText is the string id logged as the "InfoType" of a report.
struct Entry {
    const char* mKey;
    int32_t mText;
    Compare mCompare;
};

// The entries before Author, then the dates.
const Entry kLeadingEntries[] = {
    {"Subject", 4302018, Compare::kText},      {"Creator", 4302015, Compare::kText},
    {"Keywords", 4302019, Compare::kKeywords}, {"Producer", 4302014, Compare::kText},
    {"Title", 4302017, Compare::kText},
};
const Entry kDateEntries[] = {
    {"CreationDate", 4302012, Compare::kDate},
    {"ModDate", 4302013, Compare::kDate},
};

// Splits on the UTF-8 bytes. The separators are all ASCII, so they cannot match inside a
// multi-byte character. Runs of separators give no empty words: red, "blue";green becomes red,
// blue, green.
std::vector<std::string> KeywordList(const GString& text) {
    std::string bytes = GString::ToStdString(text, GUtf8EncodingGet());
    std::vector<std::string> words;
    std::string word;
    for (const char c : bytes) {
        if (c == ',' || c == '"' || c == '\'' || c == ' ' || c == ';') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word usually has no separator after it and would be lost without this step.
    if (!word.empty())
        words.push_back(word);
    return words;
}

// Callers pass the XMP value first, but DatesDiffer takes the Info value first and answers the
// opposite question, hence the swap and the negation. Plain text has to match exactly.
bool SameValues(Compare compare, const GString& xmp, const GString& info) {
    switch (compare) {
    case Compare::kKeywords:
        return GOVCheckMetadataConsistent::SameKeywords(xmp, info);
    case Compare::kDate:
        return !GOVSelectMetadataConsistent::DatesDiffer(info, xmp);
    case Compare::kText:
    default:
        return xmp == info;
    }
}

} // namespace checkmetadataconsistent
} // namespace

// The settings are read by the shared reader: the tags must be its tags.
static_assert(GOVCheckMetadataConsistent::kCheckStandardListTag ==
                      metadataconsistencysettings::kCheckStandardListTag &&
                  GOVCheckMetadataConsistent::kLocationTag ==
                      metadataconsistencysettings::kLocationTag &&
                  GOVCheckMetadataConsistent::kAllowMultipleAuthorsTag ==
                      metadataconsistencysettings::kAllowMultipleAuthorsTag,
              "the consistency settings are stored under the shared tags");

// The members are set before PublishDefaults runs, because it declares the settings from them; the
// constructor arguments thereby become the defaults. mRecords starts as null pointers until
// ConfigurationCreated fills it.
GOVCheckMetadataConsistent::GOVCheckMetadataConsistent(bool checkStandardList, int32_t location,
                                                       bool allowMultipleAuthors)
    : mCheckStandardList(checkStandardList), mLocation(location),
      mAllowMultipleAuthors(allowMultipleAuthors), mRecords{} {
    using namespace checkmetadataconsistent;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// Copies the pointers, not the configurations behind them, so a clone reports into the same record
// configurations as its source.
GOVCheckMetadataConsistent::GOVCheckMetadataConsistent(const GOVCheckMetadataConsistent& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mCheckStandardList(other.mCheckStandardList), mLocation(other.mLocation),
      mAllowMultipleAuthors(other.mAllowMultipleAuthors) {
    for (int32_t i = 0; i < kRuleCount; ++i)
        mRecords[i] = other.mRecords[i];
}

GOVCheckMetadataConsistent::~GOVCheckMetadataConsistent() = default;

GOVisitorBase* GOVCheckMetadataConsistent::Clone() const {
    return new GOVCheckMetadataConsistent(*this);
}

int32_t GOVCheckMetadataConsistent::GetVersion() const {
    return checkmetadataconsistent::kVersion;
}

void GOVCheckMetadataConsistent::GetName(GString& out) const {
    LookupLocalizedString(checkmetadataconsistent::kNameMessage, out);
}

// The three tags are written in either case. Only the version list depends on a value: it is added
// when several authors are allowed and left out when they are not.
void GOVCheckMetadataConsistent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kCheckStandardListTag, mCheckStandardList);
    record.WriteLong(kLocationTag, mLocation);
    record.WriteBool(kAllowMultipleAuthorsTag, mAllowMultipleAuthors);
    if (mAllowMultipleAuthors)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

// The shared reader fills the members; publishing them afterwards keeps the settings in step,
// since LoadSettings would otherwise bring back the older values.
bool GOVCheckMetadataConsistent::ReadSettings(const GOTaggedRecord& record) {
    metadataconsistencysettings::Read(record, ReadVersions(record), mCheckStandardList, mLocation,
                                      mAllowMultipleAuthors);
    PublishValues();
    return true;
}

void GOVCheckMetadataConsistent::PublishDefaults() {
    using namespace checkmetadataconsistent;
    DeclareSetting(kCheckStandardListKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCheckStandardList)));
    DeclareSetting(kLocationKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mLocation)));
    DeclareSetting(kAllowMultipleAuthorsKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAllowMultipleAuthors)));
}

void GOVCheckMetadataConsistent::PublishValues() {
    using namespace checkmetadataconsistent;
    SetSetting(kCheckStandardListKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mCheckStandardList)));
    SetSetting(kLocationKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mLocation)));
    SetSetting(kAllowMultipleAuthorsKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mAllowMultipleAuthors)));
}

// The two flags keep their current value when the setting is missing or not a bool, whereas the
// location falls back to 0.
void GOVCheckMetadataConsistent::LoadSettings() {
    using namespace checkmetadataconsistent;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kCheckStandardListKey).Get()))
        mCheckStandardList = *flag;
    const int32_t* location = GetValueAs<int32_t>(GetSetting(kLocationKey).Get());
    mLocation = location ? *location : 0;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kAllowMultipleAuthorsKey).Get()))
        mAllowMultipleAuthors = *flag;
}

// Creates one configuration per rule, with the severity in force at this moment. A null result is
// stored as it is and gets no message.
void GOVCheckMetadataConsistent::ConfigurationCreated() {
    for (int32_t i = 0; i < kRuleCount; ++i) {
        mRecords[i] = CreateDefaultRecordConfiguration(GetSeverity());
        if (mRecords[i])
            SetRecordMessage(mRecords[i], checkmetadataconsistent::kRuleMessages[i]);
    }
}

// Order and repeats count, since the word lists are compared element by element: "red, blue"
// equals "red;blue" but not "blue, red".
bool GOVCheckMetadataConsistent::SameKeywords(const GString& first, const GString& second) {
    return checkmetadataconsistent::KeywordList(first) ==
           checkmetadataconsistent::KeywordList(second);
}

// The check is marked as violated whatever becomes of the logged record.
void GOVCheckMetadataConsistent::Report(Rule rule, int32_t infoTypeText) {
    UseUniqueObjectID();
    LogStringID(mRecords[rule], GName("InfoType"), infoTypeText);
    SetViolated();
}

// Picks at most one rule per entry. With location 0, a Title found only in the XMP gives
// kMissingFromInfo, while one found only in the Info dictionary gives nothing; location 1 reverses
// this and location 2 reports both cases.
void GOVCheckMetadataConsistent::ApplyRule(int32_t infoTypeText, int32_t x, bool inXMP, bool inInfo,
                                           bool same) {
    // An XMP property of the wrong form has no value to compare, so it is settled before presence
    // is looked at and whatever the settings say.
    if (x == 2) {
        Report(kInvalidType, infoTypeText);
        return;
    }
    if (inXMP && inInfo) {
        if (!same)
            Report(kInconsistent, infoTypeText);
        return;
    }
    // Differing values and wrong forms are reported above even with this flag off; it governs only
    // entries missing on one side.
    if (!mCheckStandardList)
        return;
    if ((mLocation == 1 || mLocation == 2) && inInfo && !inXMP)
        Report(kMissingFromXMP, infoTypeText);
    if ((mLocation == 0 || mLocation == 2) && inXMP && !inInfo)
        Report(kMissingFromInfo, infoTypeText);
}

// Follows the order of ApplyRule but asks more of presence: to be compared, the XMP list needs at
// least one creator and the Info entry a text that is not empty.
void GOVCheckMetadataConsistent::CheckAuthor(GODocument& document) {
    using namespace checkmetadataconsistent;
    GTable<GString> creators;
    const int32_t x = document.GetXMPValueList(GName("Author"), creators);
    GString author;
    const bool hasAuthorEntry = document.ReadInfoValues(GName("Author"), author);
    if (x == 2) {
        Report(kInvalidType, kAuthorText);
        return;
    }
    const bool xmpHolds = x == 0 && creators.GetCount() > 0;
    const bool infoHolds = hasAuthorEntry && !author.IsEmpty();
    if (xmpHolds && infoHolds) {
        // Having several creators and having a different first creator are judged separately, so
        // one document can get both reports. Creators A and B against Author A give only
        // kMultipleCreators, and nothing when several authors are allowed.
        if (!mAllowMultipleAuthors && creators.GetCount() > 1) {
            UseUniqueObjectID();
            // One instance holding both values.
            GrRecordConfiguration* record = mRecords[kMultipleCreators];
            if (IsRecordEnabled(record)) {
                AddInstance(record);
                if (IsKeyEnabled(record, GName("Creators")))
                    AddValue(record, GName("Creators"),
                             GrValueRef(new GrValueString(JoinInfoValues(creators))));
                if (IsKeyEnabled(record, GName("Author")))
                    AddValue(record, GName("Author"), GrValueRef(new GrValueString(author)));
            }
            SetViolated();
        }
        // Only the first creator is compared, as a whole string. Index 0 exists because xmpHolds
        // requires a list that is not empty.
        if (!(creators[0] == author))
            Report(kInconsistent, kAuthorText);
        return;
    }
    if (!mCheckStandardList)
        return;
    // An empty Author entry counts as present in this test but as absent in the next one: with
    // location 0, creator A and an empty Author give kMissingFromInfo.
    if ((mLocation == 1 || mLocation == 2) && hasAuthorEntry && !xmpHolds)
        Report(kMissingFromXMP, kAuthorText);
    if ((mLocation == 0 || mLocation == 2) && x == 0 && !infoHolds)
        Report(kMissingFromInfo, kAuthorText);
}

void GOVCheckMetadataConsistent::CheckDocument(GODocument* document) {
    using namespace checkmetadataconsistent;
    if (!document)
        return;
    // Reads one entry from both sides. Result 0 means the XMP holds the property and 2 that its
    // form is wrong; any other result is treated as absent.
    const auto checkEntry = [&](const Entry& entry) {
        GString xmp;
        GString info;
        const int32_t x = document->ReadXMPValues(GName(entry.mKey), xmp);
        const bool inInfo = document->ReadInfoValues(GName(entry.mKey), info);
        // The values are compared only when both sides have one, so SameValues never sees a text
        // that was not read.
        ApplyRule(entry.mText, x, x == 0, inInfo,
                  x == 0 && inInfo && SameValues(entry.mCompare, xmp, info));
    };
    for (const Entry& entry : kLeadingEntries)
        checkEntry(entry);
    CheckAuthor(*document);
    for (const Entry& entry : kDateEntries)
        checkEntry(entry);
    // Trapped is compared by code, not by text. Both codes start at 0 and may be equal with the
    // entry absent, but ApplyRule looks at the result only when both sides have it.
    int32_t xmpCode = 0;
    int32_t infoCode = 0;
    const int32_t x = document->ReadXMPTrapped(xmpCode);
    const bool inInfo = document->ReadInfoTrapped(infoCode);
    ApplyRule(kTrappedText, x, x == 0, inInfo, xmpCode == infoCode);
}

// The registered prototype reports XMP entries that the Info dictionary lacks, not the reverse,
// and accepts several creators.
void CreateCheckMetadataConsistent(GOVisitorRegistration&) {
    Register(new GOVCheckMetadataConsistent(true, 0, true));
}
