/*
 * Reports an image when its interpolation flag is not the one the settings ask for. The
 * inline-image and image callbacks both hand over to CheckImageInterface, which holds the one
 * comparison. The wanted flag is kept in a member and moves to and from a named setting and a
 * tagged record. ConfigurationCreated logs the flag as it stands at that moment, so it has to be
 * settled by then.
 */
#include "visitors/conformance/GOVCheckImageInterpolate.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOImageInterface.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkimageinterpolate {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kImageKinds = 83;
const int32_t kNameMessage = 473590;
const int32_t kRecordMessage = 4310690;
const int32_t kOffMessage = 4310691;
const int32_t kOnMessage = 4310692;
const GBuffer kInterpolateKey("InterpolateMustBe");

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkimageinterpolate
} // namespace

GOVCheckImageInterpolate::GOVCheckImageInterpolate(bool interpolateMustBe)
    : mInterpolateMustBe(interpolateMustBe) {
    using namespace checkimageinterpolate;
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kImageKinds));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    // Reads the member, which the initialiser list has already set; as a virtual call made during
    // construction it runs the version of this class.
    PublishDefaults();
}

GOVCheckImageInterpolate::GOVCheckImageInterpolate(const GOVCheckImageInterpolate& other) = default;

GOVCheckImageInterpolate::~GOVCheckImageInterpolate() = default;

GOVisitorBase* GOVCheckImageInterpolate::Clone() const {
    return new GOVCheckImageInterpolate(*this);
}

int32_t GOVCheckImageInterpolate::GetVersion() const {
    return checkimageinterpolate::kVersion;
}

void GOVCheckImageInterpolate::GetName(GString& out) const {
    LookupLocalizedString(checkimageinterpolate::kNameMessage, out);
}

void GOVCheckImageInterpolate::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kInterpolateTag, mInterpolateMustBe);
}

bool GOVCheckImageInterpolate::ReadSettings(const GOTaggedRecord& record) {
    // Starting from false, the constructor's default, keeps the flag from before the call out of
    // the result.
    mInterpolateMustBe = false;
    record.ReadBool(kInterpolateTag, mInterpolateMustBe);
    // Without this a later LoadSettings would replace the flag just read with the old named
    // setting.
    PublishValues();
    return true;
}

void GOVCheckImageInterpolate::PublishDefaults() {
    DeclareSetting(checkimageinterpolate::kInterpolateKey,
                   checkimageinterpolate::BoolValue(mInterpolateMustBe));
}

void GOVCheckImageInterpolate::PublishValues() {
    SetSetting(checkimageinterpolate::kInterpolateKey,
               checkimageinterpolate::BoolValue(mInterpolateMustBe));
}

void GOVCheckImageInterpolate::LoadSettings() {
    if (const bool* value =
            GetValueAs<bool>(GetSetting(checkimageinterpolate::kInterpolateKey).Get()))
        mInterpolateMustBe = *value;
}

// With the wanted flag false, an image with interpolation on is reported and one with it off
// passes; with true it is the other way round. A null image is passed over.
void GOVCheckImageInterpolate::CheckImageInterface(GOImageInterface* image) {
    if (!image || image->GetInterpolate() == mInterpolateMustBe)
        return;
    AddOwnInstance();
    SetViolated();
}

// Converting a null pointer to its base type gives null again, so the null test in
// CheckImageInterface covers this call and the one in CheckImage.
void GOVCheckImageInterpolate::CheckInlineImage(GOInlineImage* inlineImage) {
    CheckImageInterface(inlineImage);
}

void GOVCheckImageInterpolate::CheckImage(GOImage* image) {
    CheckImageInterface(image);
}

void GOVCheckImageInterpolate::ConfigurationCreated() {
    using namespace checkimageinterpolate;
    SetMessage(kRecordMessage);
    // The wanted state goes in as a string ID under "OnOff": false picks 4310691, true picks
    // 4310692.
    LogOwnStringIDNoInstance(GName("OnOff"), mInterpolateMustBe ? kOnMessage : kOffMessage);
}

void CreateCheckImageInterpolate(GOVisitorRegistration&) {
    Register(new GOVCheckImageInterpolate(false));
}
