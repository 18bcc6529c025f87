/*
 * Compares the version of an ICC profile with a configured limit and reports profiles that are
 * newer. Colour space resources and the group spaces of pages and forms run through CheckSpace,
 * which gets the profile of the base space; the document callback takes profiles from the output
 * intents. Both paths decide through IsProfileTooNew but report to separate record configurations,
 * which are null until ConfigurationCreated makes them. The limit is three numbers, with -1 for an
 * open minor or bug-fix part, and is saved packed into one integer or, when a part is open, as
 * three.
 */
#include "visitors/conformance/GOVCheckICCProfileVersion.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {
namespace checkiccprofileversion {

const int32_t kClassVersion = 2;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kNameMessage = 433175;
const int32_t kBadMajorMessage = 433176;
const int32_t kBadMinorMessage = 433177;
const int32_t kBadBugFixMessage = 433178;
const int32_t kMissingMinorMessage = 433179;
const int32_t kObjectsMessage = 4309966;
const int32_t kIntentsMessage = 4309967;
const int32_t kColorSpaceResourceKind = 32;

const GBuffer kMajorKey("MajorRevision");
const GBuffer kMinorKey("MinorRevision");
const GBuffer kBugFixKey("BugFixRevision");
const char* const kVersionConstant = "ProfileVersion";

// The bug-fix part is added only after a minor part, so an open minor ends the text: 2, -1, 5
// gives "2".
std::string AllowedVersionText(int32_t major, int32_t minor, int32_t bugFix) {
    std::string text = std::to_string(major);
    if (minor >= 0) {
        text += "." + std::to_string(minor);
        if (bugFix >= 0)
            text += "." + std::to_string(bugFix);
    }
    return text;
}

GSharedObject<GValueImp> RevisionValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checkiccprofileversion
} // namespace

GOVCheckICCProfileVersion::GOVCheckICCProfileVersion(int32_t major, int32_t minor, int32_t bugFix)
    : mMajor(major), mMinor(minor), mBugFix(bugFix), mObjects(nullptr), mIntents(nullptr) {
    using namespace checkiccprofileversion;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                                  GOObjectKindSet(kColorSpaceResourceKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
    SetSubID(0);
}

// A member-by-member copy would also take over the source's two configuration pointers. They start
// as null here, so the copy has none until its own ConfigurationCreated runs.
GOVCheckICCProfileVersion::GOVCheckICCProfileVersion(const GOVCheckICCProfileVersion& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mMajor(other.mMajor),
      mMinor(other.mMinor), mBugFix(other.mBugFix), mObjects(nullptr), mIntents(nullptr) {}

GOVCheckICCProfileVersion::~GOVCheckICCProfileVersion() = default;

GOVisitorBase* GOVCheckICCProfileVersion::Clone() const {
    return new GOVCheckICCProfileVersion(*this);
}

int32_t GOVCheckICCProfileVersion::GetVersion() const {
    return checkiccprofileversion::kClassVersion;
}

void GOVCheckICCProfileVersion::GetName(GString& out) const {
    LookupLocalizedString(checkiccprofileversion::kNameMessage, out);
}

void GOVCheckICCProfileVersion::GetDescription(GString& out) const {
    GetName(out);
}

// Tests the parts in turn and explains the first one that fails; why is written only on failure.
// The upper bounds match the packed form, which has two decimal digits for the major version and
// one for each other part. An open minor with a set bug-fix version, such as 2, -1, 0, is refused
// because IsTooNew would never get as far as the bug-fix number.
bool GOVCheckICCProfileVersion::Validate(GString& why) const {
    using namespace checkiccprofileversion;
    int32_t message = 0;
    if (mMajor < 1 || mMajor > 99)
        message = kBadMajorMessage;
    else if (mMinor < -1 || mMinor > 9)
        message = kBadMinorMessage;
    else if (mBugFix < -1 || mBugFix > 9)
        message = kBadBugFixMessage;
    else if (mMinor == -1 && mBugFix != -1)
        message = kMissingMinorMessage;
    if (message == 0)
        return true;
    LookupLocalizedString(message, why);
    return false;
}

void GOVCheckICCProfileVersion::PublishDefaults() {
    using namespace checkiccprofileversion;
    DeclareSetting(kMajorKey, RevisionValue(mMajor));
    DeclareSetting(kMinorKey, RevisionValue(mMinor));
    DeclareSetting(kBugFixKey, RevisionValue(mBugFix));
}

void GOVCheckICCProfileVersion::PublishValues() {
    using namespace checkiccprofileversion;
    SetSetting(kMajorKey, RevisionValue(mMajor));
    SetSetting(kMinorKey, RevisionValue(mMinor));
    SetSetting(kBugFixKey, RevisionValue(mBugFix));
}

void GOVCheckICCProfileVersion::LoadSettings() {
    using namespace checkiccprofileversion;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kMajorKey).Get()))
        mMajor = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kMinorKey).Get()))
        mMinor = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kBugFixKey).Get()))
        mBugFix = *value;
}

