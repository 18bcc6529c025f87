/*
 * Counts the distinct ink names that painted objects put down and reports when the count fails the
 * configured relation to a reference number. PrepareRun turns the settings into an exclusion list
 * and empties the gathered names, and the Check methods then add names while objects are visited.
 * EvaluateSeparations filters, removes duplicates, compares and logs; LeavePage calls it in
 * per-page mode, EndOfDocument otherwise. The settings live in the members and are mirrored as
 * keyed values and as a record of numbered tags.
 */
#include "visitors/colour/GOVCheckNumSeparations.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorantCollection.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/elements/GOText.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>

namespace {
namespace checknumseparations {

const int32_t kVersion = 5;
const int32_t kNameMessage = 492564;
const int32_t kDocumentNamesMessage = 4310940;
const int32_t kDocumentCountMessage = 4310941;
const int32_t kPageNamesMessage = 4310942;
const int32_t kPageCountMessage = 4310943;
const uint32_t kWorkflowFlags = 0x1000;
// Stored special names are read up to this many; a record is no place for more.
const int32_t kMaxStoredNames = 100000;
// Index i must mean the same ink here, in kExcludeProcessKeys and in mExcludeProcess, since
// PrepareRun and Publish pair them by index.
const char* const kProcessNames[4] = {"Cyan", "Magenta", "Yellow", "Black"};
const GName kNumberKey("NumberOfSeparations");
const GName kNamesKey("SeparationNames");
const GName kReferenceKey("ReferenceNumberOfSpotColors");
const GName kComparatorKey("Comparator");

const GBuffer kCompareKey("Compare");
const GBuffer kNumOfSpotColorsKey("NumOfSpotColors");
const GBuffer kExcludeZeroKey("ExcludeZero");
const GBuffer kExcludeAllKey("ExcludeAll");
const GBuffer kExcludeSpecialKey("ExcludeSpecial");
const GBuffer kSpecialSpotKey("SpecialSpot");
const GBuffer kRegularExpressionKey("RegularExpression");
const GBuffer kExcludeProcessKeys[4] = {GBuffer("ExcludeC"), GBuffer("ExcludeM"),
                                        GBuffer("ExcludeY"), GBuffer("ExcludeK")};
const GBuffer kLogEachPageKey("LogEachPage");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// The report's comparator code of a relation.
int32_t ComparatorCode(int32_t compare) {
    // Indexed by the Compare values, so the order must follow that enum: 4 is kGreater in both.
    // The range test keeps other codes from reading outside the array.
    const int32_t codes[] = {GrValueComparator::kLess,    GrValueComparator::kLessOrEqual,
                             GrValueComparator::kEqual,   GrValueComparator::kNotEqual,
                             GrValueComparator::kGreater, GrValueComparator::kGreaterOrEqual};
    return compare >= 0 && compare <= 5 ? codes[compare] : GrValueComparator::kUnknown;
}

// Tries UTF-8 first, then detection with an empty candidate table, and falls back to WinAnsi when
// both return false, so such a name still gets a text in the report.
GString NameText(const GBuffer& name) {
    GString text;
    if (!GBuffer::DetectAndDecode(name, text, GTable<GEncoding*>{GUtf8EncodingGet()}) &&
        !GBuffer::DetectAndDecode(name, text, GTable<GEncoding*>()))
        text = GString(name, GWinAnsiEncodingGet(), false);
    return text;
}

} // namespace checknumseparations
} // namespace

// The members need their values before PublishDefaults runs, which declares the settings from
// them. mLogEachPage is no parameter and is declared as false.
GOVCheckNumSeparations::GOVCheckNumSeparations(int32_t compare, int32_t numOfSpotColors,
                                               bool excludeC, bool excludeM, bool excludeY,
                                               bool excludeK, bool excludeZero, bool excludeAll,
                                               bool excludeSpecial,
                                               const GTable<GBuffer>& specialSpot,
                                               bool regularExpression)
    : mCompare(compare), mNumOfSpotColors(numOfSpotColors), mExcludeZero(excludeZero),
      mExcludeAll(excludeAll), mExcludeSpecial(excludeSpecial), mSpecialSpot(specialSpot),
      mRegularExpression(regularExpression), mExcludeProcess{excludeC, excludeM, excludeY,
                                                             excludeK} {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOSoftMaskContent::kKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(checknumseparations::kWorkflowFlags);
}

