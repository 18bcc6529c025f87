/*
 * Finds the OPI dictionary in effect for an image or form, reads which OPI versions it holds and
 * reports it when they do not fit the configured type. CheckImage and CheckForm both go through
 * CheckOPI, which leaves the lookup to GOVSelectObjectsWithOPI and the decision to IsFinding. The
 * type comes from the constructor, a record or the published settings, and also selects the
 * message in ConfigurationCreated.
 */
#include "visitors/fontsimages/GOVCheckOPIType.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GAObject.h"
#include "visitors/fontsimages/GOVSelectObjectsWithOPI.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/services/OPIInfo.h"

namespace {
namespace checkopitype {

const uint32_t kCheckOPITypeFlags = 0xE3FE0000u;
const int32_t kCheckOPITypeName = 410490;
const int32_t kOPIUsedMessage = 4308507;
const int32_t kWrongOPIMessage = 4301122;
// Plus the type: "OPI 1.3", "OPI 2.0", "OPI 1.3/2.0".
const int32_t kOPITypeTextBase = 4300518;
const GBuffer kOPITypeKey("OPIType");

GSharedObject<GValueImp> OPITypeValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace checkopitype
} // namespace

GOVCheckOPIType::GOVCheckOPIType(int32_t opiType) : mOPIType(opiType) {
    SetSelectVisitor(new GOVSelectObjectsWithOPI());
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    // Publishes mOPIType as the default, so the field has to be set by now.
    PublishDefaults();
    SetFlags(checkopitype::kCheckOPITypeFlags);
    SetSubID(0);
}

GOVCheckOPIType::GOVCheckOPIType(const GOVCheckOPIType& other) = default;

GOVCheckOPIType::~GOVCheckOPIType() = default;

GOVisitorBase* GOVCheckOPIType::Clone() const {
    return new GOVCheckOPIType(*this);
}

void GOVCheckOPIType::GetName(GString& out) const {
    LookupLocalizedString(checkopitype::kCheckOPITypeName, out);
}

void GOVCheckOPIType::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckOPIType::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOPITypeTag, mOPIType);
}

bool GOVCheckOPIType::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kOPITypeTag, mOPIType);
    // Brings the published setting in line with the field, since LoadSettings would otherwise
    // bring back the old type.
    PublishValues();
    return true;
}

void GOVCheckOPIType::PublishDefaults() {
    DeclareSetting(checkopitype::kOPITypeKey, checkopitype::OPITypeValue(mOPIType));
}

void GOVCheckOPIType::PublishValues() {
    SetSetting(checkopitype::kOPITypeKey, checkopitype::OPITypeValue(mOPIType));
}

void GOVCheckOPIType::LoadSettings() {
    if (const int32_t* type = GetValueAs<int32_t>(GetSetting(checkopitype::kOPITypeKey).Get()))
        mOPIType = *type;
}

int32_t GOVCheckOPIType::OPIVersion(const GAObject& opi) {
    OPIInfo info;
    info.Read(opi);
    // Keeps the two lowest bits, so the result is 0 to 3, where 3 means both bits are set.
    return info.versions & 3;
}

// Types 1 and 2 want exactly their own version: a dictionary with both, version 3, is a finding
// for either. Type 3 accepts 1, 2 and 3, and type 0 reports any version at all. An unknown type
// reports nothing.
bool GOVCheckOPIType::IsFinding(int32_t opiType, int32_t version) {
    switch (opiType) {
    case 0:
        return version != 0;
    case 1:
        return version != 1;
    case 2:
        return version != 2;
    case 3:
        return version == 0;
    default:
        return false;
    }
}

bool GOVCheckOPIType::CheckOPI(const GAObject& own) {
    const GAObject opi = GOVSelectObjectsWithOPI::EffectiveOPI(own);
    // An object without an OPI dictionary is never a finding, not even for type 3. Version 0 in
    // IsFinding therefore means a dictionary with neither bit set. The dictionary test comes
    // first, so OPIVersion reads nothing else.
    if (!GOVSelectObjectsWithOPI::IsOPIDictionary(opi) || !IsFinding(mOPIType, OPIVersion(opi)))
        return false;
    AddOwnInstance();
    return true;
}

void GOVCheckOPIType::CheckImage(GOImage* image) {
    if (image)
        CheckOPI(image->GetOPI());
}

void GOVCheckOPIType::CheckForm(GOForm* form) {
    if (form && CheckOPI(form->GetOPI()))
        SetViolated();
}

void GOVCheckOPIType::ConfigurationCreated() {
    using namespace checkopitype;
    // Type 0 has no reference type to name, so its message stands alone.
    if (mOPIType == 0) {
        SetMessage(kOPIUsedMessage);
        return;
    }
    SetMessage(kWrongOPIMessage);
    // Type 1 gives text 4300519, "OPI 1.3".
    if (HasRecordConfiguration() && IsRecordEnabled(GetRecordConfiguration()))
        LogOwnStringIDNoInstance(GName("ReferenceOPIType"), kOPITypeTextBase + mOPIType);
}

void CreateCheckOPIType(GOVisitorRegistration&) {
    // The registered prototype expects OPI 1.3 alone.
    Register(new GOVCheckOPIType(1));
}
