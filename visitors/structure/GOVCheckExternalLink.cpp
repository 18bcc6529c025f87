#include "visitors/structure/GOVCheckExternalLink.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectExtLinkAnnot.h"

namespace {
namespace checkexternallink {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 492700;
const int32_t kRecordMessage = 4308492;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const GBuffer kTypesKey("Types");

} // namespace checkexternallink
} // namespace

GOVCheckExternalLink::GOVCheckExternalLink(int32_t kinds) : mKinds(kinds) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkexternallink::kPageContentKind) |
                                     GOObjectKindSet(checkexternallink::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkexternallink::kAnnotationKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkexternallink::kWorkflowFlags);
    PublishDefaults();
    SetSelectVisitor(new GOVSelectExtLinkAnnot(mKinds));
}

GOVCheckExternalLink::GOVCheckExternalLink(const GOVCheckExternalLink& other) = default;

GOVCheckExternalLink::~GOVCheckExternalLink() = default;

GOVisitorBase* GOVCheckExternalLink::Clone() const {
    return new GOVCheckExternalLink(*this);
}

int32_t GOVCheckExternalLink::GetVersion() const {
    return checkexternallink::kVersion;
}

void GOVCheckExternalLink::GetName(GString& out) const {
    LookupLocalizedString(checkexternallink::kNameMessage, out);
}

void GOVCheckExternalLink::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypesTag, mKinds);
}

bool GOVCheckExternalLink::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kTypesTag, mKinds);
    SetSelectVisitor(new GOVSelectExtLinkAnnot(mKinds));
    PublishValues();
    return true;
}

void GOVCheckExternalLink::PublishDefaults() {
    DeclareSetting(checkexternallink::kTypesKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVCheckExternalLink::PublishValues() {
    SetSetting(checkexternallink::kTypesKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVCheckExternalLink::LoadSettings() {
    if (const int32_t* kinds = GetValueAs<int32_t>(GetSetting(checkexternallink::kTypesKey).Get()))
        mKinds = *kinds;
}

void GOVCheckExternalLink::ConfigurationCreated() {
    SetMessage(checkexternallink::kRecordMessage);
}

void GOVCheckExternalLink::CheckAnnotation(GOAnnotation*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckExternalLink(GOVisitorRegistration&) {
    Register(new GOVCheckExternalLink(GOVSelectExtLinkAnnot::kAllLinkKinds));
}
