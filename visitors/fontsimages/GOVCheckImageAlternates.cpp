/*
 * Reports each image that reaches CheckImage, leaving the choice of images to an attached select
 * visitor. The flag exists in three places, the member, the published setting and the select
 * visitor, and they have to agree. ReadSettings and LoadSettings therefore both attach a new
 * select after taking over the flag.
 */
#include "visitors/fontsimages/GOVCheckImageAlternates.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOObjectKindSet.h"
#include "visitors/fontsimages/GOVSelectImageAlternates.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace checkimagealternates {

const int32_t kVersion = 2;
const int32_t kContentKinds = 83;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 492320;
const GBuffer kDefaultForPrintOnlyKey("DefaultForPrintOnly");

GSharedObject<GValueImp> FlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace checkimagealternates
} // namespace

GOVCheckImageAlternates::GOVCheckImageAlternates(bool defaultForPrintOnly)
    : mDefaultForPrintOnly(defaultForPrintOnly) {
    using namespace checkimagealternates;
    SetID(kVisitorID);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kContentKinds));
    // The setting and the select are both built from the member, which the initializer list has
    // already set.
    PublishDefaults();
    SetSelectVisitor(new GOVSelectImageAlternates(mDefaultForPrintOnly));
    SetFlags(kWorkflowFlags);
    SetSubID(0);
}

GOVCheckImageAlternates::GOVCheckImageAlternates(const GOVCheckImageAlternates& other) = default;

GOVCheckImageAlternates::~GOVCheckImageAlternates() = default;

GOVisitorBase* GOVCheckImageAlternates::Clone() const {
    return new GOVCheckImageAlternates(*this);
}

int32_t GOVCheckImageAlternates::GetVersion() const {
    // ReadSettings accepts the flag from versions 1 and 2 only, so raising this number means
    // extending the test there too.
    return checkimagealternates::kVersion;
}

void GOVCheckImageAlternates::GetName(GString& out) const {
    LookupLocalizedString(checkimagealternates::kNameMessage, out);
}

void GOVCheckImageAlternates::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckImageAlternates::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kDefaultForPrintOnlyTag, mDefaultForPrintOnly);
}

bool GOVCheckImageAlternates::ReadSettings(const GOTaggedRecord& record) {
    // Cleared first so that no earlier value survives: a record of version 3, say, leaves the flag
    // false whatever its tag holds.
    mDefaultForPrintOnly = false;
    const int32_t version = ReadVersions(record);
    if (version == 1 || version == 2)
        record.ReadBool(kDefaultForPrintOnlyTag, mDefaultForPrintOnly);
    // The attached select was built with the earlier flag, so it is replaced even when the flag
    // turns out unchanged.
    SetSelectVisitor(new GOVSelectImageAlternates(mDefaultForPrintOnly));
    PublishValues();
    return true;
}

void GOVCheckImageAlternates::PublishDefaults() {
    using namespace checkimagealternates;
    DeclareSetting(kDefaultForPrintOnlyKey, FlagValue(mDefaultForPrintOnly));
}

void GOVCheckImageAlternates::PublishValues() {
    using namespace checkimagealternates;
    SetSetting(kDefaultForPrintOnlyKey, FlagValue(mDefaultForPrintOnly));
}

void GOVCheckImageAlternates::LoadSettings() {
    using namespace checkimagealternates;
    // A setting that yields no bool keeps the current flag, and the select below is then rebuilt
    // from that.
    if (const bool* value = GetValueAs<bool>(GetSetting(kDefaultForPrintOnlyKey).Get()))
        mDefaultForPrintOnly = *value;
    // The select that finds the images follows the setting at once, as after reading a record.
    SetSelectVisitor(new GOVSelectImageAlternates(mDefaultForPrintOnly));
}

// The image is not looked at, hence the unnamed parameter: selection has already decided, and a
// test added here would narrow the result a second time.
void GOVCheckImageAlternates::CheckImage(GOImage*) {
    AddOwnInstance();
    SetViolated();
}

void CreateCheckImageAlternates(GOVisitorRegistration&) {
    Register(new GOVCheckImageAlternates(false));
}
