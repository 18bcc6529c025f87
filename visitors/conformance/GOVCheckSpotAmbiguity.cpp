/*
 * Collects spot colours while the content is walked and judges them when the document ends. The
 * content callbacks feed RegisterSpace, which fills mRegister; LeaveDocument then runs the reports
 * that the two "must be identical" flags select, each writing to its own record configuration. The
 * ignore-case option and the evaluation method are held in the register alone, while the suffix
 * option is held here as well. The visitor id is derived from the settings, and since reading,
 * writing and reporting branch on it, UpdateID has to follow any change of them.
 */
#include "visitors/conformance/GOVCheckSpotAmbiguity.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

#include <vector>

namespace {
namespace checkspotambiguity {

const int32_t kNameMessage = 410528;
const int32_t kOneNameMessage = 4300507;
const int32_t kSeveralNamesMessage = 4300556;
const int32_t kSameValuesMessage = 4300508;
const int32_t kEquivalentNamesMessage = 4300557;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kVersion = 4;
const GName kSpotColorNameKey("SpotColorName");

const GBuffer kIgnoreSuffixesKey("IgnoreSuffixes");
const GBuffer kAlternateValuesKey("AlternateColorValuesMustBeIdentical");
const GBuffer kSpotNameKey("SpotColorNameMustBeIdentical");
const GBuffer kCheckDeviceNKey("CheckDeviceN");
const GBuffer kEvaluationMethodKey("EvaluationMethod");
const GBuffer kIgnoreCaseKey("IgnoreCase");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Adds to what the table already holds, in order of discovery, so callers can gather the names of
// several entries by passing the same table again.
void AddDistinctNames(const GOSpotColorEntry& entry, GTable<GBuffer>& names) {
    for (int32_t i = 0; i < entry.mFoundNames.GetCount(); ++i)
        if (names.IndexOf(entry.mFoundNames[i]) < 0)
            names.Append(entry.mFoundNames[i]);
}

} // namespace checkspotambiguity
} // namespace

