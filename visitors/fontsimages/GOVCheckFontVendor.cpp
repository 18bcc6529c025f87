#include "visitors/fontsimages/GOVCheckFontVendor.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectFontVendor.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVFontNameFinding.h"

#include <utility>

namespace {
namespace checkfontvendor {

const int32_t kVendorContentKinds = 83;
const int32_t kVendorClippingObjectKind = 47;
const uint32_t kCheckFontVendorWorkflowFlags = 0x2000;
const int32_t kCheckFontVendorNameMessage = 492730;
const int32_t kFromVendorFinding = 4308497;
const int32_t kNotFromVendorFinding = 4308498;
const GBuffer kCheckFontDataKey("CheckFontData");

using VendorPair = std::pair<GString, bool>;

GSharedObject<GValueImp> CheckFontDataValue(const GString& vendor, bool flag) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<VendorPair>(VendorPair(vendor, flag)));
}

} // namespace checkfontvendor
} // namespace

GOVCheckFontVendor::GOVCheckFontVendor(const GString& vendorName, bool mustBeFromVendor)
    : mVendorName(vendorName), mMustBeFromVendor(mustBeFromVendor) {
    using namespace checkfontvendor;
    AttachSelect();
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kVendorContentKinds) |
                                  GOObjectKindSet(kVendorClippingObjectKind));
    PublishDefaults();
    SetFlags(kCheckFontVendorWorkflowFlags);
    SetSubID(0);
}

GOVCheckFontVendor::GOVCheckFontVendor(const GOVCheckFontVendor& other) = default;

GOVCheckFontVendor::~GOVCheckFontVendor() = default;

GOVisitorBase* GOVCheckFontVendor::Clone() const {
    return new GOVCheckFontVendor(*this);
}

int32_t GOVCheckFontVendor::GetVersion() const {
    return 1;
}

void GOVCheckFontVendor::GetName(GString& out) const {
    LookupLocalizedString(checkfontvendor::kCheckFontVendorNameMessage, out);
}

void GOVCheckFontVendor::AttachSelect() {
    SetSelectVisitor(new GOVSelectFontVendor(mVendorName, mMustBeFromVendor));
}

void GOVCheckFontVendor::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteText(kVendorNameTag, mVendorName);
    record.WriteBool(kMustBeFromVendorTag, mMustBeFromVendor);
}

bool GOVCheckFontVendor::ReadSettings(const GOTaggedRecord& record) {
    record.ReadText(kVendorNameTag, mVendorName);
    record.ReadBool(kMustBeFromVendorTag, mMustBeFromVendor);
    AttachSelect();
    PublishValues();
    return true;
}

void GOVCheckFontVendor::PublishDefaults() {
    DeclareSetting(checkfontvendor::kCheckFontDataKey,
                   checkfontvendor::CheckFontDataValue(mVendorName, mMustBeFromVendor));
}

void GOVCheckFontVendor::PublishValues() {
    SetSetting(checkfontvendor::kCheckFontDataKey,
               checkfontvendor::CheckFontDataValue(mVendorName, mMustBeFromVendor));
}

void GOVCheckFontVendor::LoadSettings() {
    using namespace checkfontvendor;
    if (const VendorPair* data = GetValueAs<VendorPair>(GetSetting(kCheckFontDataKey).Get())) {
        mVendorName = data->first;
        mMustBeFromVendor = data->second;
    }
    AttachSelect();
}

void GOVCheckFontVendor::CheckTextBase(GOTextBase* textBase) {
    if (HasRecordConfiguration())
        GOVFontNameFinding::Log(*this, textBase);
}

void GOVCheckFontVendor::ConfigurationCreated() {
    using namespace checkfontvendor;
    SetMessage(mMustBeFromVendor ? kNotFromVendorFinding : kFromVendorFinding);
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (own && IsRecordEnabled(own))
        AddReportStringValue(own, GName("FontVendor"), mVendorName);
}

void CreateCheckFontVendor(GOVisitorRegistration&) {
    Register(new GOVCheckFontVendor(GString(""), true));
}