// The major version is stored as two decimal digits of four bits each, so 12 becomes 0x12, not
// 0x0C. Minor and bug-fix take the next two groups of four bits, and the low 16 bits stay zero:
// 12, 3, 1 gives 0x12310000. The mask would turn an open part, -1, into 15, so callers must pass
// set values for all three.
int32_t GOVCheckICCProfileVersion::PackVersion(int32_t major, int32_t minor, int32_t bugFix) {
    const uint32_t bcdMajor = uint32_t(((major / 10) % 10) << 4 | (major % 10));
    return int32_t(bcdMajor << 24 | uint32_t(minor & 0xF) << 20 | uint32_t(bugFix & 0xF) << 16);
}

void GOVCheckICCProfileVersion::UnpackVersion(int32_t packed, int32_t& major, int32_t& minor,
                                              int32_t& bugFix) {
    // A major version of 80 or more sets the top bit, so the value is treated as unsigned before
    // shifting. 0x12310000 gives 10 * 1 + 2 = 12, then 3 and 1.
    const uint32_t bits = uint32_t(packed);
    major = int32_t(10 * ((bits >> 28) & 0xF) + ((bits >> 24) & 0xF));
    minor = int32_t((bits >> 20) & 0xF);
    bugFix = int32_t((bits >> 16) & 0xF);
}