// mNames and mCount are not in the list, so they start as null until ConfigurationCreated runs on
// the copy. Exclusions and names gathered so far are taken over.
GOVCheckNumSeparations::GOVCheckNumSeparations(const GOVCheckNumSeparations& other)
    : GOVDefaultCheck(other), mCompare(other.mCompare), mNumOfSpotColors(other.mNumOfSpotColors),
      mExcludeZero(other.mExcludeZero), mExcludeAll(other.mExcludeAll),
      mExcludeSpecial(other.mExcludeSpecial), mSpecialSpot(other.mSpecialSpot),
      mRegularExpression(other.mRegularExpression), mExcludeProcess{other.mExcludeProcess[0],
                                                                    other.mExcludeProcess[1],
                                                                    other.mExcludeProcess[2],
                                                                    other.mExcludeProcess[3]},
      mLogEachPage(other.mLogEachPage), mExclusions(other.mExclusions), mGathered(other.mGathered) {
}

GOVCheckNumSeparations::~GOVCheckNumSeparations() = default;

GOVisitorBase* GOVCheckNumSeparations::Clone() const {
    return new GOVCheckNumSeparations(*this);
}

int32_t GOVCheckNumSeparations::GetVersion() const {
    return checknumseparations::kVersion;
}

void GOVCheckNumSeparations::GetName(GString& out) const {
    LookupLocalizedString(checknumseparations::kNameMessage, out);
}

void GOVCheckNumSeparations::GetDescription(GString& out) const {
    LookupLocalizedString(checknumseparations::kNameMessage, out);
}

// One key list serves declaring and updating, so the two cannot drift apart. A new setting also
// needs a line in LoadSettings with the same value type.
void GOVCheckNumSeparations::Publish(bool declare) {
    using namespace checknumseparations;
    auto put = [this, declare](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (declare)
            DeclareSetting(key, value);
        else
            SetSetting(key, value);
    };
    put(kCompareKey, LongValue(mCompare));
    put(kNumOfSpotColorsKey, LongValue(mNumOfSpotColors));
    put(kExcludeZeroKey, BoolValue(mExcludeZero));
    put(kExcludeAllKey, BoolValue(mExcludeAll));
    put(kExcludeSpecialKey, BoolValue(mExcludeSpecial));
    put(kSpecialSpotKey,
        GSharedObject<GValueImp>(new GConcreteValueImp<GTable<GBuffer>>(mSpecialSpot)));
    put(kRegularExpressionKey, BoolValue(mRegularExpression));
    for (int32_t i = 0; i < 4; ++i)
        put(kExcludeProcessKeys[i], BoolValue(mExcludeProcess[i]));
    put(kLogEachPageKey, BoolValue(mLogEachPage));
}

void GOVCheckNumSeparations::PublishDefaults() {
    Publish(true);
}

void GOVCheckNumSeparations::PublishValues() {
    Publish(false);
}

// Where GetValueAs gives null, the member keeps its present value, so a missing setting resets
// nothing.
void GOVCheckNumSeparations::LoadSettings() {
    using namespace checknumseparations;
    auto loadLong = [this](const GBuffer& key, int32_t& member) {
        if (const int32_t* value = GetValueAs<int32_t>(GetSetting(key).Get()))
            member = *value;
    };
    auto loadBool = [this](const GBuffer& key, bool& member) {
        if (const bool* value = GetValueAs<bool>(GetSetting(key).Get()))
            member = *value;
    };
    loadLong(kCompareKey, mCompare);
    loadLong(kNumOfSpotColorsKey, mNumOfSpotColors);
    for (int32_t i = 0; i < 4; ++i)
        loadBool(kExcludeProcessKeys[i], mExcludeProcess[i]);
    loadBool(kExcludeZeroKey, mExcludeZero);
    loadBool(kExcludeAllKey, mExcludeAll);
    loadBool(kExcludeSpecialKey, mExcludeSpecial);
    if (const GTable<GBuffer>* names =
            GetValueAs<GTable<GBuffer>>(GetSetting(kSpecialSpotKey).Get()))
        mSpecialSpot = *names;
    loadBool(kRegularExpressionKey, mRegularExpression);
    loadBool(kLogEachPageKey, mLogEachPage);
}

