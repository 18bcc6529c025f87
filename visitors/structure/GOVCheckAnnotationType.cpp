#include "visitors/structure/GOVCheckAnnotationType.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectAnnotation.h"

namespace {
namespace checkannotationtype {

const int32_t kVersion = 4;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 400185;
const int32_t kRecordMessage = 4301124;
const int32_t kCustomText = 4303018;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kAnnotationKind = 50;
const GBuffer kTypeKey("Type");
const char* const kNameKey = "AnnotationName";

} // namespace checkannotationtype
} // namespace

GOVCheckAnnotationType::GOVCheckAnnotationType(int32_t kinds) : mKinds(kinds) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkannotationtype::kPageContentKind) |
                                     GOObjectKindSet(checkannotationtype::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkannotationtype::kAnnotationKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkannotationtype::kWorkflowFlags);
    PublishDefaults();
    SetSelectVisitor(new GOVSelectAnnotation(mKinds));
}

GOVCheckAnnotationType::GOVCheckAnnotationType(const GOVCheckAnnotationType& other) = default;

GOVCheckAnnotationType::~GOVCheckAnnotationType() = default;

GOVisitorBase* GOVCheckAnnotationType::Clone() const {
    return new GOVCheckAnnotationType(*this);
}

int32_t GOVCheckAnnotationType::GetVersion() const {
    return checkannotationtype::kVersion;
}

void GOVCheckAnnotationType::GetName(GString& out) const {
    LookupLocalizedString(checkannotationtype::kNameMessage, out);
}

void GOVCheckAnnotationType::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kTypeTag, mKinds);
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{GOVSelectAnnotation::OldestVersionFor(mKinds)});
}

bool GOVCheckAnnotationType::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kTypeTag, mKinds);
    mKinds = GOVSelectAnnotation::UpgradeKinds(mKinds, ReadVersions(record));
    SetSelectVisitor(new GOVSelectAnnotation(mKinds));
    PublishValues();
    return true;
}

void GOVCheckAnnotationType::PublishDefaults() {
    DeclareSetting(checkannotationtype::kTypeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVCheckAnnotationType::PublishValues() {
    SetSetting(checkannotationtype::kTypeKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mKinds)));
}

void GOVCheckAnnotationType::LoadSettings() {
    if (const int32_t* kinds = GetValueAs<int32_t>(GetSetting(checkannotationtype::kTypeKey).Get()))
        mKinds = *kinds;
}

void GOVCheckAnnotationType::ConfigurationCreated() {
    SetMessage(checkannotationtype::kRecordMessage);
}

void GOVCheckAnnotationType::CheckAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return;
    const int32_t kind = GOVSelectAnnotation::KindOf(*annotation);
    if (mKinds != kAllKinds && (mKinds & kind) == 0)
        return;
    const GName key(checkannotationtype::kNameKey);
    if (kind == GOVSelectAnnotation::kOtherKinds) {
        LogOwnStringID(key, checkannotationtype::kCustomText);
    } else {
        GBuffer subtype;
        annotation->GetSubtypeName(subtype);
        GString text;
        GOAnnotation::GetTypeDisplayName(text, subtype);
        LogOwnString(key, text);
    }
    SetViolated();
}

void CreateCheckAnnotationType(GOVisitorRegistration&) {
    Register(new GOVCheckAnnotationType(GOVCheckAnnotationType::kAllKinds));
}
