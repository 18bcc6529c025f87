#include "visitors/structure/GOVChangeBinding.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOBindingValue.h"
#include "model/GOObjectKindSet.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changebinding {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0000;
const int32_t kModificationFlags = 32;
const int32_t kDocumentKind = 2;
const int32_t kNameMessage = 472150;
const int32_t kDescriptionMessage = 472151;
const int32_t kRecordMessage = 4308150;
const GBuffer kBindingKey("Binding");

} // namespace changebinding
} // namespace

GOVChangeBinding::GOVChangeBinding(GODocument::Binding binding) : mBinding(binding) {
    mStrategy.AddKinds(GOObjectKindSet(changebinding::kDocumentKind));
    SetID(kVisitorID);
    SetFlags(changebinding::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeBinding::GOVChangeBinding(const GOVChangeBinding& other) = default;

GOVChangeBinding::~GOVChangeBinding() = default;

GOVisitorBase* GOVChangeBinding::Clone() const {
    return new GOVChangeBinding(*this);
}

int32_t GOVChangeBinding::GetVersion() const {
    return changebinding::kVersion;
}

int32_t GOVChangeBinding::ModificationFlags() const {
    return changebinding::kModificationFlags;
}

void GOVChangeBinding::GetName(GString& out) const {
    LookupLocalizedString(changebinding::kNameMessage, out);
}

void GOVChangeBinding::GetDescription(GString& out) const {
    GString side;
    LookupLocalizedString(mBinding == GODocument::kLeftToRight ? 472155 : 472156, side);
    LookupLocalizedString(changebinding::kDescriptionMessage, out);
    out.ReplaceArgs(side);
}

void GOVChangeBinding::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBindingTag, mBinding == GODocument::kLeftToRight ? 0 : 1);
}

bool GOVChangeBinding::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 0;
    if (record.ReadLong(kBindingTag, stored))
        mBinding = stored == 0 ? GODocument::kLeftToRight : GODocument::kRightToLeft;
    PublishValues();
    return true;
}

void GOVChangeBinding::PublishDefaults() {
    DeclareSetting(changebinding::kBindingKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<GODocument::Binding>(mBinding)));
}

void GOVChangeBinding::PublishValues() {
    SetSetting(changebinding::kBindingKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<GODocument::Binding>(mBinding)));
}

void GOVChangeBinding::LoadSettings() {
    if (const GODocument::Binding* binding =
            GetValueAs<GODocument::Binding>(GetSetting(changebinding::kBindingKey).Get()))
        mBinding = *binding;
}

int32_t GOVChangeBinding::ChangeDocument(GODocument* document) {
    if (!document || document->GetPageDirection() == mBinding)
        return 0;
    if (!document->SetPageDirection(mBinding))
        return 0;
    AddOwnInstance();
    return 3;
}

void GOVChangeBinding::ConfigurationCreated() {
    SetMessage(changebinding::kRecordMessage);
    if (HasRecordConfiguration())
        SetRecordConstant(
            GetRecordConfiguration(), GName("Binding"),
            new GrValueStringID(mBinding == GODocument::kLeftToRight ? 4309409 : 4309410));
}

void CreateChangeBinding(GOVisitorRegistration&) {
    Register(new GOVChangeBinding(GODocument::kLeftToRight));
}
