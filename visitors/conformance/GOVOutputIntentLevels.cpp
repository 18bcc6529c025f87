#include "visitors/conformance/GOVOutputIntentLevels.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategyDefault.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {
namespace outputintentlevels {

const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

GSharedObject<GValueImp> LevelSwitch(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GrRecordConfiguration* LevelRecord(GOVisitorBase& visitor, int32_t message) {
    GrRecordConfiguration* record = visitor.CreateDefaultRecordConfiguration(visitor.GetSeverity());
    if (record)
        visitor.SetRecordMessage(record, message);
    return record;
}

} // namespace outputintentlevels
} // namespace

GOVOutputIntentLevels::GOVOutputIntentLevels(const GBuffer& firstKey, int32_t firstTag,
                                             const GBuffer& secondKey, int32_t secondTag)
    : mFirstKey(firstKey), mFirstTag(firstTag), mSecondKey(secondKey), mSecondTag(secondTag) {}

void GOVOutputIntentLevels::VisitDocumentAndPages(GOProcessingStrategyDefault& strategy) {
    using namespace outputintentlevels;
    strategy.RemoveKinds(GOObjectKindSet(kSoftMaskContentKind) | GOObjectKindSet(kPageContentKind));
    strategy.AddKinds(GOObjectKindSet(kDocumentKind));
}

bool GOVOutputIntentLevels::EitherChosen(bool first, bool second, int32_t nothingChosenMessage,
                                         GString& why) {
    if (first || second)
        return true;
    LookupLocalizedString(nothingChosenMessage, why);
    return false;
}

void GOVOutputIntentLevels::CreateRecords(GOVisitorBase& visitor, int32_t firstMessage,
                                          int32_t secondMessage, GrRecordConfiguration*& first,
                                          GrRecordConfiguration*& second) {
    first = outputintentlevels::LevelRecord(visitor, firstMessage);
    second = outputintentlevels::LevelRecord(visitor, secondMessage);
}

void GOVOutputIntentLevels::Write(const GOTaggedRecord& record, bool first, bool second) const {
    record.WriteBool(mFirstTag, first);
    record.WriteBool(mSecondTag, second);
}

void GOVOutputIntentLevels::Read(const GOTaggedRecord& record, bool& first, bool& second) const {
    first = false;
    second = false;
    record.ReadBool(mFirstTag, first);
    record.ReadBool(mSecondTag, second);
}

void GOVOutputIntentLevels::Declare(GOVisitorBase& visitor, bool first, bool second) const {
    visitor.DeclareSetting(mFirstKey, outputintentlevels::LevelSwitch(first));
    visitor.DeclareSetting(mSecondKey, outputintentlevels::LevelSwitch(second));
}

void GOVOutputIntentLevels::Publish(GOVisitorBase& visitor, bool first, bool second) const {
    visitor.SetSetting(mFirstKey, outputintentlevels::LevelSwitch(first));
    visitor.SetSetting(mSecondKey, outputintentlevels::LevelSwitch(second));
}

void GOVOutputIntentLevels::Load(const GOVisitorBase& visitor, bool& first, bool& second) const {
    if (const bool* value = GetValueAs<bool>(visitor.GetSetting(mFirstKey).Get()))
        first = *value;
    if (const bool* value = GetValueAs<bool>(visitor.GetSetting(mSecondKey).Get()))
        second = *value;
}
