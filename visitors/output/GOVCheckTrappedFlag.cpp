/*
 * Tests a document-wide state directly in CheckDocument, with no select visitor, and adds at most
 * one instance per call. The wanted state and the source to read travel through the settings and
 * the tagged record. ConfigurationCreated has to run before checking starts, as it sets the
 * message and creates the second record used when two sources disagree.
 */
#include "visitors/output/GOVCheckTrappedFlag.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checktrappedflag {

const int32_t kClassVersion = 3;
const uint32_t kGOVCheckTrappedFlagWorkflowFlags = 0xE3FE0000;
const int32_t kGOVCheckTrappedFlagNameMessage = 410422;
const int32_t kFlagMessage = 4308417;
const int32_t kInconsistentMessage = 4310150;
// "Unknown", "True", "False" for the states 1, 2 and 3.
const int32_t kStateTextBase = 4309438;
const int32_t kGOVCheckTrappedFlagPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;
const GBuffer kStateKey("TrappedFlag");
const GBuffer kSourceKey("ReadFrom");

GSharedObject<GValueImp> TrappedFlagValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checktrappedflag
} // namespace

GOVCheckTrappedFlag::GOVCheckTrappedFlag(int32_t state, int32_t source)
    : mState(state), mSource(source), mInconsistent(nullptr) {
    using namespace checktrappedflag;
    // Page and soft mask contents are dropped and the document kind is added, since the check
    // works on the document alone.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckTrappedFlagPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVCheckTrappedFlagWorkflowFlags);
    SetSubID(0);
    PublishDefaults();
}

// The inconsistent record is not shared: a copy starts with null and gets its own when its
// ConfigurationCreated runs.
GOVCheckTrappedFlag::GOVCheckTrappedFlag(const GOVCheckTrappedFlag& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mState(other.mState),
      mSource(other.mSource), mInconsistent(nullptr) {}

GOVCheckTrappedFlag::~GOVCheckTrappedFlag() = default;

GOVisitorBase* GOVCheckTrappedFlag::Clone() const {
    return new GOVCheckTrappedFlag(*this);
}

int32_t GOVCheckTrappedFlag::GetVersion() const {
    return checktrappedflag::kClassVersion;
}

void GOVCheckTrappedFlag::GetName(GString& out) const {
    LookupLocalizedString(checktrappedflag::kGOVCheckTrappedFlagNameMessage, out);
}

void GOVCheckTrappedFlag::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStateTag, mState);
    // Source 0 is marked as version 2, which has no source choice. The source tag is still
    // written, but a reader that sees version 2 ignores it and arrives at 0 anyway.
    if (mSource == 0) {
        GTable<int32_t> versions;
        versions.Append(2);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
    record.WriteLong(kSourceTag, mSource);
}

bool GOVCheckTrappedFlag::ReadSettings(const GOTaggedRecord& record) {
    const int32_t stored = ReadVersions(record);
    record.ReadLong(kStateTag, mState);
    // Records before version 3 carry no usable source. A version 2 record with state 3 thus loads
    // as state 3 and source 0.
    if (stored < 3)
        mSource = 0;
    else
        record.ReadLong(kSourceTag, mSource);
    PublishValues();
    return true;
}

void GOVCheckTrappedFlag::PublishDefaults() {
    DeclareSetting(checktrappedflag::kStateKey, checktrappedflag::TrappedFlagValue(mState));
    DeclareSetting(checktrappedflag::kSourceKey, checktrappedflag::TrappedFlagValue(mSource));
}

void GOVCheckTrappedFlag::PublishValues() {
    SetSetting(checktrappedflag::kStateKey, checktrappedflag::TrappedFlagValue(mState));
    SetSetting(checktrappedflag::kSourceKey, checktrappedflag::TrappedFlagValue(mSource));
}

// A setting without a value resets its member to 0 instead of keeping the earlier one.
void GOVCheckTrappedFlag::LoadSettings() {
    const int32_t* state = GetValueAs<int32_t>(GetSetting(checktrappedflag::kStateKey).Get());
    mState = state != nullptr ? *state : 0;
    const int32_t* source = GetValueAs<int32_t>(GetSetting(checktrappedflag::kSourceKey).Get());
    mSource = source != nullptr ? *source : 0;
}

void GOVCheckTrappedFlag::CheckDocument(GODocument* document) {
    if (document == nullptr)
        return;
    // A source outside 0 to 4 reports nothing.
    switch (mSource) {
    case 0:
    case 1:
    case 2: {
        const int32_t state = mSource == 0   ? document->GetTrapped()
                              : mSource == 1 ? document->GetXMPTrapped()
                                             : document->GetInfoTrapped();
        if (state == mState)
            AddOwnInstance();
        break;
    }
    case 3: {
        // Disagreement is reported in place of the flag, even if one side has the wanted state.
        // With 3 wanted, Info at 3 and XMP at 1 give just the inconsistent record; both at 3 give
        // the flag record.
        const int32_t info = document->GetInfoTrapped();
        if (document->GetXMPTrapped() != info) {
            AddInstance(mInconsistent);
            break;
        }
        if (info == mState)
            AddOwnInstance();
        break;
    }
    case 4:
        // One match is enough, and two matches still add a single instance.
        if (document->GetInfoTrapped() == mState || document->GetXMPTrapped() == mState)
            AddOwnInstance();
        break;
    default:
        break;
    }
}

void GOVCheckTrappedFlag::ConfigurationCreated() {
    using namespace checktrappedflag;
    SetMessage(kFlagMessage);
    // The range test keeps the text id within the three state texts: state 3 gives 4309438 + 3 =
    // 4309441. Other states, such as the 0 left by a missing setting, get no constant.
    if (mState >= 1 && mState <= 3 && HasRecordConfiguration())
        SetRecordConstant(GetRecordConfiguration(), GName("TrappedFlag"),
                          new GrValueStringID(kStateTextBase + mState));
    // Created with the check's own severity. Creation may yield null, so the message is set only
    // on success.
    mInconsistent = CreateDefaultRecordConfiguration(GetSeverity());
    if (mInconsistent != nullptr)
        SetRecordMessage(mInconsistent, kInconsistentMessage);
}

void CreateCheckTrappedFlag(GOVisitorRegistration&) {
    // The registered prototype looks for the state False in the effective value.
    Register(new GOVCheckTrappedFlag(3, 0));
}
