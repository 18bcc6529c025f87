#include "visitors/structure/GOVChangeAnnotPrintSetting.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOAnnotation.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changeannotprintsetting {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 3072;
const int32_t kModificationFlags = 8;
const int32_t kNameMessage = 492690;
const int32_t kRecordMessage = 4308490;
const int32_t kPrintingText = 4309400;
const int32_t kNonPrintingText = 4309401;
const int32_t kAnnotationKind = 50;
const int32_t kPrintFlag = 0x4;
const int32_t kChanged = 3;
const GBuffer kSetPrintKey("SetPrint");

} // namespace changeannotprintsetting
} // namespace

GOVChangeAnnotPrintSetting::GOVChangeAnnotPrintSetting(bool setPrint) : mSetPrint(setPrint) {
    mStrategy.AddKinds(GOObjectKindSet(changeannotprintsetting::kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(changeannotprintsetting::kWorkflowFlags);
    PublishDefaults();
}

GOVChangeAnnotPrintSetting::GOVChangeAnnotPrintSetting(const GOVChangeAnnotPrintSetting& other) =
    default;

GOVChangeAnnotPrintSetting::~GOVChangeAnnotPrintSetting() = default;

GOVisitorBase* GOVChangeAnnotPrintSetting::Clone() const {
    return new GOVChangeAnnotPrintSetting(*this);
}

int32_t GOVChangeAnnotPrintSetting::GetVersion() const {
    return changeannotprintsetting::kVersion;
}

void GOVChangeAnnotPrintSetting::GetName(GString& out) const {
    LookupLocalizedString(changeannotprintsetting::kNameMessage, out);
}

int32_t GOVChangeAnnotPrintSetting::ModificationFlags() const {
    return changeannotprintsetting::kModificationFlags;
}

void GOVChangeAnnotPrintSetting::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kSetPrintTag, mSetPrint);
}

bool GOVChangeAnnotPrintSetting::ReadSettings(const GOTaggedRecord& record) {
    record.ReadBool(kSetPrintTag, mSetPrint);
    PublishValues();
    return true;
}

void GOVChangeAnnotPrintSetting::PublishDefaults() {
    DeclareSetting(changeannotprintsetting::kSetPrintKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSetPrint)));
}

void GOVChangeAnnotPrintSetting::PublishValues() {
    SetSetting(changeannotprintsetting::kSetPrintKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mSetPrint)));
}

void GOVChangeAnnotPrintSetting::LoadSettings() {
    if (const bool* on = GetValueAs<bool>(GetSetting(changeannotprintsetting::kSetPrintKey).Get()))
        mSetPrint = *on;
}

void GOVChangeAnnotPrintSetting::ConfigurationCreated() {
    SetMessage(changeannotprintsetting::kRecordMessage);
    LogOwnStringIDNoInstance(GName("AnnotPrintSetting"),
                             mSetPrint ? changeannotprintsetting::kPrintingText
                                       : changeannotprintsetting::kNonPrintingText);
}

int32_t GOVChangeAnnotPrintSetting::ChangeAnnotation(GOAnnotation* annotation) {
    if (!annotation)
        return 0;
    const int32_t flags = annotation->GetFlags();
    const int32_t changed = mSetPrint ? flags | changeannotprintsetting::kPrintFlag
                                      : flags & ~changeannotprintsetting::kPrintFlag;
    if (changed == flags)
        return 0;
    AddOwnInstance();
    annotation->SetFlags(changed);
    return changeannotprintsetting::kChanged;
}

void CreateChangeAnnotPrintSetting(GOVisitorRegistration&) {
    Register(new GOVChangeAnnotPrintSetting(true));
}