GOVCheckSpotAmbiguity::GOVCheckSpotAmbiguity(bool alternateValuesMustBeIdentical,
                                             bool spotNameMustBeIdentical, bool ignoreSuffixes,
                                             bool ignoreCase, bool checkDeviceN,
                                             int32_t evaluationMethod)
    : mAlternateValuesMustBeIdentical(alternateValuesMustBeIdentical),
      mSpotNameMustBeIdentical(spotNameMustBeIdentical), mIgnoreSuffixes(ignoreSuffixes),
      mCheckDeviceN(checkDeviceN) {
    // The order matters: the register takes its options first, because UpdateID and
    // PublishDefaults both read the case option and the evaluation method back from it.
    ApplyRegisterOptions(ignoreCase, evaluationMethod);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    UpdateID();
    SetFlags(checkspotambiguity::kWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

// A hand-written copy constructor has to name its bases, or they would be default-constructed. The
// four record pointers are left out and so start as null until ConfigurationCreated runs on the
// copy.
GOVCheckSpotAmbiguity::GOVCheckSpotAmbiguity(const GOVCheckSpotAmbiguity& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mAlternateValuesMustBeIdentical(other.mAlternateValuesMustBeIdentical),
      mSpotNameMustBeIdentical(other.mSpotNameMustBeIdentical),
      mIgnoreSuffixes(other.mIgnoreSuffixes), mCheckDeviceN(other.mCheckDeviceN),
      mRegister(other.mRegister) {}

GOVCheckSpotAmbiguity::~GOVCheckSpotAmbiguity() = default;

GOVCheckSpotAmbiguity* GOVCheckSpotAmbiguity::MakePDFXRule() {
    // These are the values IsPDFXCombination tests for, so the constructor gives the object the
    // PDF/X id.
    return new GOVCheckSpotAmbiguity(true, false, false, false, true, 1);
}

GOVCheckSpotAmbiguity* GOVCheckSpotAmbiguity::MakeGeneral(bool ignoreSuffixes) {
    // Requiring identical names already rules out the PDF/X combination, so the general id results
    // for either suffix option.
    return new GOVCheckSpotAmbiguity(true, true, ignoreSuffixes, true, false, 0);
}

GOVisitorBase* GOVCheckSpotAmbiguity::Clone() const {
    return new GOVCheckSpotAmbiguity(*this);
}

int32_t GOVCheckSpotAmbiguity::GetVersion() const {
    return checkspotambiguity::kVersion;
}

void GOVCheckSpotAmbiguity::GetName(GString& out) const {
    LookupLocalizedString(checkspotambiguity::kNameMessage, out);
}

bool GOVCheckSpotAmbiguity::IsPDFXCombination() const {
    return mAlternateValuesMustBeIdentical && !mSpotNameMustBeIdentical && !mIgnoreSuffixes &&
           !mRegister.GetIgnoreCase() && mCheckDeviceN &&
           mRegister.GetEvaluationMethod() == GOSpotColorRegister::kBySpaceDefinition;
}

// An object can change between the two ids when its settings change, and with the id it changes
// how it is stored and whether it marks the PDF/X state.
void GOVCheckSpotAmbiguity::UpdateID() {
    SetID(IsPDFXCombination() ? kPDFXVisitorID : kVisitorID);
}

// Passes on mIgnoreSuffixes as it stands, so that member must be set before the call. The other
// two values have no member here and would be lost if they were not handed to the register.
void GOVCheckSpotAmbiguity::ApplyRegisterOptions(bool ignoreCase, int32_t evaluationMethod) {
    mRegister.SetIgnoreSuffixes(mIgnoreSuffixes);
    mRegister.SetIgnoreCase(ignoreCase);
    mRegister.SetEvaluationMethod(evaluationMethod);
}

void GOVCheckSpotAmbiguity::PublishDefaults() {
    using namespace checkspotambiguity;
    DeclareSetting(kIgnoreSuffixesKey, BoolValue(mIgnoreSuffixes));
    DeclareSetting(kAlternateValuesKey, BoolValue(mAlternateValuesMustBeIdentical));
    DeclareSetting(kSpotNameKey, BoolValue(mSpotNameMustBeIdentical));
    DeclareSetting(kCheckDeviceNKey, BoolValue(mCheckDeviceN));
    DeclareSetting(kEvaluationMethodKey, LongValue(mRegister.GetEvaluationMethod()));
    DeclareSetting(kIgnoreCaseKey, BoolValue(mRegister.GetIgnoreCase()));
}

void GOVCheckSpotAmbiguity::PublishValues() {
    using namespace checkspotambiguity;
    SetSetting(kIgnoreSuffixesKey, BoolValue(mIgnoreSuffixes));
    SetSetting(kAlternateValuesKey, BoolValue(mAlternateValuesMustBeIdentical));
    SetSetting(kSpotNameKey, BoolValue(mSpotNameMustBeIdentical));
    SetSetting(kCheckDeviceNKey, BoolValue(mCheckDeviceN));
    SetSetting(kEvaluationMethodKey, LongValue(mRegister.GetEvaluationMethod()));
    SetSetting(kIgnoreCaseKey, BoolValue(mRegister.GetIgnoreCase()));
}

void GOVCheckSpotAmbiguity::LoadSettings() {
    using namespace checkspotambiguity;
    if (const bool* on = GetValueAs<bool>(GetSetting(kIgnoreSuffixesKey).Get()))
        mIgnoreSuffixes = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kAlternateValuesKey).Get()))
        mAlternateValuesMustBeIdentical = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kSpotNameKey).Get()))
        mSpotNameMustBeIdentical = *on;
    if (const bool* on = GetValueAs<bool>(GetSetting(kCheckDeviceNKey).Get()))
        mCheckDeviceN = *on;
    const int32_t* method = GetValueAs<int32_t>(GetSetting(kEvaluationMethodKey).Get());
    // Starts from the register's present value, so a missing case setting changes nothing. A
    // missing evaluation method, by contrast, becomes 0 below.
    bool ignoreCase = mRegister.GetIgnoreCase();
    if (const bool* on = GetValueAs<bool>(GetSetting(kIgnoreCaseKey).Get()))
        ignoreCase = *on;
    ApplyRegisterOptions(ignoreCase, method ? *method : 0);
    UpdateID();
}

