#include "visitors/structure/GOVCheckAnnotPrintSetting.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GOVSelectAnnotationByPrint.h"

namespace {
namespace checkannotprintsetting {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kNameMessage = 492680;
const int32_t kPrintingMessage = 4308488;
const int32_t kNonPrintingMessage = 4308489;
const int32_t kAllKinds = 82;
const int32_t kAnnotationKind = 50;
const GBuffer kPrintSetKey("PrintSet");

} // namespace checkannotprintsetting
} // namespace

GOVCheckAnnotPrintSetting::GOVCheckAnnotPrintSetting(bool printSet) : mPrintSet(printSet) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(checkannotprintsetting::kAllKinds));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(checkannotprintsetting::kAnnotationKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(checkannotprintsetting::kWorkflowFlags);
    PublishDefaults();
    SetSelectVisitor(new GOVSelectAnnotationByPrint(mPrintSet));
}

GOVCheckAnnotPrintSetting::GOVCheckAnnotPrintSetting(const GOVCheckAnnotPrintSetting& other) =
    default;

GOVCheckAnnotPrintSetting::~GOVCheckAnnotPrintSetting() = default;

GOVisitorBase* GOVCheckAnnotPrintSetting::Clone() const {
    return new GOVCheckAnnotPrintSetting(*this);
}

int32_t GOVCheckAnnotPrintSetting::GetVersion() const {
    return checkannotprintsetting::kVersion;
}

void GOVCheckAnnotPrintSetting::GetName(GString& out) const {
    LookupLocalizedString(checkannotprintsetting::kNameMessage, out);
}

void GOVCheckAnnotPrintSetting::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kPrintSetTag, mPrintSet);
}

bool GOVCheckAnnotPrintSetting::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kPrintSetTag, mPrintSet);
    SetSelectVisitor(new GOVSelectAnnotationByPrint(mPrintSet));
    PublishValues();
    return true;
}

void GOVCheckAnnotPrintSetting::PublishDefaults() {
    DeclareSetting(checkannotprintsetting::kPrintSetKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPrintSet)));
}

void GOVCheckAnnotPrintSetting::PublishValues() {
    SetSetting(checkannotprintsetting::kPrintSetKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mPrintSet)));
}

void GOVCheckAnnotPrintSetting::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(checkannotprintsetting::kPrintSetKey).Get())) {
        mPrintSet = *on;
        SetSelectVisitor(new GOVSelectAnnotationByPrint(mPrintSet));
    }
}

void GOVCheckAnnotPrintSetting::ConfigurationCreated() {
    SetMessage(mPrintSet ? checkannotprintsetting::kPrintingMessage
                         : checkannotprintsetting::kNonPrintingMessage);
}

void GOVCheckAnnotPrintSetting::CheckAnnotation(GOAnnotation*) {
    AddOwnInstance();
}

void CreateCheckAnnotPrintSetting(GOVisitorRegistration&) {
    Register(new GOVCheckAnnotPrintSetting(true));
}
