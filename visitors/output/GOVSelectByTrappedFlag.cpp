/*
 * Decides once per document whether its trapped state equals the configured condition, and keeps
 * the answer in a member so that a later call without a document can repeat it. The two settings
 * exist twice: as members, which the decision reads, and as published values under the two keys.
 * The publish methods copy members to settings and LoadSettings copies them back, so a changed
 * setting has no effect on the decision until LoadSettings has run. Tagged records carry the same
 * two numbers in saved form.
 */
#include "visitors/output/GOVSelectByTrappedFlag.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectbytrappedflag {

const int32_t kVersion = 2;
const int32_t kGOVSelectByTrappedFlagNameMessage = 405070;
const int32_t kGOVSelectByTrappedFlagDescriptionMessage = 405071;
const uint32_t kGOVSelectByTrappedFlagWorkflowFlags = 0xE3FE0000;
const GBuffer kConditionKey("TrappedFlagCondition");
const GBuffer kReadFromKey("ReadFrom");

// The word of a condition in the description; 0 for none.
int32_t ConditionText(int32_t condition) {
    // The ids do not follow the order of the conditions: 2 gives 405075 but 3 gives 405074, so the
    // id cannot be computed as an offset.
    switch (condition) {
    case 1:
        return 405073;
    case 2:
        return 405075;
    case 3:
        return 405074;
    default:
        return 0;
    }
}

} // namespace selectbytrappedflag
} // namespace

GOVSelectByTrappedFlag::GOVSelectByTrappedFlag(int32_t condition, int32_t readFrom)
    : mCondition(condition), mReadFrom(readFrom), mLastAnswer(false) {
    SetID(kVisitorID);
    SetFlags(selectbytrappedflag::kGOVSelectByTrappedFlagWorkflowFlags);
    SetSubID(0);
    // Has to come after the initializer list, since it publishes the members as they stand.
    PublishDefaults();
}

// A copy also takes over the last answer, so a clone asked without a document repeats its source's
// decision.
GOVSelectByTrappedFlag::GOVSelectByTrappedFlag(const GOVSelectByTrappedFlag& other) = default;

GOVSelectByTrappedFlag::~GOVSelectByTrappedFlag() = default;

GOVisitorBase* GOVSelectByTrappedFlag::Clone() const {
    return new GOVSelectByTrappedFlag(*this);
}

int32_t GOVSelectByTrappedFlag::GetVersion() const {
    return selectbytrappedflag::kVersion;
}

void GOVSelectByTrappedFlag::GetName(GString& out) const {
    LookupLocalizedString(selectbytrappedflag::kGOVSelectByTrappedFlagNameMessage, out);
}

void GOVSelectByTrappedFlag::GetDescription(GString& out) const {
    LookupLocalizedString(selectbytrappedflag::kGOVSelectByTrappedFlagDescriptionMessage, out);
    GString word;
    // A condition outside 1 to 3 has no word, and the empty string is then put into the
    // description.
    if (const int32_t text = selectbytrappedflag::ConditionText(mCondition))
        LookupLocalizedString(text, word);
    out.ReplaceArgs(word);
}

void GOVSelectByTrappedFlag::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kConditionTag, mCondition);
    // With "ReadFrom" 0 nothing is lost if the reader takes the record as version 1: ReadSettings
    // then skips tag 2 and ends up with 0 as well.
    if (mReadFrom == 0)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteLong(kReadFromTag, mReadFrom);
}

bool GOVSelectByTrappedFlag::ReadSettings(const GOTaggedRecord& record) {
    int32_t value = 0;
    if (record.ReadLong(kConditionTag, value))
        mCondition = value;
    // Cleared first so that a version 1 record does not inherit the value set before. The
    // condition is treated differently: without tag 1 it stays as it was.
    mReadFrom = 0;
    if (ReadVersions(record) >= 2 && record.ReadLong(kReadFromTag, value))
        mReadFrom = value;
    PublishValues();
    return true;
}

void GOVSelectByTrappedFlag::PublishDefaults() {
    using namespace selectbytrappedflag;
    DeclareSetting(kConditionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCondition)));
    DeclareSetting(kReadFromKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
}

void GOVSelectByTrappedFlag::PublishValues() {
    using namespace selectbytrappedflag;
    SetSetting(kConditionKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mCondition)));
    SetSetting(kReadFromKey, GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mReadFrom)));
}

void GOVSelectByTrappedFlag::LoadSettings() {
    using namespace selectbytrappedflag;
    const int32_t* condition = GetValueAs<int32_t>(GetSetting(kConditionKey).Get());
    // A setting that yields no integer becomes 0 here, not the previous value.
    mCondition = condition ? *condition : 0;
    const int32_t* readFrom = GetValueAs<int32_t>(GetSetting(kReadFromKey).Get());
    mReadFrom = readFrom ? *readFrom : 0;
}

bool GOVSelectByTrappedFlag::DecideDocument(GODocument* document) {
    if (!document)
        return mLastAnswer;
    switch (mReadFrom) {
    case 0:
        mLastAnswer = document->GetTrapped() == mCondition;
        break;
    case 1:
        mLastAnswer = document->GetXMPTrapped() == mCondition;
        break;
    case 2:
        mLastAnswer = document->GetInfoTrapped() == mCondition;
        break;
    case 3:
        // Example with condition 2, Info 2 and XMP 3: this case answers false, while case 4
        // answers true.
        mLastAnswer =
            document->GetInfoTrapped() == mCondition && document->GetXMPTrapped() == mCondition;
        break;
    case 4:
        mLastAnswer =
            document->GetInfoTrapped() == mCondition || document->GetXMPTrapped() == mCondition;
        break;
    default:
        break;
    }
    return mLastAnswer;
}

void CreateSelectByTrappedFlag(GOVisitorRegistration&) {
    Register(new GOVSelectByTrappedFlag(1, 0));
}
