/*
 * Sets the trapped state of a whole document, working once at document level instead of on page
 * elements. ChangeDocument holds the decision: it compares the state found in both places with the
 * one wanted, applies the restriction to unknown documents, then writes and counts. The two values
 * behind it, the restriction and the wanted state, are published as separate settings and stored
 * under separate tags. ConfigurationCreated adds the wanted state to the report.
 */
#include "visitors/output/GOVChangeTrappedFlag.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changetrappedflag {

const uint32_t kGOVChangeTrappedFlagWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kGOVChangeTrappedFlagPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kGOVChangeTrappedFlagNameMessage = 471380;
const int32_t kGOVChangeTrappedFlagDescriptionMessage = 471381;
// State numbers start at 1, so the texts used are 471385 to 471387.
const int32_t kStateTextBase = 471384;
const int32_t kGOVChangeTrappedFlagRecordMessage = 4309003;
const GBuffer kOnlyIfUnknownKey("OnlyIfUnknown");
const GBuffer kTrappedFlagKey("TrappedFlag");

// The quoted word of a state in the record; 0 for none.
int32_t RecordText(int32_t state) {
    // Spelled out case by case because these message ids do not follow the order of the states:
    // state 1 has the highest id and state 2 the lowest.
    switch (state) {
    case 1:
        return 4309454;
    case 2:
        return 4309452;
    case 3:
        return 4309453;
    default:
        return 0;
    }
}

} // namespace changetrappedflag
} // namespace

GOVChangeTrappedFlag::GOVChangeTrappedFlag(bool onlyIfUnknown, int32_t trappedFlag)
    : mOnlyIfUnknown(onlyIfUnknown), mTrappedFlag(trappedFlag) {
    using namespace changetrappedflag;
    // Page contents and soft mask contents are taken out of the walk, as only the document itself
    // is changed here.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangeTrappedFlagPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangeTrappedFlagWorkflowFlags);
    PublishDefaults();
}

GOVChangeTrappedFlag::GOVChangeTrappedFlag(const GOVChangeTrappedFlag& other) = default;

GOVChangeTrappedFlag::~GOVChangeTrappedFlag() = default;

GOVisitorBase* GOVChangeTrappedFlag::Clone() const {
    return new GOVChangeTrappedFlag(*this);
}

int32_t GOVChangeTrappedFlag::GetVersion() const {
    return 1;
}

void GOVChangeTrappedFlag::GetName(GString& out) const {
    LookupLocalizedString(changetrappedflag::kGOVChangeTrappedFlagNameMessage, out);
}

void GOVChangeTrappedFlag::GetDescription(GString& out) const {
    LookupLocalizedString(changetrappedflag::kGOVChangeTrappedFlagDescriptionMessage, out);
    GString state;
    // A state outside 1 to 3 has no text, and the description then ends without one.
    if (mTrappedFlag >= 1 && mTrappedFlag <= 3)
        LookupLocalizedString(changetrappedflag::kStateTextBase + mTrappedFlag, state);
    out += state;
}

void GOVChangeTrappedFlag::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kOnlyIfUnknownTag, mOnlyIfUnknown);
    record.WriteLong(kTrappedFlagTag, mTrappedFlag);
}

bool GOVChangeTrappedFlag::ReadSettings(const GOTaggedRecord& record) {
    bool onlyIfUnknown = false;
    int32_t trappedFlag = 0;
    // Each value is read into a local first and taken over only when its read succeeds, so a
    // record that lacks a tag keeps the current member.
    if (record.ReadBool(kOnlyIfUnknownTag, onlyIfUnknown))
        mOnlyIfUnknown = onlyIfUnknown;
    if (record.ReadLong(kTrappedFlagTag, trappedFlag))
        mTrappedFlag = trappedFlag;
    PublishValues();
    return true;
}

void GOVChangeTrappedFlag::PublishDefaults() {
    using namespace changetrappedflag;
    DeclareSetting(kOnlyIfUnknownKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOnlyIfUnknown)));
    DeclareSetting(kTrappedFlagKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mTrappedFlag)));
}

void GOVChangeTrappedFlag::PublishValues() {
    using namespace changetrappedflag;
    SetSetting(kOnlyIfUnknownKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mOnlyIfUnknown)));
    SetSetting(kTrappedFlagKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mTrappedFlag)));
}

void GOVChangeTrappedFlag::LoadSettings() {
    using namespace changetrappedflag;
    // The two settings are taken independently; a null result for one does not hold back the
    // other.
    if (const bool* flag = GetValueAs<bool>(GetSetting(kOnlyIfUnknownKey).Get()))
        mOnlyIfUnknown = *flag;
    if (const int32_t* state = GetValueAs<int32_t>(GetSetting(kTrappedFlagKey).Get()))
        mTrappedFlag = *state;
}

int32_t GOVChangeTrappedFlag::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    const int32_t effective = document->GetTrapped();
    // Both places must agree with the wanted state before the document is left alone. With 2
    // wanted, an Info entry of 2 beside an XMP entry of 3 still goes on to the next test.
    if (document->GetXMPTrapped() == mTrappedFlag && document->GetInfoTrapped() == mTrappedFlag)
        return 0;
    // The restriction looks at the effective state, not at the single entries: a document that is
    // effectively 2 or 3 stays untouched here even if its two entries disagree.
    if (mOnlyIfUnknown && effective != 1)
        return 0;
    document->SetTrapped(mTrappedFlag);
    GrRecordConfiguration* own = GetRecordConfiguration();
    // The record decides only whether the document is counted; the result is 3, meaning changed,
    // either way.
    if (IsRecordEnabled(own))
        AddInstance(own);
    return 3;
}

void GOVChangeTrappedFlag::ConfigurationCreated() {
    using namespace changetrappedflag;
    SetMessage(kGOVChangeTrappedFlagRecordMessage);
    // RecordText gives 0 for a state without a word, and the required state is then left out of
    // the report.
    if (const int32_t text = RecordText(mTrappedFlag))
        LogStringIDInRecord(GetRecordConfiguration(), GName("RequiredTrappedFlag"), text);
}

void CreateChangeTrappedFlag(GOVisitorRegistration&) {
    // With these values only a document whose effective state is unknown can change, and only if
    // at least one of its two entries does not already read as 1.
    Register(new GOVChangeTrappedFlag(true, 1));
}
