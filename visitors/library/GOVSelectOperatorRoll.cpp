#include "visitors/library/GOVSelectOperatorRoll.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObject.h"
#include "model/GOSelectable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {

const int32_t kGOVSelectOperatorRollNameMessage = 474510;
const int32_t kGOVSelectOperatorRollDescriptionMessage = 474511;
const int32_t kNotPositiveMessage = 474512;
const int32_t kDistanceTooLargeMessage = 474513;

const GBuffer kStackDepthKey("StackDepth");
const GBuffer kRollDistanceKey("RollDistance");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GString Decimal(int32_t value) {
    return GString(int(value));
}

} // namespace

GOVSelectOperatorRoll::GOVSelectOperatorRoll(int32_t stackDepth, int32_t rollDistance)
    : mStackDepth(stackDepth), mRollDistance(rollDistance) {
    SetID(kVisitorID);
    PublishDefaults();
    SetSubID(0);
    SetFlags(0);
}

GOVSelectOperatorRoll::~GOVSelectOperatorRoll() = default;

GOVisitorBase* GOVSelectOperatorRoll::Clone() const {
    return new GOVSelectOperatorRoll(mStackDepth, mRollDistance);
}

void GOVSelectOperatorRoll::GetName(GString& out) const {
    LookupLocalizedString(kGOVSelectOperatorRollNameMessage, out);
}

void GOVSelectOperatorRoll::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVSelectOperatorRollDescriptionMessage, out);
    out.ReplaceArgs(Decimal(mStackDepth), Decimal(mRollDistance));
}

bool GOVSelectOperatorRoll::Validate(GString& why) const {
    if (mRollDistance < 1 || mStackDepth < 1) {
        LookupLocalizedString(kNotPositiveMessage, why);
        return false;
    }
    if (mRollDistance >= mStackDepth) {
        LookupLocalizedString(kDistanceTooLargeMessage, why);
        return false;
    }
    if (mStackDepth > GOSelectable::kDepth) {
        LookupLocalizedString(kNotPositiveMessage, why);
        return false;
    }
    return true;
}

int32_t GOVSelectOperatorRoll::OperandCount() const {
    return mStackDepth;
}

int32_t GOVSelectOperatorRoll::StackLevelChange() const {
    return 1;
}

void GOVSelectOperatorRoll::PublishDefaults() {
    DeclareSetting(kStackDepthKey, LongValue(mStackDepth));
    DeclareSetting(kRollDistanceKey, LongValue(mRollDistance));
}

void GOVSelectOperatorRoll::PublishValues() {
    SetSetting(kStackDepthKey, LongValue(mStackDepth));
    SetSetting(kRollDistanceKey, LongValue(mRollDistance));
}

void GOVSelectOperatorRoll::LoadSettings() {
    if (const int32_t* depth = GetValueAs<int32_t>(GetSetting(kStackDepthKey).Get()))
        mStackDepth = *depth;
    if (const int32_t* distance = GetValueAs<int32_t>(GetSetting(kRollDistanceKey).Get()))
        mRollDistance = *distance;
}

void GOVSelectOperatorRoll::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStackDepthTag, mStackDepth);
    record.WriteLong(kRollDistanceTag, mRollDistance);
}

bool GOVSelectOperatorRoll::ReadSettings(const GOTaggedRecord& record) {
    // A tag that does not read keeps its number.
    int32_t number = 0;
    if (record.ReadLong(kStackDepthTag, number))
        mStackDepth = number;
    if (record.ReadLong(kRollDistanceTag, number))
        mRollDistance = number;
    PublishValues();
    return true;
}

void GOVSelectOperatorRoll::VisitObject(GOObject* object) {
    object->Roll(mStackDepth, mRollDistance);
}

void GOVSelectOperatorRoll::LeaveDocument(GODocument*) {}

void CreateSelectOperatorRoll() {
    Register(new GOVSelectOperatorRoll(2, 1));
}