void GOVCheckICCProfileVersion::WriteSettings(const GOTaggedRecord& record) const {
    // The packed form cannot express an open part, so it is used only when minor and bug-fix are
    // both set. 4, 2, 0 goes out as 0x04200000 with version 1, while 4, -1, -1 takes the three
    // fields below.
    if (mMinor >= 0 && mBugFix >= 0) {
        record.WriteLong(kMajorTag, PackVersion(mMajor, mMinor, mBugFix));
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    // No version table is written here; ReadSettings takes this layout when ReadVersions gives 2,
    // the number GetVersion returns.
    record.WriteLong(kMajorTag, mMajor);
    record.WriteLong(kMinorTag, mMinor);
    record.WriteLong(kBugFixTag, mBugFix);
}

bool GOVCheckICCProfileVersion::ReadSettings(const GOTaggedRecord& record) {
    const int32_t stored = ReadVersions(record);
    // kMajorTag holds the packed integer in version 1 but the plain major number in version 2, so
    // the version must be known before it is read. Any other version leaves the three members as
    // they were.
    if (stored == 1) {
        int32_t packed = 0;
        // Without this condition a read that gives no value would unpack the zero into a limit of
        // 0.0.0, which Validate refuses.
        if (record.ReadLong(kMajorTag, packed))
            UnpackVersion(packed, mMajor, mMinor, mBugFix);
    } else if (stored == 2) {
        record.ReadLong(kMajorTag, mMajor);
        record.ReadLong(kMinorTag, mMinor);
        record.ReadLong(kBugFixTag, mBugFix);
    }
    PublishValues();
    return true;
}

GString GOVCheckICCProfileVersion::VersionText() const {
    return GString(checkiccprofileversion::AllowedVersionText(mMajor, mMinor, mBugFix).c_str());
}

void GOVCheckICCProfileVersion::ConfigurationCreated() {
    using namespace checkiccprofileversion;
    mObjects = CreateDefaultRecordConfiguration(GetSeverity());
    mIntents = CreateDefaultRecordConfiguration(GetSeverity());
    SetRecordMessage(mObjects, kObjectsMessage);
    SetRecordMessage(mIntents, kIntentsMessage);
    const GName key(kVersionConstant);
    const GBuffer bytes(AllowedVersionText(mMajor, mMinor, mBugFix).c_str());
    // The allowed version is set only where both the record and the key are enabled. A new value
    // object is made for each configuration, so the two do not share one.
    for (GrRecordConfiguration* configuration : {mObjects, mIntents})
        if (configuration != nullptr && IsRecordEnabled(configuration) &&
            IsKeyEnabled(configuration, key))
            SetRecordConstant(configuration, key, new GrValueBuffer(bytes));
}

// A lower part counts only when the higher ones are equal. With a limit of 2.3.0, version 2.4.0 is
// too new by its minor part and 2.3.1 by its bug-fix part, while 2.2.9 passes although 9 is above
// 0. With 2, -1, -1 any 2.x.x passes, but 4.0.0 does not.
bool GOVCheckICCProfileVersion::IsTooNew(int32_t major, int32_t minor, int32_t bugFix) const {
    if (major != mMajor)
        return major > mMajor;
    if (mMinor == -1)
        return false;
    if (minor != mMinor)
        return minor > mMinor;
    return mBugFix != -1 && bugFix > mBugFix;
}

bool GOVCheckICCProfileVersion::IsProfileTooNew(GCICCProfile& profile) const {
    // A header that cannot be read counts as version 0.0.0.
    if (!profile.IsValid())
        return false;
    return IsTooNew(profile.GetVersionMajor(), profile.GetVersionMinor(),
                    profile.GetVersionBugfix());
}

// Each step that finds nothing to judge ends the check without a finding: a null space, a base
// that is not ICC-based, a PDF object that is not an array, or no profile.
void GOVCheckICCProfileVersion::CheckSpace(GOColorSpaceResource* space) {
    if (space == nullptr)
        return;
    const int32_t type = space->GetType();
    // Neither a coloured tiling pattern nor a pattern without underlying space has a base.
    if (type == GOColorSpaceResource::kTilingPattern || type == GOColorSpaceResource::kEmptyPattern)
        return;
    GOColorSpaceResource* base = space->GetBaseSpace();
    if (base == nullptr || base->GetType() != GOColorSpaceResource::kICCBased)
        return;
    const GAObject& object = base->GetPDFObject();
    if (!object.IsValid() || object.GetType() != GAObjectImp::kArray)
        return;
    GSharedObject<GCICCProfile> profile;
    GetProfileForSpace(profile, GAArray(object));
    if (profile.IsNull() || !IsProfileTooNew(*profile))
        return;
    AddInstance(mObjects);
    SetViolated();
}

void GOVCheckICCProfileVersion::CheckColorSpaceResource(GOColorSpaceResource* space) {
    CheckSpace(space);
}

void GOVCheckICCProfileVersion::CheckPage(GOPage* page) {
    if (page != nullptr && page->IsTransparencyGroup())
        CheckSpace(page->GetGroupColorSpace());
}

void GOVCheckICCProfileVersion::CheckForm(GOForm* form) {
    if (form != nullptr && form->IsTransparencyGroup())
        CheckSpace(form->GetGroupColorSpace());
}

void GOVCheckICCProfileVersion::CheckDocument(GODocument* document) {
    GOICC2GCICCSpaceMap* map = GOICC2GCICCSpaceMap::Instance();
    if (document == nullptr || map == nullptr)
        return;
    GTable<GOOutputIntent*> intents;
    document->GetOutputIntents(intents);
    // Stops at the first intent whose profile is too new, so several such intents still give one
    // finding per call. Intents that are null, have no profile stream or yield no profile are
    // passed over.
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        if (intents[i] == nullptr)
            continue;
        GAObject destination;
        intents[i]->GetDestOutputProfile(destination);
        if (destination.GetType() != GAObjectImp::kStream)
            continue;
        GSharedObject<GCICCProfile> profile;
        map->GetProfileForStream(profile, GAStream(destination));
        if (profile.IsNull() || !IsProfileTooNew(*profile))
            continue;
        AddInstance(mIntents);
        SetViolated();
        return;
    }
}

void CreateCheckICCProfileVersion(GOVisitorRegistration&) {
    Register(new GOVCheckICCProfileVersion(2, 3, 0));
}
