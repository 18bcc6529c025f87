/*
 * Turns DeviceN colour spaces of the selected kinds, NChannel ones among them, into plain DeviceN
 * and reports the result. A bit mask, mDeviceNTypes, selects the kinds and is kept in step with a
 * named setting and the tagged record. ChangeColorSpaceResource converts a clone and registers it
 * with the processing strategy, and the element methods ask that strategy whether a replacement
 * took place. Successes and failed conversions go to separate record configurations, which
 * ConfigurationCreated sets up.
 */
#include "visitors/colour/GOVChangeRemoveNChannel.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOSoftMaskContent.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeremovenchannel {

const int32_t kVersion = 3;
const int32_t kNameMessage = 433042;
const int32_t kNoTypeMessage = 433043;
const int32_t kRemovedMessage = 4310240;
const int32_t kRemapFailureMessage = 4310241;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kChanged = 3;
const GBuffer kDeviceNTypesKey("DeviceNTypes");

} // namespace changeremovenchannel
} // namespace

GOVChangeRemoveNChannel::GOVChangeRemoveNChannel(int32_t deviceNTypes)
    : mDeviceNTypes(deviceNTypes) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents) |
                       GOObjectKindSet(GOColorSpaceResource::kKind));
    SetID(kVisitorID);
    // Runs after the initializer list has set mDeviceNTypes, so the declared default is the mask
    // passed in.
    PublishDefaults();
    SetFlags(changeremovenchannel::kWorkflowFlags);
}

// Takes over the base state and the mask only; mRemoved and mRemapFailure are not taken from the
// source, and ConfigurationCreated assigns them.
GOVChangeRemoveNChannel::GOVChangeRemoveNChannel(const GOVChangeRemoveNChannel& other)
    : GOVDefaultChange(other), mDeviceNTypes(other.mDeviceNTypes) {}

GOVChangeRemoveNChannel::~GOVChangeRemoveNChannel() = default;

GOVisitorBase* GOVChangeRemoveNChannel::Clone() const {
    return new GOVChangeRemoveNChannel(*this);
}

int32_t GOVChangeRemoveNChannel::GetVersion() const {
    return changeremovenchannel::kVersion;
}

void GOVChangeRemoveNChannel::GetName(GString& out) const {
    LookupLocalizedString(changeremovenchannel::kNameMessage, out);
}

void GOVChangeRemoveNChannel::GetDescription(GString& out) const {
    LookupLocalizedString(changeremovenchannel::kNameMessage, out);
}

bool GOVChangeRemoveNChannel::Validate(GString& why) const {
    // A mask of 0 selects no kind, so ChangeColorSpaceResource would skip every space; 8 or more
    // is refused as well.
    if (mDeviceNTypes >= 1 && mDeviceNTypes <= 7)
        return true;
    LookupLocalizedString(changeremovenchannel::kNoTypeMessage, why);
    return false;
}

void GOVChangeRemoveNChannel::PublishDefaults() {
    DeclareSetting(changeremovenchannel::kDeviceNTypesKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mDeviceNTypes)));
}

void GOVChangeRemoveNChannel::PublishValues() {
    SetSetting(changeremovenchannel::kDeviceNTypesKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mDeviceNTypes)));
}

// A setting that does not yield an int32_t leaves the current mask as it is, without an exception.
void GOVChangeRemoveNChannel::LoadSettings() {
    if (const int32_t* types =
            GetValueAs<int32_t>(GetSetting(changeremovenchannel::kDeviceNTypesKey).Get()))
        mDeviceNTypes = *types;
}

void GOVChangeRemoveNChannel::WriteSettings(const GOTaggedRecord& record) const {
    // The two masks that older formats can express are written in those formats: version 1 needs
    // no further data, version 2 needs only its flag.
    if (mDeviceNTypes == kDefaultTypes) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    } else if (mDeviceNTypes == kAdditionalNChannel) {
        record.WriteBool(kOnlyNonTrivialTag, true);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    } else {
        record.WriteLong(kDeviceNTypesTag, mDeviceNTypes);
    }
}

