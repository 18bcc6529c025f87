#include "visitors/structure/GOVCheckBinding.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOBindingValue.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectByBinding.h"

namespace {
namespace checkbinding {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 405100;
const int32_t kDescriptionMessage = 405101;
const int32_t kRecordMessage = 4309408;
const GBuffer kBindingKey("Binding");

} // namespace checkbinding
} // namespace

GOVCheckBinding::GOVCheckBinding(GODocument::Binding binding) : mBinding(binding) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkbinding::kPageContentKind) |
                                     GOObjectKindSet(checkbinding::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkbinding::kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkbinding::kWorkflowFlags);
    PublishDefaults();
    SetSelectVisitor(new GOVSelectByBinding(mBinding));
}

GOVCheckBinding::GOVCheckBinding(const GOVCheckBinding& other) = default;

GOVCheckBinding::~GOVCheckBinding() = default;

GOVisitorBase* GOVCheckBinding::Clone() const {
    return new GOVCheckBinding(*this);
}

int32_t GOVCheckBinding::GetVersion() const {
    return checkbinding::kVersion;
}

void GOVCheckBinding::GetName(GString& out) const {
    LookupLocalizedString(checkbinding::kNameMessage, out);
}

void GOVCheckBinding::GetDescription(GString& out) const {
    GString side;
    if (mBinding == GODocument::kLeftToRight)
        LookupLocalizedString(405092, side);
    else if (mBinding == GODocument::kRightToLeft)
        LookupLocalizedString(405093, side);
    LookupLocalizedString(checkbinding::kDescriptionMessage, out);
    out.ReplaceArgs(side);
}

void GOVCheckBinding::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBindingTag, int32_t(mBinding));
}

bool GOVCheckBinding::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 0;
    if (record.ReadLong(kBindingTag, stored))
        mBinding = stored == 2 ? GODocument::kRightToLeft : GODocument::kLeftToRight;
    SetSelectVisitor(new GOVSelectByBinding(mBinding));
    PublishValues();
    return true;
}

void GOVCheckBinding::PublishDefaults() {
    DeclareSetting(checkbinding::kBindingKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GODocument::Binding>(mBinding)));
}

void GOVCheckBinding::PublishValues() {
    SetSetting(checkbinding::kBindingKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GODocument::Binding>(mBinding)));
}

void GOVCheckBinding::LoadSettings() {
    if (const GODocument::Binding* binding =
            GetValueAs<GODocument::Binding>(GetSetting(checkbinding::kBindingKey).Get()))
        mBinding = *binding;
}

void GOVCheckBinding::CheckDocument(GODocument*) {
    AddOwnInstance();
}

void GOVCheckBinding::ConfigurationCreated() {
    SetMessage(checkbinding::kRecordMessage);
    if (mBinding == GODocument::kLeftToRight)
        LogOwnStringIDNoInstance(GName("DocumentBinding"), 4300530);
    else if (mBinding == GODocument::kRightToLeft)
        LogOwnStringIDNoInstance(GName("DocumentBinding"), 4300531);
}

void CreateCheckBinding(GOVisitorRegistration&) {
    Register(new GOVCheckBinding(GODocument::kLeftToRight));
}