// Tags 1 to 5 are fixed and the special names start at 6, so the later tags move with n. With two
// names these take 6 and 7, the closing entry 8, ExcludeZero 9, RegularExpression 10, the process
// flags 11 to 14 and LogEachPage 15.
void GOVCheckNumSeparations::WriteSettings(const GOTaggedRecord& record) const {
    // Tag 3 holds one flag for four inks, true when the four are excluded. With Cyan and Black
    // alone excluded it is false, processEqual is false too, and version 4 adds the flags true,
    // false, false, true.
    const bool allProcess =
        mExcludeProcess[0] && mExcludeProcess[1] && mExcludeProcess[2] && mExcludeProcess[3];
    const bool processEqual = allProcess || (!mExcludeProcess[0] && !mExcludeProcess[1] &&
                                             !mExcludeProcess[2] && !mExcludeProcess[3]);
    // A version is listed when its setting differs from what ReadSettings assumes without it. The
    // appends run in rising order, so the last entry is the highest.
    GTable<int32_t> versions{1};
    if (!mExcludeZero)
        versions.Append(2);
    if (mRegularExpression)
        versions.Append(3);
    if (!processEqual)
        versions.Append(4);
    if (mLogEachPage)
        versions.Append(5);
    const int32_t last = versions[versions.GetCount() - 1];
    record.WriteLong(1, mCompare);
    record.WriteLong(2, mNumOfSpotColors);
    record.WriteBool(3, allProcess);
    record.WriteBool(4, mExcludeAll);
    record.WriteBool(5, mExcludeSpecial);
    const int32_t n = mSpecialSpot.GetCount();
    for (int32_t i = 0; i < n; ++i)
        record.WriteString(6 + i, mSpecialSpot[i], true);
    record.WriteString(6 + n, GBuffer(""), true);
    // The highest version decides, not the list. With LogEachPage on and the other settings plain,
    // versions holds 1 and 5, yet the fields of 2 to 4 are written as well, because the reader
    // expects them in a version 5 record.
    if (last > 1)
        record.WriteBool(7 + n, mExcludeZero);
    if (last > 2)
        record.WriteBool(8 + n, mRegularExpression);
    if (last > 3)
        for (int32_t i = 0; i < 4; ++i)
            record.WriteBool(9 + n + i, mExcludeProcess[i]);
    if (last > 4)
        record.WriteBool(13 + n, mLogEachPage);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
}

bool GOVCheckNumSeparations::ReadSettings(const GOTaggedRecord& record) {
    // Values for records that lack these fields, matching the cases in which WriteSettings omits
    // their versions. Set before the reads, or a reused object would keep its earlier settings.
    mRegularExpression = false;
    mExcludeZero = true;
    // A record without the per-page flag was written with it off.
    mLogEachPage = false;
    record.ReadLong(1, mCompare);
    record.ReadLong(2, mNumOfSpotColors);
    bool allProcess = false;
    // Gives the four inks the common flag first; the single flags of version 4 or 5 are read later
    // and must come after it.
    if (record.ReadBool(3, allProcess))
        for (bool& flag : mExcludeProcess)
            flag = allProcess;
    record.ReadBool(4, mExcludeAll);
    record.ReadBool(5, mExcludeSpecial);
    mSpecialSpot.RemoveAll();
    // Declared outside the loop because the later fields are counted from where it stops: after
    // two names end is 8 and ExcludeZero is read from 9.
    int32_t end = 6;
    for (; end < 6 + checknumseparations::kMaxStoredNames; ++end) {
        GBuffer name;
        if (!record.ReadString(end, name) || name.Length() == 0)
            break;
        mSpecialSpot.Append(name);
    }
    const int32_t version = ReadVersions(record);
    if (version >= 2 && version <= 5)
        record.ReadBool(end + 1, mExcludeZero);
    if (version >= 3 && version <= 5)
        record.ReadBool(end + 2, mRegularExpression);
    if (version >= 4 && version <= 5)
        for (int32_t i = 0; i < 4; ++i)
            record.ReadBool(end + 3 + i, mExcludeProcess[i]);
    if (version == 5)
        record.ReadBool(end + 7, mLogEachPage);
    PublishValues();
    return true;
}

