/*
 * Checks a document's Veriform state against the switches and the saved profile, and adds one
 * report instance per violated condition. The switches live in fields that are mirrored as keyed
 * settings and can be written to and read from a tagged record; one list of key and field pairs
 * keeps declaring, publishing and loading in step. CheckDocument first collects message ids, then
 * looks up the configuration made for each id and reports it. Profiles read from records are
 * copied into a shared scratch document, and a file-wide counter numbers their keys there.
 */
#include "profiles/veriform/GvfCheckDocVeriform.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAScratchDoc.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GmProfileComparison.h"
#include "profiles/veriform/GvfPreflightData.h"
#include "profiles/veriform/GvfPreflightDataMgr.h"
#include "profiles/veriform/GvwClient.h"
#include "report/database/GrReportDatabase.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {

constexpr int32_t kNameMessage = 472650;
constexpr int32_t kDescriptionMessage = 472651;
constexpr int32_t kVersion = 3;
constexpr int32_t kReportCategory = 3;
constexpr uint32_t kWorkflowFlags = 0x40000;
constexpr int32_t kDocumentKind = 2;

constexpr int32_t kTagFlags = 1;
constexpr int32_t kTagProfile = 2;

// Layout of the flags value in the record. The constructor's defaults give 2 + 4 = 6; with the
// history check on and the last-session mode it is 2 + 4 + 16 + 32 = 54, and 54 >> 5 gives mode 1
// back.
constexpr int32_t kSavedProfileBit = 1 << 0;
constexpr int32_t kProfileCheckBit = 1 << 1;
constexpr int32_t kPreflightCheckBit = 1 << 2;
constexpr int32_t kPreflightedBit = 1 << 3;
constexpr int32_t kHistoryCheckBit = 1 << 4;
constexpr int32_t kModeShift = 5;
// Three bits, so modes 0 to 7 survive a write and a read.
constexpr int32_t kModeMask = 7;

constexpr int32_t kInvalidSession = 3;

const GBuffer kProfileCheckKey("ProfileCheckOn");
const GBuffer kPreflightCheckKey("PreflightCheckOn");
const GBuffer kPreflightSelectedKey("PreflightSelected");
const GBuffer kSavedProfileKey("SavedProfile");
const GBuffer kHasOldProfileKey("HasOldProfile");
const GBuffer kHistoryCheckKey("HistoryTrellmarkOn");
const GBuffer kHistoryModeKey("HistoryStatusIndex");

// The profiles read from records live in the shared scratch document, each anchored in its
// catalog under this prefix and a number, so that they last as long as that document.
const char* const kScratchKeyPrefix = "VeriformSavedProfile";

// The findings in the order they are reported.
const int32_t kFindingMessages[GvfCheckDocVeriform::kFindingCount] = {
    GvfCheckDocVeriform::kNotVeriform,         GvfCheckDocVeriform::kDifferentProfile,
    GvfCheckDocVeriform::kNotPreflighted,      GvfCheckDocVeriform::kNotPreflightedWithoutErrors,
    GvfCheckDocVeriform::kNotAllSessionsValid, GvfCheckDocVeriform::kLastSessionInvalid,
};

// Number for the next anchor key. It grows by one with each profile read, so that profiles read
// one after another do not replace each other in the catalog.
int32_t gScratchKeyCounter = 0;

template <typename T>
GSharedObject<GValueImp> MakeValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// When GetValueAs gives null, the field keeps its present value.
template <typename T>
void LoadInto(const GOVisitorBase& visitor, const GBuffer& key, T& field) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        field = *value;
}

} // namespace