void GOVCheckSpotAmbiguity::WriteSettings(const GOTaggedRecord& record) const {
    // The id alone determines all values of the PDF/X rule, and ReadSettings restores them without
    // looking at the record.
    if (GetID() == kPDFXVisitorID)
        return;
    const bool ignoreCase = mRegister.GetIgnoreCase();
    const int32_t kVersion = checkspotambiguity::kVersion;
    int32_t version = kVersion;
    // The three values tested are the ones ReadSettings assumes for versions below 4, so they can
    // be left out. With both flags on, version 1 means suffixes count and version 2 stores the
    // suffix option; one flag off needs version 3. For example, both flags on with suffixes
    // ignored gives version 2, and the suffix option is the one setting written.
    if (!mCheckDeviceN && mRegister.GetEvaluationMethod() == 0 && ignoreCase) {
        const bool both = mAlternateValuesMustBeIdentical && mSpotNameMustBeIdentical;
        version = both && !mIgnoreSuffixes ? 1 : both ? 2 : 3;
    }
    if (version == kVersion) {
        record.WriteBool(kCheckDeviceNTag, mCheckDeviceN);
        record.WriteLong(kEvaluationMethodTag, mRegister.GetEvaluationMethod());
        record.WriteBool(kIgnoreCaseTag, ignoreCase);
    }
    if (version >= 3) {
        record.WriteBool(kAlternateValuesTag, mAlternateValuesMustBeIdentical);
        record.WriteBool(kSpotNameTag, mSpotNameMustBeIdentical);
    }
    if (version >= 2)
        record.WriteBool(kIgnoreSuffixesTag, mIgnoreSuffixes);
    // The version is stored with the values because ReadSettings needs it to know which tags to
    // expect.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckSpotAmbiguity::ReadSettings(const GOTaggedRecord& record) {
    // The branch relies on the id the object already has, so a general object and a PDF/X object
    // read the same record differently.
    if (GetID() == kPDFXVisitorID) {
        mAlternateValuesMustBeIdentical = true;
        mSpotNameMustBeIdentical = false;
        mIgnoreSuffixes = false;
        mCheckDeviceN = true;
        ApplyRegisterOptions(false, GOSpotColorRegister::kBySpaceDefinition);
        PublishValues();
        return true;
    }
    // These defaults stand in for what older versions do not store, so they must stay matched to
    // the conditions in WriteSettings. Changing one would alter the meaning of records already
    // written.
    mAlternateValuesMustBeIdentical = true;
    mSpotNameMustBeIdentical = true;
    mIgnoreSuffixes = false;
    mCheckDeviceN = false;
    int32_t method = 0;
    bool ignoreCase = true;
    const int32_t version = ReadVersions(record);
    // Each version keeps the tags of the lower ones, so the tests cascade: version 3 reads the two
    // flags and the suffix option, version 1 reads nothing more.
    if (version >= 4) {
        record.ReadBool(kCheckDeviceNTag, mCheckDeviceN);
        record.ReadLong(kEvaluationMethodTag, method);
        record.ReadBool(kIgnoreCaseTag, ignoreCase);
    }
    if (version >= 3) {
        record.ReadBool(kAlternateValuesTag, mAlternateValuesMustBeIdentical);
        record.ReadBool(kSpotNameTag, mSpotNameMustBeIdentical);
    }
    if (version >= 2)
        record.ReadBool(kIgnoreSuffixesTag, mIgnoreSuffixes);
    // An unknown method falls back to comparing alternate values before it can reach the register.
    if (method != GOSpotColorRegister::kByAlternateValues &&
        method != GOSpotColorRegister::kBySpaceDefinition)
        method = GOSpotColorRegister::kByAlternateValues;
    ApplyRegisterOptions(ignoreCase, method);
    // A general object whose record holds exactly the PDF/X combination takes on the PDF/X id
    // here.
    UpdateID();
    PublishValues();
    return true;
}