// Two records are made because a count of zero has no names to list. Reference and relation are
// stored as constants here, so the settings must be final by now; a later change would alter the
// comparison but not the reference shown in the report.
void GOVCheckNumSeparations::ConfigurationCreated() {
    using namespace checknumseparations;
    mNames = CreateDefaultRecordConfiguration(GetSeverity());
    mCount = CreateDefaultRecordConfiguration(GetSeverity());
    const std::pair<GrRecordConfiguration*, int32_t> records[] = {
        {mNames, mLogEachPage ? kPageNamesMessage : kDocumentNamesMessage},
        {mCount, mLogEachPage ? kPageCountMessage : kDocumentCountMessage},
    };
    for (const auto& record : records) {
        if (!record.first)
            continue;
        SetRecordMessage(record.first, record.second);
        if (!IsRecordEnabled(record.first))
            continue;
        if (IsKeyEnabled(record.first, kReferenceKey))
            SetRecordConstant(record.first, kReferenceKey, new GrValueNumber(mNumOfSpotColors));
        if (IsKeyEnabled(record.first, kComparatorKey))
            SetRecordConstant(record.first, kComparatorKey,
                              new GrValueComparator(ComparatorCode(mCompare)));
    }
}

void GOVCheckNumSeparations::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    mExclusions.clear();
    // In PDF the colorant None makes no marks, so it is left out whatever the settings say.
    mExclusions.emplace_back(GBuffer("None"), false);
    for (int32_t i = 0; i < 4; ++i)
        if (mExcludeProcess[i])
            mExclusions.emplace_back(GBuffer(checknumseparations::kProcessNames[i]), false);
    if (mExcludeAll)
        mExclusions.emplace_back(GBuffer("All"), false);
    if (mExcludeSpecial) {
        for (int32_t i = 0; i < mSpecialSpot.GetCount(); ++i) {
            const std::pair<GBuffer, bool> entry(mSpecialSpot[i], mRegularExpression);
            // A duplicate agrees in text and flag: when Cyan is already excluded, a literal
            // special name Cyan is dropped, while the expression Cyan is kept as an entry of its
            // own.
            if (std::find(mExclusions.begin(), mExclusions.end(), entry) == mExclusions.end())
                mExclusions.push_back(entry);
        }
    }
    mGathered.RemoveAll();
}

// The table is emptied here and not in LeavePage, which returns early for pages that are not
// selected. In document mode the names add up across pages.
void GOVCheckNumSeparations::BeginPage(GOPage* page) {
    GOVDefaultCheck::BeginPage(page);
    if (mLogEachPage)
        mGathered.RemoveAll();
}

void GOVCheckNumSeparations::GatherColor(const GOColorSpec& color) {
    CollectColorantNames(color, mGathered, !mExcludeZero);
}

void GOVCheckNumSeparations::CheckShading(GOShading* shading) {
    // A shading without a resource adds no names. The reversed ExcludeZero setting is the fourth
    // argument in this call, not the third as for colours and images.
    if (GOShadingResource* resource = shading->GetShadingResource())
        CollectColorantNames(*resource, mGathered, false, !mExcludeZero, false);
}

void GOVCheckNumSeparations::CheckImageInterface(GOImageInterface* image) {
    CollectColorantNames(*image, mGathered, !mExcludeZero);
}