GvfCheckDocVeriform::GvfCheckDocVeriform()
    : mProfileCheckOn(true), mPreflightCheckOn(true), mPreflightSelected(false),
      mHasOldProfile(false), mHistoryCheckOn(false), mHistoryMode(kAllSessions), mConfigurations() {
    // Clears the kinds the strategy starts with, so that the document kind added next is the only
    // one left.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    // Must run after the fields are initialised, because it declares each setting with the field's
    // current value.
    PublishDefaults();
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

// The configuration array starts out null, so the clone does not take over the source's pointers.
// The settings are declared again from the copied fields.
GvfCheckDocVeriform::GvfCheckDocVeriform(const GvfCheckDocVeriform& other)
    : GOVDefaultCheck(other), mProfileCheckOn(other.mProfileCheckOn),
      mPreflightCheckOn(other.mPreflightCheckOn), mPreflightSelected(other.mPreflightSelected),
      mHasOldProfile(other.mHasOldProfile), mHistoryCheckOn(other.mHistoryCheckOn),
      mSavedProfile(other.mSavedProfile), mHistoryMode(other.mHistoryMode), mConfigurations() {
    PublishDefaults();
}

GvfCheckDocVeriform::~GvfCheckDocVeriform() = default;

GOVisitorBase* GvfCheckDocVeriform::Clone() const {
    return new GvfCheckDocVeriform(*this);
}

int32_t GvfCheckDocVeriform::GetVersion() const {
    return kVersion;
}

void GvfCheckDocVeriform::GetName(GString& out) const {
    LookupLocalizedString(kNameMessage, out);
}

void GvfCheckDocVeriform::GetDescription(GString& out) const {
    LookupLocalizedString(kDescriptionMessage, out);
}

int32_t GvfCheckDocVeriform::GetCategory() const {
    return kReportCategory;
}

// Sets pointer and flag together, because WriteSettings marks a profile in the flags only when
// both are present. Only the fields change here; PublishValues carries them into the settings.
void GvfCheckDocVeriform::SetSavedProfile(const std::shared_ptr<GmProfile>& profile) {
    mSavedProfile = profile;
    mHasOldProfile = profile != nullptr;
}

// The history check decides first: with it on the result is 3 whatever the profile. With it off, a
// saved profile of major version 2 gives 2, and no profile gives 1.
int32_t GvfCheckDocVeriform::ComputeSettingsVersion() const {
    if (mHistoryCheckOn)
        return 3;
    if (mSavedProfile && mSavedProfile->GetMajorVersion() >= 2)
        return 2;
    return 1;
}

void GvfCheckDocVeriform::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = ComputeSettingsVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});

    // The flag says a profile follows: set without one, the record could not be read back.
    int32_t flags = 0;
    if (mHasOldProfile && mSavedProfile)
        flags |= kSavedProfileBit;
    if (mProfileCheckOn)
        flags |= kProfileCheckBit;
    if (mPreflightCheckOn)
        flags |= kPreflightCheckBit;
    if (mPreflightSelected)
        flags |= kPreflightedBit;
    // The mode is written only along with the history check. With the check off these bits stay 0,
    // and the mode reads back as kAllSessions.
    if (version == 3) {
        if (mHistoryCheckOn)
            flags |= kHistoryCheckBit;
        flags |= (mHistoryMode & kModeMask) << kModeShift;
    }
    record.WriteLong(kTagFlags, flags);

    // The copy is made in the record's own document, so the dictionary stored under the tag
    // belongs to that document and not to the scratch one.
    if (mSavedProfile) {
        GmProfile copy(record.GetDoc());
        copy.CopyFrom(*mSavedProfile);
        record.Set(kTagProfile, copy.GetDict());
    } else {
        // Takes away a profile that an earlier write may have left in the same record.
        record.Remove(kTagProfile);
    }
}

bool GvfCheckDocVeriform::ReadSettings(const GOTaggedRecord& record) {
    int32_t flags = 0;
    // Without the tag the flags count as 0, which turns all the switches off; the constructor's
    // defaults do not come back.
    if (!record.ReadLong(kTagFlags, flags))
        flags = 0;
    mHasOldProfile = (flags & kSavedProfileBit) != 0;
    mProfileCheckOn = (flags & kProfileCheckBit) != 0;
    mPreflightCheckOn = (flags & kPreflightCheckBit) != 0;
    mPreflightSelected = (flags & kPreflightedBit) != 0;
    mHistoryCheckOn = (flags & kHistoryCheckBit) != 0;
    mHistoryMode = (flags >> kModeShift) & kModeMask;

    // Dropped before the flag is looked at, so a record without a profile does not leave the
    // previous one in place.
    mSavedProfile.reset();
    if (mHasOldProfile) {
        GAObject stored;
        record.Get(kTagProfile, stored);
        // Raises the wrong-type exception when the tag is missing or no dictionary.
        const GADict dict(stored);
        // This object only wraps the record's dictionary. The profile that is kept is a separate
        // copy with its dictionary in the scratch document.
        const GmProfile viewed(dict);
        const GADoc scratch = GetSharedScratchDoc();
        auto profile = std::make_shared<GmProfile>(scratch);
        profile->CopyFrom(viewed);
        const std::string key = kScratchKeyPrefix + std::to_string(gScratchKeyCounter++);
        // A name made at run time must own its text: the name table keeps it for good.
        GName anchor;
        anchor.Assign(GBuffer(key.c_str()));
        scratch.GetRoot().Put(anchor, profile->GetDict());
        mSavedProfile = profile;
    }
    // Brings the settings in line with the fields just read; otherwise a later LoadSettings would
    // put the old values back.
    PublishValues();
    return true;
}

// Fields are passed by reference, which lets LoadSettings write to them while the publishing calls
// only read. A new setting needs a line here and also a place in the copy constructor,
// WriteSettings and ReadSettings.
template <typename Visit>
void GvfCheckDocVeriform::ForEachSetting(Visit&& visit) {
    visit(kProfileCheckKey, mProfileCheckOn);
    visit(kPreflightCheckKey, mPreflightCheckOn);
    visit(kPreflightSelectedKey, mPreflightSelected);
    visit(kSavedProfileKey, mSavedProfile);
    visit(kHasOldProfileKey, mHasOldProfile);
    visit(kHistoryCheckKey, mHistoryCheckOn);
    visit(kHistoryModeKey, mHistoryMode);
}

void GvfCheckDocVeriform::PublishDefaults() {
    ForEachSetting(
        [this](const GBuffer& key, const auto& field) { DeclareSetting(key, MakeValue(field)); });
}

