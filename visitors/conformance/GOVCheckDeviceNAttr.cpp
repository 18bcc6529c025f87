/*
 * Turns every shading, image, text or path object it is handed into a finding without a test of
 * its own, because the filtering sits in the attached select. That select is built from two
 * numbers, the DeviceN type and the attribute, which the members hold, the published settings
 * mirror and the tagged record stores. The constructor, LoadSettings and ReadSettings each build a
 * new select once the members are set, so the filter follows them. ConfigurationCreated picks the
 * logged texts from the same two numbers.
 */
#include "visitors/conformance/GOVCheckDeviceNAttr.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVSelectDeviceNWithAttr.h"

namespace {
namespace checkdevicenattr {

const int32_t kNameMessage = 433235;
const int32_t kDescriptionMessage = 433236;
const int32_t kRecordMessage = 4310330;
const uint32_t kWorkflowFlags = 0x1000;

const GBuffer kAttributeKey("Attribute");
const GBuffer kDeviceNTypeKey("DeviceNType");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// The text of the attribute bit counted from the first message (the bit for 1); 0 for any other
// value.
int32_t AttributeMessage(int32_t attribute, int32_t first) {
    // Only an exact single bit matches: with first 494317, attribute 4 is bit 2 and gives 494319,
    // while a combination such as 3 gives 0.
    for (int32_t bit = 0; bit < 6; ++bit)
        if (attribute == (1 << bit))
            return first + bit;
    return 0;
}

} // namespace checkdevicenattr
} // namespace

GOVCheckDeviceNAttr::GOVCheckDeviceNAttr(int32_t deviceNType, int32_t attribute)
    : mDeviceNType(deviceNType), mAttribute(attribute) {
    SetID(kVisitorID);
    // The initialiser list has already set both members, so the declared defaults carry the
    // constructor's arguments.
    PublishDefaults();
    SetFlags(checkdevicenattr::kWorkflowFlags);
    SetSubID(0);
    InstallSelectVisitor();
}

GOVCheckDeviceNAttr::GOVCheckDeviceNAttr(const GOVCheckDeviceNAttr& other) = default;

GOVCheckDeviceNAttr::~GOVCheckDeviceNAttr() = default;

GOVisitorBase* GOVCheckDeviceNAttr::Clone() const {
    return new GOVCheckDeviceNAttr(*this);
}

void GOVCheckDeviceNAttr::GetName(GString& out) const {
    LookupLocalizedString(checkdevicenattr::kNameMessage, out);
}

void GOVCheckDeviceNAttr::GetDescription(GString& out) const {
    using namespace checkdevicenattr;
    LookupLocalizedString(kDescriptionMessage, out);
    GString kind;
    LookupLocalizedString(mDeviceNType == GOVSelectDeviceNWithAttr::kNChannel ? 494310 : 494309,
                          kind);
    GString attribute;
    // For an attribute without a text the string stays as constructed, and ReplaceArgs still gets
    // both arguments.
    if (const int32_t message = AttributeMessage(mAttribute, 494317))
        LookupLocalizedString(message, attribute);
    out.ReplaceArgs(kind, attribute);
}

void GOVCheckDeviceNAttr::PublishDefaults() {
    using namespace checkdevicenattr;
    DeclareSetting(kAttributeKey, LongValue(mAttribute));
    DeclareSetting(kDeviceNTypeKey, LongValue(mDeviceNType));
}

void GOVCheckDeviceNAttr::PublishValues() {
    using namespace checkdevicenattr;
    SetSetting(kAttributeKey, LongValue(mAttribute));
    SetSetting(kDeviceNTypeKey, LongValue(mDeviceNType));
}

void GOVCheckDeviceNAttr::LoadSettings() {
    using namespace checkdevicenattr;
    // A null result leaves the member as it was, so one unusable setting does not disturb the
    // other.
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kAttributeKey).Get()))
        mAttribute = *value;
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(kDeviceNTypeKey).Get()))
        mDeviceNType = *value;
    // The present select was built from the earlier numbers, so it has to be replaced after the
    // members change.
    InstallSelectVisitor();
}

void GOVCheckDeviceNAttr::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kAttributeTag, mAttribute);
    record.WriteLong(kDeviceNTypeTag, mDeviceNType);
}

bool GOVCheckDeviceNAttr::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first, so that a value the record does not supply cannot carry over from the
    // previous configuration.
    mAttribute = 0;
    mDeviceNType = 0;
    record.ReadLong(kAttributeTag, mAttribute);
    record.ReadLong(kDeviceNTypeTag, mDeviceNType);
    InstallSelectVisitor();
    PublishValues();
    return true;
}

void GOVCheckDeviceNAttr::ConfigurationCreated() {
    using namespace checkdevicenattr;
    SetMessage(kRecordMessage);
    LogOwnStringIDNoInstance(GName("DeviceNType"), mDeviceNType == 2 ? 4310332 : 4310331);
    // The six texts follow the bit order from 4310334: attribute 8 is bit 3 and logs 4310337. Any
    // value that is not one of the six bits logs no attribute at all.
    if (const int32_t message = AttributeMessage(mAttribute, 4310334))
        LogOwnStringIDNoInstance(GName("Attribute"), message);
}

void GOVCheckDeviceNAttr::Report() {
    AddOwnInstance();
    SetViolated();
}

void GOVCheckDeviceNAttr::CheckShading(GOShading*) {
    Report();
}

void GOVCheckDeviceNAttr::CheckImageInterface(GOImageInterface*) {
    Report();
}

void GOVCheckDeviceNAttr::CheckText(GOText*) {
    Report();
}

void GOVCheckDeviceNAttr::CheckPath(GOPath*) {
    Report();
}

void GOVCheckDeviceNAttr::InstallSelectVisitor() {
    SetSelectVisitor(new GOVSelectDeviceNWithAttr(true, true, mDeviceNType, mAttribute));
}

void CreateCheckDeviceNAttr(GOVisitorRegistration&) {
    Register(new GOVCheckDeviceNAttr(GOVSelectDeviceNWithAttr::kNChannel,
                                     GOVSelectDeviceNWithAttr::kDotGainBit));
}
