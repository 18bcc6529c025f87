/*
 * Reports a document in which no layer carries the wanted processing-steps group or, if asked, the
 * wanted group and type. CheckOCGroup looks at layers one by one and notes the first match in
 * mFound; LeaveDocument adds an instance if there was none. ExpandInto places a copy of the check
 * in the run list behind a select for layers. Group, type flag and type live in members that are
 * exchanged with tagged records and with the published settings.
 */
#include "visitors/structure/GOVCheckProcessingSteps.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectType.h"
#include "visitors/structure/GOVProcessingStepTexts.h"

#include <memory>

namespace {
namespace checkprocessingsteps {

const uint32_t kWorkflowFlags = 0xc01fc80;
const int32_t kSubID = 3;
const int32_t kDocumentKind = 2;
const int32_t kOCGroupKind = 53;
const int32_t kNameMessage = 474780;
const int32_t kGroupMessage = 474781;
const int32_t kGroupTypeMessage = 474782;
const int32_t kMissingGroupMessage = 4311580;
const int32_t kMissingGroupTypeMessage = 4311581;
const GBuffer kGroupKey("Group");
const GBuffer kSelectTypeKey("SelectType");
const GBuffer kTypeKey("Type");
const GName kGroupConstant("ProcStepsGroup");
const GName kTypeConstant("ProcStepsType");

} // namespace checkprocessingsteps
} // namespace

// By default the group "Structural" is looked for and the type "Cutting" is held ready but
// ignored, because mSelectType is false. The members must be set before PublishDefaults, which
// declares their values.
GOVCheckProcessingSteps::GOVCheckProcessingSteps()
    : mGroup("Structural"), mSelectType(false), mType("Cutting"), mFound(false) {
    using namespace checkprocessingsteps;
    // Both kinds are needed: layers to look for a match, the document to report when none was
    // found.
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kOCGroupKind) | GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(kSubID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// Takes over the settings but not the result, so a copy made by Clone starts its search afresh.
GOVCheckProcessingSteps::GOVCheckProcessingSteps(const GOVCheckProcessingSteps& other)
    : GOVDefaultCheck(other), mGroup(other.mGroup), mSelectType(other.mSelectType),
      mType(other.mType), mFound(false) {}

GOVCheckProcessingSteps::~GOVCheckProcessingSteps() = default;

GOVisitorBase* GOVCheckProcessingSteps::Clone() const {
    return new GOVCheckProcessingSteps(*this);
}

int32_t GOVCheckProcessingSteps::GetVersion() const {
    return 1;
}

void GOVCheckProcessingSteps::GetName(GString& out) const {
    LookupLocalizedString(checkprocessingsteps::kNameMessage, out);
}

void GOVCheckProcessingSteps::GetDescription(GString& out) const {
    using namespace checkprocessingsteps;
    // An empty type falls back to the text for the group alone, even when the type flag is on.
    if (mSelectType && !mType.IsEmpty())
        GOVProcessingStepText(kGroupTypeMessage, mGroup, &mType, out);
    else
        GOVProcessingStepText(kGroupMessage, mGroup, nullptr, out);
}

void GOVCheckProcessingSteps::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kGroupTag, mGroup, true);
    record.WriteBool(kSelectTypeTag, mSelectType);
    record.WriteString(kTypeTag, mType, true);
}

bool GOVCheckProcessingSteps::ReadSettings(const GOTaggedRecord& record) {
    record.ReadString(kGroupTag, mGroup);
    record.ReadBool(kSelectTypeTag, mSelectType);
    record.ReadString(kTypeTag, mType);
    // Brings the published settings in line with the members just read, so that a later
    // LoadSettings doesn't bring back old values.
    PublishValues();
    return true;
}

// Declaring and setting share this one list of keys, so the two can't drift apart. A new setting
// also needs its line in LoadSettings, with the same value type as here.
void GOVCheckProcessingSteps::Publish(bool declare) {
    using namespace checkprocessingsteps;
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        if (declare)
            DeclareSetting(key, GSharedObject<GValueImp>(value));
        else
            SetSetting(key, GSharedObject<GValueImp>(value));
    };
    put(kGroupKey, new GConcreteValueImp<GBuffer>(mGroup));
    put(kSelectTypeKey, new GConcreteValueImp<bool>(mSelectType));
    put(kTypeKey, new GConcreteValueImp<GBuffer>(mType));
}

void GOVCheckProcessingSteps::PublishDefaults() {
    Publish(true);
}

void GOVCheckProcessingSteps::PublishValues() {
    Publish(false);
}

// A setting whose lookup gives null leaves its member unchanged.
void GOVCheckProcessingSteps::LoadSettings() {
    using namespace checkprocessingsteps;
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kGroupKey).Get()))
        mGroup = *name;
    if (const bool* flag = GetValueAs<bool>(GetSetting(kSelectTypeKey).Get()))
        mSelectType = *flag;
    if (const GBuffer* name = GetValueAs<GBuffer>(GetSetting(kTypeKey).Get()))
        mType = *name;
}

void GOVCheckProcessingSteps::ConfigurationCreated() {
    using namespace checkprocessingsteps;
    // The message speaks of something missing, since an instance is added only when no layer
    // matched.
    SetMessage(mSelectType ? kMissingGroupTypeMessage : kMissingGroupMessage);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (!own || !IsRecordEnabled(own))
        return;
    // The wanted names are the same for every finding of this check, so they are stored once as
    // constants of the record and not with each instance.
    if (IsKeyEnabled(own, kGroupConstant))
        SetRecordConstant(own, kGroupConstant, new GrValueBuffer(mGroup));
    if (IsKeyEnabled(own, kTypeConstant))
        SetRecordConstant(own, kTypeConstant, new GrValueBuffer(mType));
}

// The order matters: the select for layers comes first, then the check that uses it, then the
// operator that takes the select's result away again. Each pointer is released only after Append
// has returned, so an exception thrown there doesn't leak the visitor.
void GOVCheckProcessingSteps::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    std::unique_ptr<GOVisitorBase> select(
        new GOVSelectType(GOObjectKindSet(checkprocessingsteps::kOCGroupKind)));
    runList.Append(select.get());
    select.release();
    std::unique_ptr<GOVisitorBase> check(Clone());
    runList.Append(check.get());
    check.release();
    std::unique_ptr<GOVisitorBase> removeTop(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(removeTop.get());
    removeTop.release();
}

void GOVCheckProcessingSteps::CheckOCGroup(GOOCGroup* group) {
    // One match settles the question for the document, so later layers are skipped.
    if (mFound || !group)
        return;
    GBuffer name;
    if (!group->GetProcessingStepsGroup(name) || name != mGroup)
        return;
    // With "Structural" and "Cutting" wanted, a layer of that group with another type passes the
    // test above and fails here. With the flag off, the group alone is enough.
    if (mSelectType) {
        GBuffer type;
        if (!group->GetProcessingStepsType(type) || type != mType)
            return;
    }
    mFound = true;
}

void GOVCheckProcessingSteps::LeaveDocument(GODocument* document) {
    GOVDefaultCheck::LeaveDocument(document);
    // Nothing is added if the severity says not to log, unless everything is being collected, or
    // if there is no current report database. A document without layers does get reported, because
    // mFound was never set.
    if ((GetSeverity() == kDoNotLog && !IsCollectingAll()) || !GrReportDatabase::Current() ||
        mFound)
        return;
    AddOwnInstance();
}

void CreateCheckProcessingSteps(GOVisitorRegistration&) {
    Register(new GOVCheckProcessingSteps());
}