void GvfCheckDocVeriform::PublishValues() {
    ForEachSetting(
        [this](const GBuffer& key, const auto& field) { SetSetting(key, MakeValue(field)); });
}

void GvfCheckDocVeriform::LoadSettings() {
    ForEachSetting([this](const GBuffer& key, auto& field) { LoadInto(*this, key, field); });
}

// Slot i gets message i of kFindingMessages. GetFindingConfiguration searches that table and
// returns the slot of the same index, so the two arrays must keep the same order and length.
void GvfCheckDocVeriform::ConfigurationCreated() {
    for (int32_t i = 0; i < kFindingCount; ++i) {
        mConfigurations[i] = CreateDefaultRecordConfiguration(GetSeverity());
        SetRecordMessage(mConfigurations[i], kFindingMessages[i]);
    }
}

GrRecordConfiguration* GvfCheckDocVeriform::GetFindingConfiguration(int32_t messageId) const {
    for (int32_t i = 0; i < kFindingCount; ++i) {
        if (kFindingMessages[i] == messageId)
            return mConfigurations[i];
    }
    return nullptr;
}

void GvfCheckDocVeriform::CollectFindings(GODocument& document, GTable<int32_t>& findings) {
    GvfPreflightDataMgr* const manager = GvfPreflightDataMgr::Instance();
    // The Veriform module is not running.
    if (!manager)
        throw GSimpleException(GException::kGeneral);
    GvfPreflightData* const data = manager->GetData(document.GetPDFDoc());
    if (!data)
        throw GSimpleException(GException::kGeneral);

    const int32_t state = data->GetState();
    // The other conditions are not asked for such a document, so this finding stands alone.
    if (state == GvfPreflightData::kNotVeriform) {
        findings.Append(kNotVeriform);
        return;
    }

    // With both profiles present the comparison decides. With only one of them the profiles count
    // as different, and with neither they count as equal.
    if (mProfileCheckOn) {
        GmProfile* const documentProfile = data->GetCertificateProfile();
        bool different = false;
        if (mSavedProfile) {
            if (documentProfile) {
                GmProfileComparison comparison(*documentProfile, *mSavedProfile);
                comparison.Compare();
                different = !comparison.IsEqual();
            } else {
                different = true;
            }
        } else {
            different = documentProfile != nullptr;
        }
        if (different)
            findings.Append(kDifferentProfile);
    }

    // State 5 gives no finding here. With mPreflightSelected set, states 3 and 4 both pass;
    // otherwise only 4 does, so state 3 passes the first test and gives
    // kNotPreflightedWithoutErrors in the second.
    if (mPreflightCheckOn && state != 5) {
        if (mPreflightSelected) {
            if (state != 3 && state != 4)
                findings.Append(kNotPreflighted);
        } else if (state != 4) {
            findings.Append(kNotPreflightedWithoutErrors);
        }
    }

    if (mHistoryCheckOn) {
        GvwClient& service = RequireVeriformService();
        const GADoc& doc = document.GetPDFDoc();
        const int32_t count = service.GetSessionCount(doc);
        // The first mode asks every index from 0 to count - 1 and stops at the first invalid
        // session, so several invalid ones still give one finding. The last-session mode asks one
        // index: with three sessions that is 1, and with fewer than two nothing is asked. Any
        // other mode value gives no finding.
        if (mHistoryMode == kAllSessions) {
            for (int32_t i = 0; i < count; ++i) {
                if (service.GetSessionStatus(doc, i) == kInvalidSession) {
                    findings.Append(kNotAllSessionsValid);
                    break;
                }
            }
        } else if (mHistoryMode == kLastSession) {
            // The last session is the one still open; the last saved one comes before it.
            if (count >= 2 && service.GetSessionStatus(doc, count - 2) == kInvalidSession)
                findings.Append(kLastSessionInvalid);
        }
    }
}

void GvfCheckDocVeriform::CheckDocument(GODocument* document) {
    if (!document)
        return;
    GTable<int32_t> findings;
    // Collecting is finished before anything is reported: if it throws, for want of the manager,
    // the data or the service, no finding of this document has been added yet.
    CollectFindings(*document, findings);
    // A document without findings leaves here, before any configurations are made for it.
    if (findings.GetCount() == 0)
        return;
    // A clone made after its prototype took a configuration shares that one and was never
    // asked to make the findings' own.
    if (!mConfigurations[0] && GrReportDatabase::Current())
        ConfigurationCreated();
    // Instances are added in the order of collection, which follows the order of kFindingMessages.
    for (int32_t i = 0; i < findings.GetCount(); ++i)
        AddInstance(GetFindingConfiguration(findings[i]));
}

void GvfCheckDocVeriform::ResetScratchKeyCounter() {
    gScratchKeyCounter = 0;
}

// Registers a prototype with the default settings and then sets the counter back, so the next
// profile read is anchored under the number 0.
void CreateCheckDocVeriform(GOVisitorRegistration&) {
    Register(new GvfCheckDocVeriform());
    GvfCheckDocVeriform::ResetScratchKeyCounter();
}
