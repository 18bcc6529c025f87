/*
 * Picks image XObjects by asking each image whether it has alternates, with one stored flag
 * narrowing the question. The flag lives in two places: the member that the test reads, and a
 * published setting under a key. The constructor and ReadSettings push the member out to the
 * setting, and LoadSettings pulls the setting back into the member. SelectImage looks at the
 * member alone, so a changed setting has no effect on it before LoadSettings has run.
 */
#include "visitors/fontsimages/GOVSelectImageAlternates.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/resources/GOImage.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace selectimagealternates {

const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 492930;
const GBuffer kDefaultForPrintOnlyKey("DefaultForPrintOnly");

GSharedObject<GValueImp> FlagValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

} // namespace selectimagealternates
} // namespace

GOVSelectImageAlternates::GOVSelectImageAlternates(bool defaultForPrintOnly)
    : mDefaultForPrintOnly(defaultForPrintOnly) {
    SetID(kVisitorID);
    // Declares the setting from the member, which the initialiser list has already filled, so the
    // declared default is the constructor's argument.
    PublishDefaults();
    SetFlags(selectimagealternates::kWorkflowFlags);
    SetSubID(0);
}

GOVSelectImageAlternates::GOVSelectImageAlternates(const GOVSelectImageAlternates& other) =
    default;

GOVSelectImageAlternates::~GOVSelectImageAlternates() = default;

GOVisitorBase* GOVSelectImageAlternates::Clone() const {
    return new GOVSelectImageAlternates(*this);
}

void GOVSelectImageAlternates::GetName(GString& out) const {
    LookupLocalizedString(selectimagealternates::kNameMessage, out);
}

void GOVSelectImageAlternates::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectImageAlternates::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kDefaultForPrintOnlyTag, mDefaultForPrintOnly);
}

bool GOVSelectImageAlternates::ReadSettings(const GOTaggedRecord& record) {
    mDefaultForPrintOnly = false;
    record.ReadBool(kDefaultForPrintOnlyTag, mDefaultForPrintOnly);
    // Without this the published setting would keep its former value, and a later LoadSettings
    // would copy that over the one just read.
    PublishValues();
    return true;
}

void GOVSelectImageAlternates::PublishDefaults() {
    using namespace selectimagealternates;
    DeclareSetting(kDefaultForPrintOnlyKey, FlagValue(mDefaultForPrintOnly));
}

void GOVSelectImageAlternates::PublishValues() {
    using namespace selectimagealternates;
    SetSetting(kDefaultForPrintOnlyKey, FlagValue(mDefaultForPrintOnly));
}

void GOVSelectImageAlternates::LoadSettings() {
    using namespace selectimagealternates;
    // A setting that yields no bool leaves the member as it was.
    if (const bool* value = GetValueAs<bool>(GetSetting(kDefaultForPrintOnlyKey).Get()))
        mDefaultForPrintOnly = *value;
}

bool GOVSelectImageAlternates::SelectImage(GOImage* image) {
    return image && image->HasAlternates(mDefaultForPrintOnly);
}

void CreateSelectImageAlternates(GOVisitorRegistration&) {
    Register(new GOVSelectImageAlternates(false));
}