// Fill and stroke are tested apart, since a colour that is set but not painted with must not
// count. Text that is neither filled nor stroked adds nothing.
void GOVCheckNumSeparations::CheckText(GOText* text) {
    if (text->IsTextFilled())
        GatherColor(text->GetFillColor());
    if (text->IsTextStroked())
        GatherColor(text->GetStrokeColor());
}

void GOVCheckNumSeparations::CheckPath(GOPath* path) {
    if (path->IsFilled())
        GatherColor(path->GetFillColor());
    if (path->IsStroked())
        GatherColor(path->GetStrokeColor());
}

// The counted number is the left side: kLess holds for 3 counted against 4. A code outside the
// enum gives false, which EvaluateSeparations reports like a relation that is not met.
bool GOVCheckNumSeparations::Holds(int32_t compare, int32_t counted, int32_t reference) {
    switch (compare) {
    case kLess:
        return counted < reference;
    case kLessOrEqual:
        return counted <= reference;
    case kEqual:
        return counted == reference;
    case kNotEqual:
        return counted != reference;
    case kGreater:
        return counted > reference;
    case kGreaterOrEqual:
        return counted >= reference;
    default:
        return false;
    }
}

bool GOVCheckNumSeparations::IsExcluded(const GBuffer& name) const {
    for (const auto& entry : mExclusions)
        if (GBuffer::MatchInAnyEncoding(entry.first, name, entry.second, false))
            return true;
    return false;
}

// Suppose Cyan is excluded, the relation is kEqual with reference 2, and Cyan, Gold, Gold and None
// were gathered. Cyan and None drop out, Gold is kept once, n is 1, and as 1 is not 2 the number 1
// is logged in mNames.
void GOVCheckNumSeparations::EvaluateSeparations() {
    using namespace checknumseparations;
    GTable<GBuffer> counted;
    for (int32_t i = 0; i < mGathered.GetCount(); ++i)
        if (!IsExcluded(mGathered[i]) && counted.IndexOf(mGathered[i]) < 0)
            counted.Append(mGathered[i]);
    const int32_t n = counted.GetCount();
    if (Holds(mCompare, n, mNumOfSpotColors))
        return;
    if (n == 0) {
        LogNumberInRecord(mCount, kNumberKey, 0);
        return;
    }
    // One finding: the instance with the number, and the names as a table beside it.
    LogNumberInRecord(mNames, kNumberKey, n);
    if (!IsRecordEnabled(mNames) || !IsKeyEnabled(mNames, kNamesKey))
        return;
    std::vector<GString> texts;
    for (int32_t i = 0; i < n; ++i)
        texts.push_back(NameText(counted[i]));
    // Sorted by decoded text, so the table does not depend on the order in which objects were
    // visited.
    std::sort(texts.begin(), texts.end());
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (const GString& text : texts)
        table->Append(new GrValueString(text));
    AddValue(mNames, kNamesKey, GrValueRef(table.Get()));
}

// The base call comes before the early returns, so it also runs for pages that give no finding:
// unselected ones, or with logging off and not collecting everything, or without a report
// database.
void GOVCheckNumSeparations::LeavePage(GOPage* page) {
    GOVDefaultCheck::LeavePage(page);
    if (!mLogEachPage || !page || !page->IsSelected())
        return;
    if ((GetSeverity() == kDoNotLog && !IsCollectingAll()) || !GrReportDatabase::Current())
        return;
    EvaluateSeparations();
}

// In per-page mode the table can still hold the last page's names, and evaluating it here would
// report that page a second time.
void GOVCheckNumSeparations::EndOfDocument(GODocument* /*document*/) {
    if (!mLogEachPage)
        EvaluateSeparations();
}

// With kEqual and 0 this preset reports as soon as one name other than None is gathered; process
// inks count too, since none is excluded.
void CreateCheckNumSeparations(GOVisitorRegistration&) {
    Register(new GOVCheckNumSeparations(GOVCheckNumSeparations::kEqual, 0, false, false, false,
                                        false, true, false, false, GTable<GBuffer>(), false));
}