void GOVCheckSpotAmbiguity::ConfigurationCreated() {
    using namespace checkspotambiguity;
    // Each kind of ambiguity gets its own record, so that it can be enabled and worded separately.
    // A record may be null, which is why the loop below tests it before setting the message.
    mOneName = CreateDefaultRecordConfiguration(GetSeverity());
    mSeveralNames = CreateDefaultRecordConfiguration(GetSeverity());
    mSameValues = CreateDefaultRecordConfiguration(GetSeverity());
    mEquivalentNames = CreateDefaultRecordConfiguration(GetSeverity());
    const std::pair<GrRecordConfiguration*, int32_t> records[] = {
        {mOneName, kOneNameMessage},
        {mSeveralNames, kSeveralNamesMessage},
        {mSameValues, kSameValuesMessage},
        {mEquivalentNames, kEquivalentNamesMessage},
    };
    for (const auto& record : records)
        if (record.first)
            SetRecordMessage(record.first, record.second);
}

void GOVCheckSpotAmbiguity::RegisterSpace(GOColorSpaceResource* space) {
    // True in exactly the case where LeaveDocument calls ReportEquivalentNames, which looks for
    // entries holding more than one name.
    const bool mergeByName = !mAlternateValuesMustBeIdentical && !mSpotNameMustBeIdentical;
    mRegister.AddColorSpace(space, mCheckDeviceN, mergeByName);
}

void GOVCheckSpotAmbiguity::CheckShading(GOShading* shading) {
    RegisterSpace(shading->GetColorSpace());
}

void GOVCheckSpotAmbiguity::CheckImageInterface(GOImageInterface* image) {
    RegisterSpace(ImageColorSpaceOf(*image));
}

void GOVCheckSpotAmbiguity::CheckText(GOText* text) {
    if (text->IsTextStroked())
        RegisterSpace(text->GetStrokeColor().GetColorSpace());
    if (text->IsTextFilled())
        RegisterSpace(text->GetFillColor().GetColorSpace());
}

void GOVCheckSpotAmbiguity::CheckPath(GOPath* path) {
    if (path->IsStroked())
        RegisterSpace(path->GetStrokeColor().GetColorSpace());
    if (path->IsFilled())
        RegisterSpace(path->GetFillColor().GetColorSpace());
}

void GOVCheckSpotAmbiguity::LogNames(GrRecordConfiguration* configuration,
                                     const GTable<GBuffer>& names) {
    // A disabled record stops the logging here, but callers set the PDF/X state themselves, so
    // that does not depend on this test.
    if (!IsRecordEnabled(configuration))
        return;
    AddInstance(configuration);
    // The instance has been added by now, so a finding still counts when its names are not wanted.
    if (!IsKeyEnabled(configuration, checkspotambiguity::kSpotColorNameKey))
        return;
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < names.GetCount(); ++i)
        table->Append(new GrValueBuffer(names[i]));
    AddValue(configuration, checkspotambiguity::kSpotColorNameKey, GrValueRef(table.Get()));
}

