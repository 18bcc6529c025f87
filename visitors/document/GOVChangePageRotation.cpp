#include "visitors/document/GOVChangePageRotation.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <string>

namespace {

const uint32_t kGOVChangePageRotationFlags = 0xC01FFE0;
const int32_t kGOVChangePageRotationName = 494120;
const int32_t kGOVChangePageRotationDescription = 494121;
const int32_t kGOVChangePageRotationMessage = 4310030;
const int32_t kGOVChangePageRotationPageKind = 3;
const int32_t kGOVChangePageRotationPageContentKind = 6;
const int32_t kGOVChangePageRotationSoftMaskContentKind = 10;
const GBuffer kGOVChangePageRotationKey("Rotate");

GSharedObject<GValueImp> GOVChangePageRotationValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

} // namespace

GOVChangePageRotation::GOVChangePageRotation(int32_t rotation) : mRotate(rotation) {
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangePageRotationPageContentKind) |
                          GOObjectKindSet(kGOVChangePageRotationSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kGOVChangePageRotationPageKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePageRotationFlags);
    PublishDefaults();
}

GOVChangePageRotation::~GOVChangePageRotation() = default;

GOVisitorBase* GOVChangePageRotation::Clone() const {
    return new GOVChangePageRotation(*this);
}

void GOVChangePageRotation::GetName(GString& out) const {
    LookupLocalizedString(kGOVChangePageRotationName, out);
}

void GOVChangePageRotation::GetDescription(GString& out) const {
    LookupLocalizedString(kGOVChangePageRotationDescription, out);
    out.ReplaceArgs(GString(std::to_string(mRotate).c_str()));
}

void GOVChangePageRotation::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kRotateTag, mRotate);
}

bool GOVChangePageRotation::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kRotateTag, mRotate);
    PublishValues();
    return true;
}

void GOVChangePageRotation::PublishDefaults() {
    DeclareSetting(kGOVChangePageRotationKey, GOVChangePageRotationValue(mRotate));
}

void GOVChangePageRotation::PublishValues() {
    SetSetting(kGOVChangePageRotationKey, GOVChangePageRotationValue(mRotate));
}

void GOVChangePageRotation::LoadSettings() {
    if (const auto* v = GetValueAs<int32_t>(GetSetting(kGOVChangePageRotationKey).Get()))
        mRotate = *v;
}

void GOVChangePageRotation::ConfigurationCreated() {
    SetMessage(kGOVChangePageRotationMessage);
}

int32_t GOVChangePageRotation::ChangePage(GOPage* page) {
    if (page == nullptr || page->GetRotate() == mRotate)
        return 0;
    page->SetRotate(mRotate);
    // One instance with the angle, when the record and the key are wanted.
    LogOwnNumber(GName("Angle"), double(mRotate));
    return 3;
}

void CreateChangePageRotation(GOVisitorRegistration&) {
    Register(new GOVChangePageRotation(90));
}