bool GOVChangeRemoveNChannel::ReadSettings(const GOTaggedRecord& record) {
    switch (ReadVersions(record)) {
    case 1:
        mDeviceNTypes = kDefaultTypes;
        break;
    case 2: {
        bool onlyNonTrivial = false;
        record.ReadBool(kOnlyNonTrivialTag, onlyNonTrivial);
        // The version 2 flag chooses between two whole masks: true gives kAdditionalNChannel
        // alone, false gives the same mask as version 1.
        mDeviceNTypes = onlyNonTrivial ? kAdditionalNChannel : kDefaultTypes;
        break;
    }
    case 3:
        record.ReadLong(kDeviceNTypesTag, mDeviceNTypes);
        break;
    default:
        break;
    }
    PublishValues();
    return true;
}

void GOVChangeRemoveNChannel::ConfigurationCreated() {
    using namespace changeremovenchannel;
    mRemoved = CreateDefaultRecordConfiguration(GetSeverity());
    if (mRemoved)
        SetRecordMessage(mRemoved, kRemovedMessage);
    // Failed conversions get a configuration of their own, made from the report mode rather than
    // the severity, so they are counted apart from removals.
    mRemapFailure = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
    if (mRemapFailure)
        SetRecordMessage(mRemapFailure, kRemapFailureMessage);
}

int32_t GOVChangeRemoveNChannel::ChangeColorSpaceResource(GOColorSpaceResource* space) {
    if (!space || space->GetType() != GOColorSpaceResource::kDeviceN)
        return 0;
    // Each space falls under exactly one bit: plain DeviceN, or NChannel split by whether its
    // process part is non-standard. With a mask of just kAdditionalNChannel, a plain DeviceN space
    // stops at the test below.
    int32_t bit = kPlainDeviceN;
    if (IsNChannelColorSpace(*space))
        bit = space->HasNonStandardProcess() ? kAdditionalNChannel : kRegularNChannel;
    if ((mDeviceNTypes & bit) == 0)
        return 0;
    // The conversion edits the object it is given, so it works on a clone; the source space stays
    // in use if the conversion fails or finds nothing to do.
    GOCloneStrategyDeepRes strategy(space->GetPDFObject().GetDoc(), true);
    const GSharedObject<GOResource> copy(strategy.CloneResource(space));
    // Borrowed from copy, which keeps the clone alive until the method returns; the cast gives
    // null if the clone is missing or is not a colour space.
    auto* copied = dynamic_cast<GOColorSpaceResource*>(copy.Get());
    if (!copied)
        return 0;
    // 1 means converted, -1 means the conversion failed. A failure is recorded but still returns
    // 0, since the document has not changed; other results pass silently.
    switch (ConvertNChannelToDeviceN(*copied)) {
    case 1:
        GetProcessingStrategy().TranslateObject(space, copied, false);
        AddInstance(mRemoved);
        return changeremovenchannel::kChanged;
    case -1:
        AddInstance(mRemapFailure);
        return 0;
    default:
        return 0;
    }
}

// Testing clears the mark, so a replacement is not reported again by the next element. The finding
// goes to the same configuration as the one added for the space itself.
int32_t GOVChangeRemoveNChannel::ReportReplaced() {
    if (!GetProcessingStrategy().TestAndClearStop())
        return 0;
    AddInstance(mRemoved);
    return changeremovenchannel::kChanged;
}

int32_t GOVChangeRemoveNChannel::ChangeShading(GOShading*) {
    return ReportReplaced();
}

int32_t GOVChangeRemoveNChannel::ChangeInlineImage(GOInlineImage*) {
    return ReportReplaced();
}

int32_t GOVChangeRemoveNChannel::ChangeImage(GOImage*) {
    return ReportReplaced();
}

int32_t GOVChangeRemoveNChannel::ChangeText(GOText*) {
    return ReportReplaced();
}

int32_t GOVChangeRemoveNChannel::ChangePath(GOPath*) {
    return ReportReplaced();
}

void CreateChangeRemoveNChannel(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveNChannel(GOVChangeRemoveNChannel::kDefaultTypes));
}