// Gathers the names behind each conflicting key and sorts the keys into two lists, so the whole
// document yields at most one instance per list. A key found just as "Gold" goes to the first
// list; one found as "Gold" and "GOLD" goes to the second as the single row "Gold, GOLD". A key
// without names is left out.
void GOVCheckSpotAmbiguity::ReportConflictingKeys() {
    const std::vector<GOSpotColorEntry>& entries = mRegister.GetEntries();
    const GTable<GBuffer>& keys = mRegister.GetConflictingKeys();
    GTable<GBuffer> single;
    GTable<GBuffer> joined;
    for (int32_t k = 0; k < keys.GetCount(); ++k) {
        GTable<GBuffer> names;
        for (const GOSpotColorEntry& entry : entries)
            if (entry.mKey == keys[k])
                checkspotambiguity::AddDistinctNames(entry, names);
        if (names.GetCount() == 1) {
            single.Append(names[0]);
        } else if (names.GetCount() > 1) {
            GBuffer text = names[0];
            for (int32_t i = 1; i < names.GetCount(); ++i) {
                text += ", ";
                text += names[i];
            }
            joined.Append(text);
        }
    }
    // The general check logs the same conflicts but leaves the shared PDF/X state alone.
    const bool pdfx = GetID() == kPDFXVisitorID;
    if (single.GetCount() > 0) {
        LogNames(mOneName, single);
        if (pdfx)
            SetViolated();
    }
    if (joined.GetCount() > 0) {
        LogNames(mSeveralNames, joined);
        if (pdfx)
            SetViolated();
    }
}

// Groups entries with identical definitions and logs one finding per group. If the first and third
// of three entries are identical, the first pass marks both and logs their names together, the
// second entry finds no partner, and the third is skipped as handled. The marks are kept in the
// register's own entries, which is why the reference here is not const.
void GOVCheckSpotAmbiguity::ReportSameDefinitions() {
    std::vector<GOSpotColorEntry>& entries = mRegister.GetEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].mHandled)
            continue;
        entries[i].mHandled = true;
        GTable<GBuffer> names;
        checkspotambiguity::AddDistinctNames(entries[i], names);
        bool joinedByOther = false;
        for (size_t j = i + 1; j < entries.size(); ++j) {
            // Entries are compared with the first of the group, not with one another.
            if (entries[j].mHandled ||
                entries[i].Compare(entries[j]) != GOSpotColorEntry::kIdentical)
                continue;
            entries[j].mHandled = true;
            checkspotambiguity::AddDistinctNames(entries[j], names);
            joinedByOther = true;
        }
        if (!joinedByOther)
            continue;
        // Requested before each LogNames call, since one run of this loop can log several groups;
        // ReportEquivalentNames does the same.
        UseUniqueObjectID();
        LogNames(mSameValues, names);
    }
}

void GOVCheckSpotAmbiguity::ReportEquivalentNames() {
    for (const GOSpotColorEntry& entry : mRegister.GetEntries()) {
        GTable<GBuffer> names;
        checkspotambiguity::AddDistinctNames(entry, names);
        // An entry with a single distinct name has nothing to be confused with.
        if (names.GetCount() < 2)
            continue;
        UseUniqueObjectID();
        LogNames(mEquivalentNames, names);
    }
}

void GOVCheckSpotAmbiguity::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    // Leaving here skips the evaluation altogether, so the PDF/X state is not marked either when
    // nothing is logged or collected.
    if (!GrReportDatabase::Current() || (GetSeverity() == kDoNotLog && !IsCollectingAll()))
        return;
    // The first two reports can both run for one document; the third runs only when both flags are
    // off.
    if (mAlternateValuesMustBeIdentical)
        ReportConflictingKeys();
    if (mSpotNameMustBeIdentical)
        ReportSameDefinitions();
    if (!mAlternateValuesMustBeIdentical && !mSpotNameMustBeIdentical)
        ReportEquivalentNames();
}

void CreateCheckSpotAmbiguity(GOVisitorRegistration&) {
    // Differs from the PDF/X rule in also requiring identical names and in ignoring case, so it
    // gets the general id although it checks DeviceN too.
    Register(new GOVCheckSpotAmbiguity(true, true, false, true, true, 1));
    Register(GOVCheckSpotAmbiguity::MakePDFXRule());
}
